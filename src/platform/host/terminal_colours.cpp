// SPDX-License-Identifier: MIT
#include "platform/host/terminal_colours.h"

#include <array>

#include "codepage/pc_colours.h"

namespace host {
namespace {

// Indexed by the PC's colour number, 0 to 15, as 0xRRGGBB; the second row holds the bright
// colours.
constexpr std::array<std::uint32_t, 16> VgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

CellStyle MonochromeStyle(std::uint8_t attribute) {
  CellStyle style;
  // The mask 0x77 leaves out the bold bit 0x08 and the blink bit 0x80, so 0x00, 0x08, 0x80 and
  // 0x88 are all hidden.
  if ((attribute & 0x77) == 0x00) {
    style.hidden = true;
    return style;
  }
  // Only the exact pair 0x70 reverses: 0x70 and 0xF8 do, while 0x71 is underlined and not
  // reversed.
  style.reverse = (attribute & 0x77) == 0x70;
  style.underline = (attribute & 0x07) == 0x01;
  style.bold = (attribute & 0x08) != 0;
  style.blink = (attribute & 0x80) != 0;
  return style;
}

void AppendDirect(std::string& out, bool foreground, std::uint8_t colour) {
  const std::uint32_t rgb = VgaRgb(colour);
  out += foreground ? "\x1b[38;2;" : "\x1b[48;2;";
  // Colour 6 is 0xAA5500, so as a foreground it is sent as ESC [ 38;2;170;85;0 m.
  out += std::to_string(rgb >> 16) + ';' + std::to_string((rgb >> 8) & 0xFF) + ';' +
         std::to_string(rgb & 0xFF);
  out += 'm';
}

void AppendColour(std::string& out, bool foreground, std::uint8_t colour, ColourModel model,
                  const TerminalStrings& strings) {
  const std::string& capability = foreground ? strings.setaf : strings.setab;
  switch (model) {
    case ColourModel::Direct:
      AppendDirect(out, foreground, colour);
      break;
    case ColourModel::Colours16:
      AppendCapability(out, capability, TerminalColourIndex(colour));
      break;
    case ColourModel::Colours8:
      // The mask keeps the number within the 8 colours the terminal has. A bright foreground gets
      // its brightness back from the bold that StyleForAttribute sets; a bright background shows
      // as its dark half.
      AppendCapability(out, capability, TerminalColourIndex(colour) & 7);
      break;
    case ColourModel::Monochrome:
      break;
  }
}

// Attributes can only be switched off all together, with the colours.
bool NeedsReset(const CellStyle& from, const CellStyle& to) {
  // Going from bold to plain needs a reset, plain to bold does not, and neither does a change of
  // colours alone.
  return (from.bold && !to.bold) || (from.underline && !to.underline) ||
         (from.reverse && !to.reverse) || (from.blink && !to.blink) ||
         (!from.terminalDefault && to.terminalDefault);
}

}  // namespace

int TerminalColourIndex(std::uint8_t colour) { return codepage::AnsiColourOf(colour); }

// The mask keeps any byte inside the table: 0x1E reads entry 14.
std::uint32_t VgaRgb(std::uint8_t colour) { return VgaPalette[colour & 0x0F]; }

CellStyle StyleForAttribute(std::uint8_t attribute, ColourModel model) {
  if (model == ColourModel::Monochrome) return MonochromeStyle(attribute);
  CellStyle style;
  style.terminalDefault = false;
  style.fore = attribute & 0x0F;
  // All four high bits are background here, so 0x9E gives foreground 14 on background 9; bit 7
  // makes the background bright and does not set blink.
  style.back = static_cast<std::uint8_t>(attribute >> 4);
  // Eight colours have no bright half: bold stands in for a bright foreground.
  style.bold = model == ColourModel::Colours8 && style.fore >= 8;
  return style;
}

bool AppendStyleChange(std::string& out, const std::optional<CellStyle>& from, const CellStyle& to,
                       ColourModel model, const TerminalStrings& strings) {
  if (from && *from == to) return false;
  CellStyle current;
  // An empty `from` means the terminal's state is unknown, so nothing can be assumed to be on or
  // off. After the reset `current` stays a fresh style, and the steps below send again whatever
  // `to` needs.
  const bool reset = !from || NeedsReset(*from, to);
  if (reset) {
    AppendCapability(out, strings.sgr0);
  } else {
    current = *from;
  }
  if (to.bold && !current.bold) AppendCapability(out, strings.bold);
  if (to.underline && !current.underline) AppendCapability(out, strings.smul);
  if (to.reverse && !current.reverse) AppendCapability(out, strings.rev);
  if (to.blink && !current.blink) AppendCapability(out, strings.blink);
  // No colour is sent for the terminal's own; if `from` had set colours, NeedsReset has already
  // asked for the reset that drops them.
  if (to.terminalDefault) return reset;
  // Coming from the default colours, both numbers are sent even if they match those in `current`,
  // which the terminal was not showing.
  if (current.terminalDefault || current.fore != to.fore)
    AppendColour(out, true, to.fore, model, strings);
  if (current.terminalDefault || current.back != to.back)
    AppendColour(out, false, to.back, model, strings);
  return reset;
}

}  // namespace host
