// SPDX-License-Identifier: MIT
#include "build_warnings.h"

#include <cctype>

#include "colours.h"
#include "platform/devices/dos_file_names.h"
#include "screen/display.h"
#include "viewer/command_line.h"

namespace qotmake {
namespace {

std::string Upper(std::string_view text) {
  std::string out;
  for (char c : text) out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return out;
}

void CheckPair(const char* what, const std::optional<ColourPair>& pair, const SourceLocation& at,
               std::vector<Diagnostic>& warnings) {
  if (!pair || (pair->fore <= 15 && pair->back <= 15)) return;
  const std::uint8_t attribute = qot::MakeAttribute(static_cast<std::uint8_t>(pair->fore),
                                                    static_cast<std::uint8_t>(pair->back));
  std::string message = std::string(what) + " colours " + std::to_string(pair->fore) + " on " +
                        std::to_string(pair->back) + " are not all in 0..15: the viewer shows " +
                        ColourPairText({attribute & 0x0F, (attribute >> 4) & 0x07});
  if (attribute & 0x80) {
    message += ", blinking (or on " + ColourName(attribute >> 4) +
               " where the screen shows bright backgrounds instead)";
  }
  warnings.emplace_back(at, message);
}

// The PC's attribute byte keeps one bit for a bright background or for
// blinking; the DOS program leaves the adapter blinking, as DOS does.
void CheckBackground(const char* what, const std::optional<ColourPair>& pair,
                     const SourceLocation& at, std::vector<Diagnostic>& warnings) {
  if (!pair || pair->fore > 15 || pair->back < 8 || pair->back > 15) return;
  warnings.emplace_back(at, std::string(what) + " colours " + ColourPairText(*pair) +
                                ": the DOS program shows " + ColourName(pair->fore) +
                                ", blinking, on " + ColourName(pair->back - 8) +
                                ", where a terminal shows a steady " + ColourName(pair->back) +
                                " background (backgrounds 0..7 look the same on both)");
}

// What the DOS program opens for the name a user types for `base` (a name
// ending in .qot): the first word (its command line splits at blanks), cut
// at its first dot and to 8 characters, with .QOT added.
std::string DosProgramOpens(std::string_view base) {
  std::string_view typed = base.substr(0, base.size() - 4);
  typed = typed.substr(0, typed.find(' '));
  return Upper(qot::PathNamePart(typed).View()) + ".QOT";
}

std::optional<Diagnostic> DosNameWarning(const std::string& output, std::string_view base) {
  if (devices::IsDosName(base) && !devices::HasCharacterDosForbids(base)) return std::nullopt;
  const std::string typed(base.substr(0, base.size() - 4));
  const std::string opens = DosProgramOpens(base);
  const std::string rule =
      " (a DOS name has at most 8 characters before .qot, no spaces, no other dot and none of "
      "\" * + , / : ; < = > ? [ \\ ] |); qotview on this system opens it as it is";
  if (devices::HasCharacterDosForbids(opens) || devices::HasDosWildcard(opens)) {
    return Diagnostic(SourceLocation{output},
                      "the DOS program cannot open this file: on DOS 'qotview /ZQ " + typed +
                          "' asks for " + opens + ", a name DOS refuses" + rule);
  }
  return Diagnostic(SourceLocation{output}, "the DOS program cannot open this file by its name: "
                                            "on DOS 'qotview /ZQ " +
                                                typed + "' opens " + opens + " instead" + rule);
}

}  // namespace

std::vector<Diagnostic> BrightBackgroundWarnings(const HeaderSettings& header) {
  std::vector<Diagnostic> warnings;
  CheckBackground("frame", header.frame, header.frameAt, warnings);
  CheckBackground("text", header.text, header.textAt, warnings);
  return warnings;
}

std::vector<Diagnostic> ColourWarnings(const HeaderSettings& header) {
  std::vector<Diagnostic> warnings;
  CheckPair("frame", header.frame, header.frameAt, warnings);
  CheckPair("text", header.text, header.textAt, warnings);
  return warnings;
}

// The viewer on the host takes NAME whole and looks for NAME.qot in any
// case, so only a name without that ending is out of its reach; its DOS form
// is what it tries next, and what the DOS program would look for.
std::optional<Diagnostic> OutputNameWarning(const std::string& output) {
  std::string_view base = output;
  if (const auto slash = base.rfind('/'); slash != std::string_view::npos)
    base.remove_prefix(slash + 1);
  if (Upper(base).ends_with(".QOT")) return DosNameWarning(output, base);
  const std::string typed(base);
  return Diagnostic(SourceLocation{output},
                    "the viewer cannot open this file by its name: 'qotview /ZQ " + typed +
                        "' looks for " + typed + ".qot, then " +
                        Upper(qot::PathNamePart(typed).View()) +
                        ".QOT (a quote file's name ends in .qot)");
}

}  // namespace qotmake
