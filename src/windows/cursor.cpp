// SPDX-License-Identifier: MIT
// The text cursor of the active screen, through the video BIOS for the
// visible screen and through the virtual screen's own fields otherwise.
#include "windows/cursor.h"

#include "platform/video_bios.h"
#include "screen/display.h"

namespace qot {

std::uint8_t VirtualScreenNo = 0;
VirtualScreen* VirtualScreens[MaxVirtualScreens] = {};

namespace {

constexpr std::uint8_t ScanLineBits = 0x0F;
constexpr std::uint16_t CursorOff = 0x2000;

bool VisibleScreenActive() { return ActiveScreen == ScreenBase; }

// The active virtual screen, or nullptr when its number or slot holds none;
// the cursor operations then do nothing rather than follow an empty slot.
VirtualScreen* ActiveVirtualScreen() {
  if (VirtualScreenNo < 1 || VirtualScreenNo > MaxVirtualScreens) return nullptr;
  return VirtualScreens[VirtualScreenNo - 1];
}

std::uint8_t ActiveDisplayPage() {
  platform::BiosRegisters r;
  r.set_ah(0x0F);
  platform::CallVideoBios(r);
  return r.bh();
}

}  // namespace

void GetCursor(std::uint8_t& column, std::uint8_t& row, std::uint8_t& scanStart,
               std::uint8_t& scanEnd) {
  if (VisibleScreenActive()) {
    platform::BiosRegisters r;
    const std::uint8_t page = ActiveDisplayPage();
    r.set_ah(0x03);
    r.set_bh(page);
    platform::CallVideoBios(r);
    column = static_cast<std::uint8_t>(r.dl() + 1);
    row = static_cast<std::uint8_t>(r.dh() + 1);
    // Dropping bit 5 of CH makes a switched-off cursor read as lines 0, 0.
    scanStart = r.ch() & ScanLineBits;
    scanEnd = r.cl() & ScanLineBits;
    return;
  }
  const VirtualScreen* screen = ActiveVirtualScreen();
  column = screen ? screen->CursorX : 0;
  row = screen ? screen->CursorY : 0;
  scanStart = screen ? screen->ScanStart : 0;
  scanEnd = screen ? screen->ScanEnd : 0;
}

void SetCursorPos(std::uint8_t column, std::uint8_t row) {
  if (VisibleScreenActive()) {
    platform::BiosRegisters r;
    const std::uint8_t page = ActiveDisplayPage();
    r.set_ah(0x02);
    r.set_bh(page);
    r.set_dh(static_cast<std::uint8_t>(row - 1));
    r.set_dl(static_cast<std::uint8_t>(column - 1));
    platform::CallVideoBios(r);
    return;
  }
  if (VirtualScreen* screen = ActiveVirtualScreen()) {
    screen->CursorX = column;
    screen->CursorY = row;
  }
}

void SetCursorShape(std::uint8_t scanStart, std::uint8_t scanEnd) {
  if (VisibleScreenActive()) {
    platform::BiosRegisters r;
    r.set_ah(0x01);
    if (scanStart == 0 && scanEnd == 0) {
      r.cx = CursorOff;
    } else {
      r.set_ch(scanStart);
      r.set_cl(scanEnd);
    }
    platform::CallVideoBios(r);
    return;
  }
  if (VirtualScreen* screen = ActiveVirtualScreen()) {
    screen->ScanStart = scanStart;
    screen->ScanEnd = scanEnd;
  }
}

void HideCursor() { SetCursorShape(0, 0); }

void RestoreCursor() {
  if (ColourDisplay)
    SetCursorShape(6, 7);
  else
    SetCursorShape(12, 13);
}

}  // namespace qot
