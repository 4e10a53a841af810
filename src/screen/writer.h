// SPDX-License-Identifier: MIT
#pragma once
// Direct text writing into the screen buffer at ActiveScreen: three
// lowest-level stores that know the retrace wait, the screen writers over them
// (row width 80, strings cut to 80 characters) and conveniences built on those.
// Coordinates are 1-based; nothing is clipped at column 80 (except ClearArea):
// a run past column 80 goes on at column 1 of the next row. No coordinate is
// checked; whatever the input, only the emulated video segment is reached.

#include <cstdint>

#include "platform/screen_memory.h"
#include "platform/short_string.h"
#include "screen/retrace.h"

namespace qot {

/// A string handed to the screen writer: at most 80 characters, a longer text
/// is cut to its first 80 when it is passed.
using ScreenText = ShortString<80>;

/// Writes `text` with `attribute` into consecutive cells from (`column`, `row`)
/// of `buffer`, `rowWidth` cells a row; one wait per cell when SnowCheck is on.
void StoreCells(platform::ScreenAddress buffer, std::uint8_t rowWidth, std::uint8_t column,
                std::uint8_t row, std::uint8_t attribute, const ScreenText& text);
/// Like StoreCells, but writes the character bytes only; attributes stay.
void StoreChars(platform::ScreenAddress buffer, std::uint8_t rowWidth, std::uint8_t column,
                std::uint8_t row, const ScreenText& text);
/// Writes `attribute` into the attribute byte of `count` consecutive cells from
/// (`column`, `row`); characters stay. A count of 0 writes nothing.
void StoreAttrs(platform::ScreenAddress buffer, std::uint8_t rowWidth, std::uint8_t column,
                std::uint8_t row, std::uint8_t attribute, std::uint16_t count);

/// Writes `text` (cut to 80) with `attribute` from (`column`, `row`) of ActiveScreen.
void WriteAt(std::uint8_t column, std::uint8_t row, std::uint8_t attribute, ScreenText text);
/// Writes the characters of `text` (cut to 80) from (`column`, `row`), keeping attributes.
void WriteKeepAttr(std::uint8_t column, std::uint8_t row, ScreenText text);
/// Sets the attribute of `count` cells from (`column`, `row`), keeping characters.
void PaintRun(std::uint8_t column, std::uint8_t row, std::uint8_t attribute, std::uint8_t count);

/// WriteAt in the attribute MakeAttribute(`foreground`, `background`).
void WriteColoursAt(std::uint8_t column, std::uint8_t row, std::uint8_t foreground,
                    std::uint8_t background, ScreenText text);
/// Writes `text` centred between columns `left` and `right` (both included) on
/// `row`, an odd gap's extra blank on the right; a text as wide as the span or
/// wider (or right < left) starts at `left` and is not cut to the span.
void WriteCentred(std::uint8_t left, std::uint8_t right, std::uint8_t row, std::uint8_t foreground,
                  std::uint8_t background, ScreenText text);
/// Sets the attribute of every cell of the rectangle; runs are (right-left+1)
/// mod 256 wide; nothing when top > bottom.
void PaintArea(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
               std::uint8_t foreground, std::uint8_t background);
/// Fills the rectangle with spaces in the colours; `right` is clipped to 80
/// (signed), the left edge is not; nothing when top > bottom (signed).
void ClearArea(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
               std::uint8_t foreground, std::uint8_t background);
/// `count` copies of `character` for a count of 0..80; a count of 81..255
/// gives a single copy.
ScreenText RepeatChar(std::uint8_t count, std::uint8_t character);

}  // namespace qot
