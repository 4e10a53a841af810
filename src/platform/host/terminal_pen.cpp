// SPDX-License-Identifier: MIT
#include "platform/host/terminal_pen.h"

#include <string_view>

namespace host {
namespace {

// `capability` without its padding requests ($<n>), which terminfo sends
// as a delay and never as text.
std::string WithoutPadding(std::string_view capability) {
  std::string text;
  for (std::size_t i = 0; i < capability.size(); ++i) {
    const std::size_t end = capability.find('>', i);
    if (capability.substr(i, 2) == "$<" && end != std::string_view::npos) {
      i = end;
      continue;
    }
    text += capability[i];
  }
  return text;
}

}  // namespace

TerminalPen::TerminalPen(TerminalStrings strings, TerminalCharacters characters)
    : strings_(std::move(strings)), characters_(std::move(characters)) {
  const std::string rmacs = WithoutPadding(strings_.rmacs);
  resetEndsLineSet_ = !rmacs.empty() && WithoutPadding(strings_.sgr0).find(rmacs) != std::string::npos;
}

void TerminalPen::NoteReset(bool reset) {
  // On most terminals sgr0 leaves the line-drawing set as well.
  if (reset && resetEndsLineSet_) lineSet_ = false;
}

void TerminalPen::Draw(std::string& out, std::uint8_t character, const CellStyle& style,
                       ColourModel model) {
  NoteReset(AppendStyleChange(out, style_, style, model, strings_));
  style_ = style;
  // A hidden cell shows a blank, whatever it holds.
  const Glyph& glyph = characters_.Of(style.hidden ? std::uint8_t{' '} : character);
  if (glyph.alternate && !lineSet_) {
    if (!lineSetEnabled_) AppendCapability(out, strings_.enacs);
    lineSetEnabled_ = true;
    AppendCapability(out, strings_.smacs);
    lineSet_ = true;
  } else if (!glyph.alternate) {
    LeaveLineSet(out);
  }
  out += glyph.View();
}

void TerminalPen::LeaveLineSet(std::string& out) {
  if (lineSet_) AppendCapability(out, strings_.rmacs);
  lineSet_ = false;
}

void TerminalPen::Lift(std::string& out) {
  const CellStyle own{};
  const bool reset = style_ && *style_ != own;
  if (!(reset && resetEndsLineSet_)) LeaveLineSet(out);
  if (reset) Reset(out);
}

void TerminalPen::Reset(std::string& out) {
  AppendCapability(out, strings_.sgr0);
  NoteReset(true);
  style_ = CellStyle{};
}

}  // namespace host
