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

std::optional<Diagnostic> OutputNameWarning(const std::string& output) {
  std::string_view base = output;
  if (const auto slash = base.rfind('/'); slash != std::string_view::npos)
    base.remove_prefix(slash + 1);
  std::string_view typed = base;
  if (Upper(typed).ends_with(".QOT")) typed.remove_suffix(4);
  // The viewer's argument ends at the first blank.
  std::string_view argument = typed;
  if (const auto blank = argument.find_first_of(" \t"); blank != std::string_view::npos)
    argument = argument.substr(0, blank);
  const std::string lookup = Upper(qot::PathNamePart(argument).View()) + ".QOT";
  if (Upper(base) == lookup) return std::nullopt;
  return Diagnostic(SourceLocation{output},
                    "the viewer cannot open this file by its name: 'qotview /ZQ " +
                        std::string(typed) + "' looks for " + lookup +
                        " (a name is at most 8 characters, with no dot or space, then .qot)");
}

}  // namespace qotmake
