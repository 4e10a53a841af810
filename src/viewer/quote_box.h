// SPDX-License-Identifier: MIT
#pragma once
// The quote box on the screen: drawn from the layout, dismissed by a key or
// a mouse click, and the screen under it given back.

namespace qot {

/// Hides the cursor, opens the double-framed window on QuoteBox in the frame
/// colours, sets Title and Footer into its top and bottom border, fills the
/// inside in the text colours and writes each display line at column
/// BoxLeft + 2, row BoxTop + 1 + i after LinePad spaces. Leaves the window open.
void DrawQuoteBox();

/// DrawQuoteBox, then waits for a key or click, closes the window (screen
/// and cursor position back) and gives the cursor its default shape.
void ShowQuoteBox();

}  // namespace qot
