// SPDX-License-Identifier: MIT
#pragma once
// What the user's terminal can do, read once from its terminfo entry ($TERM)
// and the environment. Reading it changes no terminal mode.

#include <string>

namespace host {

/// The control strings the session and the renderer send (terminfo names);
/// an empty string is a capability the terminal lacks.
struct TerminalStrings {
  std::string cup;           ///< place the cursor: parameters row, column (0-based)
  std::string clear;         ///< clear the screen
  std::string sgr0;          ///< all attributes off, default colours
  std::string setaf, setab;  ///< foreground / background colour by number
  std::string bold, smul, rev, blink;
  std::string civis, cnorm;  ///< hide / show the cursor
  std::string ss, se;        ///< cursor style (DECSCUSR number) / the terminal's own style
  std::string smcup, rmcup;  ///< alternate screen on / off
  std::string sc, rc;        ///< save / restore the cursor's position
  std::string u7;            ///< ask for the cursor's position (answer ESC [ row ; column R)
  std::string smkx, rmkx;    ///< keypad transmit mode on / off
  /// The line-drawing set: pairs of a VT100 line-drawing letter and the
  /// character that draws it there (a table, never sent as it stands).
  std::string acsc;
  std::string smacs, rmacs;  ///< line-drawing set on / off
  std::string enacs;         ///< makes the line-drawing set reachable (before the first smacs)
};

/// How cell colours reach the terminal.
enum class ColourModel : unsigned char {
  Monochrome,  ///< video mode 7: no colours, the monochrome display's attributes
  Colours8,    ///< 8 colours: bright foregrounds as bold, bright backgrounds dimmed
  Colours16,   ///< the PC's 16 colours on the terminal's first 16
  Direct,      ///< the exact VGA palette as 24-bit colour
};

struct TerminalTraits {
  bool known = false;  ///< $TERM names a terminfo entry
  std::string name;    ///< $TERM
  TerminalStrings strings;
  int colours = 0;        ///< terminfo `colors`, 0 when absent
  bool direct = false;    ///< 24-bit colour (terminfo RGB, or COLORTERM truecolor / 24bit)
  bool mouse = false;     ///< the terminal reports the mouse (terminfo kmous)
  bool noColour = false;  ///< NO_COLOR is set to a non-empty value
  std::string codeset;    ///< LC_CTYPE's character set (nl_langinfo(CODESET)); empty: UTF-8
};

/// The colour model for `traits`: Monochrome with fewer than 8 colours or
/// NO_COLOR, Direct with 24-bit colour, else by the colour count.
ColourModel ModelFor(const TerminalTraits& traits);

/// The terminfo description of terminal type `term` (null or empty: none),
/// without what the environment adds (NO_COLOR, COLORTERM, the locale).
TerminalTraits DescribeTerminal(const char* term);

/// The user's terminal ($TERM and the environment), read on the first call.
const TerminalTraits& HostTerminal();

/// Appends the terminfo string `capability` to `out` as terminfo sends it:
/// a padding request ($<n>) becomes the delay the terminal needs (pad
/// characters, or nothing where it has flow control), never text. An empty
/// string appends nothing.
void AppendCapability(std::string& out, const std::string& capability);

/// The same for a string with parameters (`cup`, `setaf`, ...), given 1 or 2.
void AppendCapability(std::string& out, const std::string& capability, int first);
void AppendCapability(std::string& out, const std::string& capability, int first, int second);

}  // namespace host
