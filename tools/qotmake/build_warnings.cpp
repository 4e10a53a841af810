// SPDX-License-Identifier: MIT
#include "build_warnings.h"

#include <cctype>

#include "colours.h"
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

}  // namespace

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
  if (Upper(base).ends_with(".QOT")) return std::nullopt;
  const std::string typed(base);
  return Diagnostic(SourceLocation{output},
                    "the viewer cannot open this file by its name: 'qotview /ZQ " + typed +
                        "' looks for " + typed + ".qot, then " +
                        Upper(qot::PathNamePart(typed).View()) +
                        ".QOT (a quote file's name ends in .qot)");
}

}  // namespace qotmake
