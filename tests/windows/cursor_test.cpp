// SPDX-License-Identifier: MIT
// The cursor of the active screen: BIOS requests for the visible screen, the
// virtual screen's own fields otherwise.
#include "windows/cursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "window_fixture.h"

namespace qot {
namespace {

using Cursor = testing::WindowScreen;

// Drives the cursor calls and checks them from two sides: the video BIOS requests they cause,
// compared as register values, and the cursor state that reads back. The fixture clears the event
// record after start-up, so a request list holds just what the test itself caused since then or
// since its last ClearEvents. Screen positions are one-based in the calls and zero-based in the
// BIOS. With a virtual screen active the request list has to stay empty.
struct Request {
  std::uint16_t ax, bx, cx, dx;
  bool operator==(const Request&) const = default;
};

// Gives the requests in the order they were made and leaves the record in place, so a later call
// returns the earlier ones again unless ClearEvents came between. The casts cut the event fields
// to register width.
std::vector<Request> Requests() {
  std::vector<Request> out;
  for (const sim::Event& e : sim::EventsOf(sim::EventKind::VideoBios))
    out.push_back({static_cast<std::uint16_t>(e.a), static_cast<std::uint16_t>(e.b),
                   static_cast<std::uint16_t>(e.c), static_cast<std::uint16_t>(e.d)});
  return out;
}

// Starts as zeros, which is also what an empty or impossible virtual slot must read as.
struct CursorRead {
  std::uint8_t column = 0, row = 0, start = 0, end = 0;
  bool operator==(const CursorRead&) const = default;
};

CursorRead ReadCursor() {
  CursorRead c;
  GetCursor(c.column, c.row, c.start, c.end);
  return c;
}

TEST_F(Cursor, ShapeRequestsSendOnlyAPairOfZerosAsTheOffSwitch) {
  struct Case {
    std::uint8_t start, end;
    std::uint16_t cx;
  };
  // CX carries the start line in its high byte and the end line in its low byte, so 12 and 13 give
  // 0C0Dh. Zero in one half alone is an ordinary shape: 5 and 0 give 0500h. The pair of zeros
  // becomes 2000h, the bit that hides the cursor.
  const Case cases[] = {
      {0, 0, 0x2000}, {0, 5, 0x0005}, {6, 7, 0x0607}, {12, 13, 0x0C0D}, {5, 0, 0x0500}};
  for (const Case& c : cases) {
    sim::ClearEvents();
    SetCursorShape(c.start, c.end);
    EXPECT_EQ(Requests(), (std::vector<Request>{{0x0100, 0, c.cx, 0}}))
        << +c.start << "," << +c.end;
  }
}

TEST_F(Cursor, AHiddenCursorReadsBackAsZerosAndHidesAgain) {
  HideCursor();
  EXPECT_EQ(sim::GetBiosCursor().ch, 0x20);
  const CursorRead hidden = ReadCursor();
  EXPECT_EQ(hidden.start, 0);
  EXPECT_EQ(hidden.end, 0);
  sim::ClearEvents();
  // Saving and restoring a cursor relies on this round trip: the zeros read from a hidden cursor
  // must hide it again.
  SetCursorShape(hidden.start, hidden.end);
  EXPECT_EQ(Requests().back().cx, 0x2000);
}

TEST_F(Cursor, OnlyTheLowFourBitsOfEachScanLineAreKept) {
  struct Case {
    std::uint8_t ch, cl, start, end;
  };
  // Switched off by another program with start line 6, or with stray high
  // bits in the end line register: reading and setting it back makes it a
  // visible cursor of the low four bits.
  for (const Case c : {Case{0x26, 0x07, 6, 7}, Case{0x06, 0xF7, 6, 7}, Case{0x2B, 0x3C, 11, 12}}) {
    // Row 4 and column 9 in BIOS terms read back as column 10, row 5. Of 2Bh and 3Ch the low four
    // bits remain, 11 and 12, so the hiding bit is lost.
    sim::SetBiosCursor({4, 9, c.ch, c.cl});
    const CursorRead read = ReadCursor();
    EXPECT_EQ(read, (CursorRead{10, 5, c.start, c.end})) << std::hex << +c.ch << "," << +c.cl;
    SetCursorShape(read.start, read.end);
    EXPECT_EQ(sim::GetBiosCursor(), (sim::BiosCursor{4, 9, c.start, c.end}));
  }
}

TEST_F(Cursor, PositionsAreOneBasedAndGoToTheActivePage) {
  sim::SetDisplayPage(2);
  SetCursorPos(1, 1);
  SetCursorPos(80, 25);
  // Each move first asks for the active page (AH = 0Fh) and then passes it in BH. DX holds row and
  // column less one: 80, 25 becomes 184Fh, which is 24 and 79.
  EXPECT_EQ(Requests(), (std::vector<Request>{{0x0F00, 0, 0, 0},
                                              {0x0200, 0x0200, 0, 0x0000},
                                              {0x0F00, 0, 0, 0},
                                              {0x0200, 0x0200, 0, 0x184F}}));
  sim::ClearEvents();
  EXPECT_EQ(ReadCursor().column, 80);
  const auto requests = Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].ax, 0x0300);
  EXPECT_EQ(requests[1].bx, 0x0200);

