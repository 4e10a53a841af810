// SPDX-License-Identifier: MIT
// The console on DOS: lines written through the video BIOS at the cursor of
// the active page in the console colour, scrolled at the bottom row; standard
// output through DOS, so a redirection on the command line catches it.
#include "platform/console.h"

#include "platform/dos/real_mode.h"

namespace {

constexpr std::uint8_t BottomRow = 24;  // 0-based, the 25-line text modes
constexpr std::uint8_t BlinkBit = 0x80;

std::uint8_t ConsoleColour = 0x07;

struct VideoState {
  std::uint8_t mode;
  std::uint8_t columns;
  std::uint8_t page;
};

VideoState ReadVideoState() {
  dos::Registers r;
  r.ax = dos::Word(0x0F, 0);
  dos::Interrupt<0x10>(r);
  return {dos::Low(r.ax), dos::High(r.ax), dos::High(r.bx)};
}

bool IsTextMode(std::uint8_t mode) { return mode <= 3 || mode == 7; }

struct Cursor {
  std::uint8_t row;
  std::uint8_t column;
};

Cursor ReadCursor(std::uint8_t page) {
  dos::Registers r;
  r.ax = dos::Word(0x03, 0);
  r.bx = dos::Word(page, 0);
  dos::Interrupt<0x10>(r);
  return {dos::High(r.dx), dos::Low(r.dx)};
}

void SetCursor(std::uint8_t page, Cursor at) {
  dos::Registers r;
  r.ax = dos::Word(0x02, 0);
  r.bx = dos::Word(page, 0);
  r.dx = dos::Word(at.row, at.column);
  dos::Interrupt<0x10>(r);
}

// Service 09h writes the character with its attribute and leaves the cursor.
void PutCell(std::uint8_t page, std::uint8_t byte) {
  dos::Registers r;
  r.ax = dos::Word(0x09, byte);
  r.bx = dos::Word(page, ConsoleColour);
  r.cx = 1;
  dos::Interrupt<0x10>(r);
}

// Moves to the start of the next row, scrolling the screen up one line in
// the console colour when the cursor is on the bottom row.
void NewLine(const VideoState& video, Cursor& at) {
  at.column = 0;
  if (at.row < BottomRow) {
    ++at.row;
    return;
  }
  dos::Registers r;
  r.ax = dos::Word(0x06, 1);
  r.bx = dos::Word(ConsoleColour, 0);
  r.cx = 0;
  r.dx = dos::Word(BottomRow, static_cast<std::uint8_t>(video.columns - 1));
  dos::Interrupt<0x10>(r);
}

}  // namespace

namespace platform {

void StartConsole() {
  if (!IsTextMode(ReadVideoState().mode)) {
    dos::Registers r;
    r.ax = dos::Word(0x00, 0x03);
    dos::Interrupt<0x10>(r);
  }
  dos::Registers r;
  r.ax = dos::Word(0x08, 0);
  r.bx = dos::Word(0, 0);
  dos::Interrupt<0x10>(r);
  ConsoleColour = static_cast<std::uint8_t>(dos::High(r.ax) & ~BlinkBit);
}

void ConsoleWriteLine(std::string_view text) {
  const VideoState video = ReadVideoState();
  Cursor at = ReadCursor(video.page);
  for (char c : text) {
    SetCursor(video.page, at);
    PutCell(video.page, static_cast<std::uint8_t>(c));
    if (++at.column >= video.columns) NewLine(video, at);
  }
  NewLine(video, at);
  SetCursor(video.page, at);
}

void WriteStdOutChar(std::uint8_t byte) {
  dos::Registers r;
  if (byte == 0xFF) {
    // Function 06h reads the keyboard when asked to write FFh; that one byte
    // goes through a handle write to standard output instead.
    r.ax = dos::Word(0x40, 0);
    r.bx = 1;
    r.cx = 1;
    r.dx = dos::NearOffset(&byte);
  } else {
    r.ax = dos::Word(0x06, 0);
    r.dx = byte;
  }
  dos::Interrupt<0x21>(r);
}

}  // namespace platform