  sim::SetBiosCursor({24, 79, 6, 7});
  EXPECT_EQ(ReadCursor(), (CursorRead{80, 25, 6, 7}));
  SetCursorPos(0, 0);  // taken modulo 256: row and column 255
  EXPECT_EQ(Requests().back().dx, 0xFFFF);
}

TEST_F(Cursor, RestoreCursorChoosesTheShapeByDisplay) {
  RestoreCursor();
  EXPECT_EQ(Requests().back().cx, 0x0607);
  Detect(7, sim::AdapterAnswer::None);
  RestoreCursor();
  EXPECT_EQ(Requests().back().cx, 0x0C0D);
}

TEST_F(Cursor, AnActiveVirtualScreenKeepsItsOwnCursorWithoutTheBios) {
  for (const std::uint8_t number : {1, 3, 12}) {  // the first, one between, the last
    SCOPED_TRACE(::testing::Message() << "virtual screen " << +number);
    VirtualScreen screen;
    // Screen numbers count from one and slots from zero, so screen 12 lives in slot 11.
    VirtualScreens[number - 1] = &screen;
    VirtualScreenNo = number;
    ActiveScreen = {0x9000, 0};

    SetCursorPos(10, 5);
    SetCursorShape(0, 0);
    EXPECT_EQ(ReadCursor(), (CursorRead{10, 5, 0, 0}));
    // A visible shape is set first, so the zero checked below has to come from HideCursor.
    SetCursorShape(3, 4);
    HideCursor();
    EXPECT_EQ(screen.ScanStart, 0);
    RestoreCursor();
    EXPECT_EQ(ReadCursor(), (CursorRead{10, 5, 6, 7}));
    EXPECT_TRUE(Requests().empty());
    // `screen` ends with this pass, and the fixture does not clear the slots, so the pointer must
    // go before it dangles.
    VirtualScreens[number - 1] = nullptr;
  }
}

TEST_F(Cursor, AnEmptyOrImpossibleVirtualSlotIsLeftAlone) {
  ActiveScreen = {0x9000, 0};
  // Number 4 is within range but its slot is null; 0, 13 and 255 have no slot at all.
  for (std::uint8_t number : {0, 4, 13, 255}) {
    VirtualScreenNo = number;
    SetCursorPos(10, 5);
    SetCursorShape(6, 7);
    EXPECT_EQ(ReadCursor(), CursorRead{}) << "virtual screen " << +number;
  }
  EXPECT_TRUE(Requests().empty());
}

}  // namespace
}  // namespace qot
