#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A mutation run: does each rule a user sees fail some test when broken?

Each mutant below changes one rule in one file of src/ or tools/qotmake (a
text replaced by another, the way a slip of the hand would). For each one the
script applies the change, rebuilds the programs the tests run in its own
build directory (only the mutated object is compiled again, and only the
programs that link it are linked again), runs every test of each program
the change altered (one linked again to the same bytes is not altered), puts
the file back, and says whether some test failed ("caught") or all passed
("NOT caught").

The programs are the test programs (sim_tests, host_tests), qotmake,
qotview as the end-to-end scripts run it (qotview_tested) and the DOS image
(qotview.com, whose tests run it in DOSBox and read its entry). The tests are
CTest's own list: a test program runs whole in one process; a test whose
command names an altered program (qotmake's command-line checks, the
end-to-end scripts, the shell completion check) runs under CTest, the cheap
ones before the end-to-end scripts. A mutant stops at the first test that
fails. A mutant whose change alters none of these programs is an error of
the list ("reaches no test"), as is one that no longer applies ("stale").

At the end: caught / observable per directory, the wall-clock time and the
processor time of the run. The exit status is 1 when an observable mutant
was not caught, reaches no test, does not build or no longer applies.

Not part of the test command: a run takes many minutes. Run it before
closing an issue that changes behaviour, and quote its report.

Usage:
  scripts/mutants.py [--build-dir DIR] [--only TEXT] [--list] [--keep-going]

  --build-dir   the build directory (default build-mutants at the top of the
                tree); configured on first use as a Debug build with Ninja,
                without sanitizers, with ccache when it is there
  --only        run only the mutants whose file or name contains TEXT (may be
                given more than once)
  --list        print the mutants and stop
  --keep-going  run every test of each mutant, not only up to the first that
                fails, and name all of the tests that catch it

Adding a mutant: append a Mutant(...) to MUTANTS, in the group of its file.
  file        path from the top of the tree
  old, new    `old` must occur exactly once in the file (add context until it
              does); `new` is what a fault would leave there, one rule broken
  what        the rule the mutant breaks, as a user would notice it
  equivalent  only for a change no one can observe: the reason why; such a
              mutant is run and reported but not counted against the run
Keep the list to rules a user or a caller can observe; add one or two when
you add a rule.
"""

from __future__ import annotations

import argparse
import hashlib
import json
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import time
from collections import OrderedDict
from dataclasses import dataclass
from pathlib import Path

TOP = Path(__file__).resolve().parent.parent


@dataclass(frozen=True)
class Mutant:
    file: str
    old: str
    new: str
    what: str
    equivalent: str = ""


M = Mutant
MUTANTS: list[Mutant] = [
    # --- code page 437 and the PC's colours
    M("src/codepage/cp437.cpp", "U'┤', U'╡', U'╢'", "U'┤', U'╢', U'╡'",
      "B5h and B6h swapped: ╡ stored as the byte a PC shows as ╢"),
    M("src/codepage/cp437.cpp", "U'α', U'ß', U'Γ'", "U'α', U'β', U'Γ'",
      "E1h shown as Greek beta instead of the sharp s"),
    M("src/codepage/cp437.cpp", "if (c < 0x20 || c == 0x7F) return std::nullopt;",
      "if (c < 0x20) return std::nullopt;", "DEL let through to the glyph lookup",
      equivalent="no glyph of the table is U+007F, so the lookup finds no byte either"),
    M("src/codepage/cp437.cpp", "for (int b = 0x01; b < 0x20; ++b) t.Add",
      "for (int b = 0x02; b < 0x20; ++b) t.Add", "a smiling face in a source has no byte"),
    M("src/codepage/cp437.cpp", "{U'∅', 0xED},", "{U'∅', 0xEE},",
      "the empty set stored as epsilon, not phi"),
    M("src/codepage/pc_colours.cpp", "8, 12, 10, 14, 9, 13, 11, 15", "8, 9, 10, 11, 12, 13, 14, 15",
      "bright blue and bright red swapped on the terminal"),
    # --- the device model
    M("src/platform/devices/keyboard_buffer.cpp", "if (count_ == Capacity) return false;",
      "if (count_ == Capacity) {\n    head_ = (head_ + 1) % Capacity;\n    --count_;\n  }",
      "a full buffer drops the oldest key instead of the new one"),
    M("src/platform/devices/keyboard_buffer.cpp", "  breakFlag_ = true;\n  Put(0x0000);",
      "  breakFlag_ = true;", "the break key leaves no 0000h key"),
    M("src/platform/devices/video_adapter.cpp", "return ((shape_ >> 8) & ScanLineBits) < cellHeight / 2;",
      "return ((shape_ >> 8) & ScanLineBits) <= cellHeight / 2;",
      "a cursor starting at scan line 4 of a colour cell is drawn as a block"),
    M("src/platform/devices/video_adapter.cpp",
      "r.ax = LoadWord(Plus(PageStart(r.bh()), cell));", "r.ax = LoadWord(Plus(PageStart(page_), cell));",
      "service 08h reads the page on screen, not the page in BH"),
    M("src/platform/devices/video_adapter.cpp",
      "    case 0x08: {\n      const CursorPlace place = Cursor(r.bh());",
      "    case 0x08: {\n      const CursorPlace place = Cursor(page_);",
      "service 08h reads under the shown page's cursor, not BH's"),
    M("src/platform/devices/video_adapter.cpp", "return mode_ <= 1 ? 40 : 80;", "return mode_ < 1 ? 40 : 80;",
      "mode 1 answers 80 columns"),
    M("src/platform/devices/video_adapter.cpp", "  page_ = 0;\n  shape_ = DefaultShape(mode_);",
      "  shape_ = DefaultShape(mode_);", "a mode set keeps the page shown"),
    M("src/platform/devices/video_adapter.cpp", "r.set_bh(mode_ == MonochromeMode ? 1 : 0);",
      "r.set_bh(0);", "service 12h/10h says colour on a monochrome display"),
    M("src/platform/devices/video_adapter.cpp",
      "return (start & CursorOffBit) == 0 && !((start & ScanLineBits) == 0 && end == 0);",
      "return (start & CursorOffBit) == 0 && !((start & ScanLineBits) == 0 && end == 1);",
      "the 0000h shape shows a cursor"),
    M("src/platform/devices/mouse_driver.cpp", "if (count < 0xFFFF) ++count;", "++count;",
      "the press count wraps to 0 after 65535"),
    M("src/platform/devices/mouse_driver.cpp", "if (button < 0 || button >= Buttons) return;",
      "if (button < 0 || button > Buttons) return;", "a fourth button is taken as a driver button",
      equivalent="no caller passes button 3: the terminal maps other buttons to -1, the simulator "
      "has three"),
    M("src/platform/devices/mouse_driver.cpp", "  r.bx = counts[button];\n  counts[button] = 0;",
      "  r.bx = counts[button];", "functions 05h and 06h do not clear the count they give"),
    # --- the DOS program's entry
    M("src/platform/dos/startup.S", "        cmp     $0xF000, %ax\n        je      old_processor",
      "        cmp     $0x7000, %ax\n        je      old_processor", "an 8086 is taken for a 386 and crashes"),
    M("src/platform/dos/startup.S", "        mov     $0x4C01, %ax", "        mov     $0x4C00, %ax",
      "the refusal of an older processor ends with exit code 0"),
    M("src/platform/dos/startup.S", "        mov     %ax, %sp\nmemory_known:", "        nop\nmemory_known:",
      "with less than a segment DOSBox gives, the stack lies past the program's memory: it hangs"),
    M("src/platform/dos/startup.S", "        mov     $0x4C08, %ax", "        mov     $0x4C00, %ax",
      "Not enough memory ends with exit code 0"),
    # --- the terminal host
    M("src/platform/host/terminal_colours.cpp", "style.bold = model == ColourModel::Colours8 && style.fore >= 8;",
      "style.bold = model == ColourModel::Colours8 && style.fore > 8;",
      "dark grey on 8 colours drawn black, not bold"),
    M("src/platform/host/terminal_colours.cpp", "(from.reverse && !to.reverse) || (from.blink && !to.blink) ||",
      "(from.reverse && !to.reverse) ||", "a blinking cell's style leaks into the next cell"),
    M("src/platform/host/terminal_colours.cpp", "AppendCapability(out, capability, TerminalColourIndex(colour) & 7);",
      "AppendCapability(out, capability, TerminalColourIndex(colour));",
      "8-colour terminals sent colour numbers over 7"),
    M("src/platform/host/terminal_colours.cpp", "style.underline = (attribute & 0x07) == 0x01;",
      "style.underline = (attribute & 0x77) == 0x01;", "monochrome 71h is not underlined"),
    M("src/platform/host/terminal_colours.cpp", "0x555555, 0x5555FF, 0x55FF55", "0x555555, 0x5555AA, 0x55FF55",
      "direct colour: light blue drawn dark"),
    M("src/platform/host/terminal_capabilities.cpp", "return traits.colours >= 16 ? ColourModel::Colours16",
      "return traits.colours > 16 ? ColourModel::Colours16", "a 16-colour terminal drawn with 8"),
    M("src/platform/host/terminal_capabilities.cpp",
      "if (traits.noColour || traits.colours < 8) return ColourModel::Monochrome;",
      "if (traits.colours < 8) return ColourModel::Monochrome;", "NO_COLOR ignored"),
    M("src/platform/host/terminal_capabilities.cpp", "return value != nullptr && *value != '\\0';",
      "return value != nullptr;", "an empty NO_COLOR takes the colours away"),
    M("src/platform/host/terminal_lines.cpp", "  return Terminal(traits.strings, ModelFor(traits), traits);",
      "  return Terminal(traits.colours >= 8 ? traits.strings : AnsiStrings(), ModelFor(traits), traits);",
      "a terminal without colours (TERM=dumb) gets ANSI escapes printed"),
    M("src/platform/host/terminal_lines.cpp", "    colours.noColour = false;\n", "",
      "--color=always under NO_COLOR prints no colours"),
    M("src/platform/host/terminal_lines.cpp", "if (colours.colours >= 8) return Terminal(", "if (colours.colours >= 16) return Terminal(",
      "--color=always on an 8-colour TERM prints 16-colour codes it lacks"),
    M("src/platform/host/terminal_pen.cpp", "  if (reset) Reset(out);\n}", "}",
      "a printed line's colours run on into the next line and the shell"),
    M("src/platform/host/terminal_characters.cpp", "if (acsc[i] == letter) return acsc[i + 1];",
      "if (acsc[i] == letter) return '\\0';",
      "outside UTF-8 the frame is + - | though the terminal has line drawing"),
    M("src/platform/host/terminal_characters.cpp",
      "if (!done || glyph.length != 1 || !Inert(glyph.View())) return OneByte(ReplacementCharacter);",
      "if (!done || glyph.length != 1 || !Inert(glyph.View())) return utf8;",
      "a character the locale's set lacks is sent as UTF-8, not as ?"),
    M("src/platform/host/terminal_characters.cpp", "glyph.length != 1 ||", "glyph.length == 0 ||",
      "in an East Asian locale a character of two bytes (two columns) pushes the frame's right edge out"),
    M("src/platform/host/terminal_characters.cpp", "  std::setlocale(LC_CTYPE, \"\");\n", "",
      "the locale is never asked: an ISO-8859-1 locale gets ASCII, ? for its accented letters"),
    M("src/platform/host/console.cpp", "characters(host::HostCodeset(), host::TerminalStrings{});",
      "characters;", "outside UTF-8 a message still names a file in UTF-8"),
    M("src/platform/host/terminal_mouse_report.cpp", "if (code & (64 | 128)) {", "if (code & 64) {",
      "an extra (back/forward) button is a click"),
    M("src/platform/host/terminal_mouse_report.cpp", "} else if (code & 32) {", "} else if (code & 16) {",
      "motion reports are clicks"),
    M("src/platform/host/emulated_devices.cpp", "    case 1:\n      return 2;\n    case 2:\n      return 1;",
      "    case 1:\n      return 1;\n    case 2:\n      return 2;",
      "the terminal's right button is the driver's middle one"),
    M("src/platform/host/emulated_devices.cpp",
      "const std::uint8_t mode = ModelFor(terminal) == ColourModel::Monochrome ? 7 : 3;",
      "const std::uint8_t mode = 3;", "a terminal without colours gets a colour adapter"),
    M("src/platform/host/emulated_devices.cpp", "if (terminal.known && terminal.mouse) machine->mouse.Install();",
      "machine->mouse.Install();", "a mouse driver on a terminal that reports no mouse"),
    M("src/platform/host/quote_search.cpp", "if (colon != 0) entries.push_back(list.substr(0, colon));",
      "entries.push_back(list.substr(0, colon));", "an empty QOTPATH entry searches /"),
    M("src/platform/host/quote_search.cpp",
      "if (scope == SearchScope::Everywhere) directories.emplace_back();", "directories.emplace_back();",
      "the login quote reads a file planted in the current directory"),
    M("src/platform/host/quote_search.cpp",
      "  if (scope == SearchScope::Everywhere)\n    for (std::string_view entry : Entries(value(\"QOTPATH\")))",
      "  if (scope >= SearchScope::Everywhere)\n    for (std::string_view entry : Entries(value(\"QOTPATH\")))",
      "the login quote follows QOTPATH to any directory"),
    M("src/platform/host/quote_search.cpp", "} else if (scope == SearchScope::DataDirectories) {",
      "} else if (false) {", "the login quote's NAME with a directory part reaches past the data directories"),
    M("src/platform/host/quote_search.cpp", "return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });",
      "return c == 0x7F; });", "qotview --list prints a name holding control characters"),
    M("src/platform/host/dos_errors.cpp", "      return DeviceError(device::ReadFault);",
      "      return DeviceError(device::GeneralFailure);",
      "a failed read reports the general failure, not a read fault"),
    M("src/platform/host/dos_errors.cpp", "{ENOENT, FileNotFound},", "{ENOENT, PathNotFound},",
      "a missing file reads as a missing path"),
    M("src/platform/host/terminal_keys.cpp", "Up{0x48, 0x8D, 0x98}", "Up{0x48, 0x8D, 0x99}",
      "Alt+Up gives Alt+PageUp's key"),
    # --- the core
    M("src/viewer/command_line.cpp", "constexpr bool IsSeparator(std::uint8_t byte) { return byte <= 0x20; }",
      "constexpr bool IsSeparator(std::uint8_t byte) { return byte < 0x20; }",
      "a space does not separate the arguments"),
    M("src/viewer/command_line.cpp", "if (path[i] == '\\\\' || path[i] == ':') start = i + 1;",
      "if (path[i] == '\\\\') start = i + 1;", "a drive letter stays in the file name"),
    M("src/viewer/quote_layout.cpp", "(80 - (BoxWidth + 2)) / 2", "(80 - (BoxWidth + 4)) / 2",
      "the box one column left of the middle"),
    M("src/platform/devices/clock.cpp", "day = (day + hundredths) % HundredthsPerDay;",
      "day = day + hundredths;", "the clock runs past midnight into hour 24"),
    M("src/windows/cursor.cpp", "VirtualScreenNo > MaxVirtualScreens", "VirtualScreenNo >= MaxVirtualScreens",
      "virtual screen 12 loses its cursor record"),
    M("src/viewer/quote_selection.cpp", "RandomBelow(QuoteHeader.QuoteCount) + 1u", "RandomBelow(QuoteHeader.QuoteCount)",
      "quote 0 picked, the last one never"),
    M("src/input/key_reader.cpp", "if (down > MouseRowThreshold) {", "if (down >= MouseRowThreshold) {",
      "a smaller mouse movement dismisses the box"),
    M("src/input/mouse.cpp", "if (platform::ReadCodeByte(vector) == BareReturnOpcode) return false;",
      "if (platform::ReadCodeByte(vector) == BareReturnOpcode && false) return false;",
      "a bare IRET behind 33h taken for a driver"),
    # --- qotmake
    M("tools/qotmake/checker.cpp", "if (lines.size() > qot::MaxDisplayLines) {",
      "if (lines.size() >= qot::MaxDisplayLines) {", "check refuses a 10-line quote"),
    M("tools/qotmake/quote_builder.cpp", "if (text.LineCount() > qot::MaxDisplayLines) {",
      "if (text.LineCount() >= qot::MaxDisplayLines) {", "build refuses a 10-line quote"),
    M("tools/qotmake/quote_builder.cpp", "if (shown.size() > width) {", "if (shown.size() >= width) {",
      "build refuses a line of exactly 70 characters"),
    M("src/text/reflow.cpp", "if (text.Width(l) > width) return false;",
      "if (text.Width(l) >= width) return false;", "--wrap refills a paragraph whose longest line is WIDTH"),
    M("tools/qotmake/colours.cpp", '"light-red", "light-magenta"', '"light-magenta", "light-red"',
      "colour names 12 and 13 swapped"),
    M("tools/qotmake/source_file.cpp", "return IsPercentLine(line) ? '%' + std::string(line) : std::string(line);",
      "return IsPercentLine(line) && line.size() > 1 ? '%' + std::string(line) : std::string(line);",
      "a line of one % dumped as a separator"),
    M("tools/qotmake/file_commands.cpp", "out << k + 1 << \": \"", "out << k << \": \"",
      "list numbers quotes from 0, unlike show --quote"),
    M("tools/qotmake/source_file.cpp",
      "ConvertTitle(value, start, key == \"footer\", translit, /*suggestTranslit=*/literal);",
      "ConvertTitle(value, start, key == \"footer\", translit && key == \"footer\", /*suggestTranslit=*/literal);",
      "--translit leaves the title alone"),
    M("tools/qotmake/text_encoding.cpp", "codepage::AppendUtf8(block, codepage::Cp437ToUnicode(b));",
      "block.push_back(raw[i]);", "--encoding=CP437 reads the bytes as UTF-8"),
    M("tools/qotmake/text_encoding.cpp", "} else if (icuName_ == Cp437IcuName()) {",
      "} else if (false && icuName_ == Cp437IcuName()) {",
      "--encoding=CP437 takes ICU's table: 01h..1Fh become controls, not the PC's glyphs"),
    M("tools/qotmake/build_input.cpp",
      "const std::size_t kept = block.find_last_not_of(static_cast<char>(qot::EndOfText)) + 1;",
      "const std::size_t kept = block.size();", "a Ctrl-Z ending a source is an error"),
    M("tools/qotmake/text_encoding.cpp", "if (c == '\\n') out += '\\r';", "",
      "dump --crlf writes LF line ends"),
    M("tools/qotmake/source_conversion.cpp", "if (dosLineEnds && encoding == \"UTF-8\") {",
      "if (false && dosLineEnds && encoding == \"UTF-8\") {",
      "a text with DOS line ends gets the --translit hint without --encoding=CP437"),
    M("tools/qotmake/source_conversion.cpp", "  if (findings.undecodable) {", "  if (false) {",
      "a source that is not UTF-8 gets no --encoding hint"),
    M("tools/qotmake/build_warnings.cpp",
      "if (devices::IsDosName(base) && !devices::HasCharacterDosForbids(base)) return std::nullopt;",
      "if (devices::IsDosName(base)) return std::nullopt;",
      "an output name with a character DOS forbids is not warned about"),
    M("tools/qotmake/build_warnings.cpp", "  typed = typed.substr(0, typed.find(' '));", "",
      "the DOS name warning names a file the DOS program does not open"),
    M("tools/qotmake/build_warnings.cpp", "pair->back < 8 || pair->back > 15) return;",
      "pair->back < 9 || pair->back > 15) return;", "a dark-grey background is not warned about"),
    # --- files other users can write or make unreadable
    M("tools/qotmake/file_io.cpp", "if ((directory.st_mode & Shared) != Shared) return true;",
      "if ((directory.st_mode & Shared) != 0) return true;",
      "-o follows another user's link in /tmp and writes through it"),
    M("tools/qotmake/file_io.cpp", "return link.st_uid == ::geteuid() || link.st_uid == directory.st_uid;",
      "return link.st_uid == ::geteuid();", "-o refuses the link of the sticky directory's owner"),
    M("tools/qotmake/file_io.cpp", "if (::fchown(fd, replaced.st_uid, replaced.st_gid) == 0) return 0;",
      "if (fd >= 0) return 0;", "a file -o replaces loses its owner and group"),
    M("tools/qotmake/file_io.cpp", "replaced != nullptr ? replaced->st_mode & 0777 : NewFileMode()",
      "NewFileMode()", "a file -o replaces loses its mode"),
    M("src/print/quote_printer.cpp",
      "  if (const std::optional<std::string> denied = host::UnsearchableDirectory(name, scope))\n"
      "    return \"permission denied: cannot search \" + *denied;\n", "",
      "--print says a file in a directory it may not search is not there"),
    M("src/platform/host/information_options.cpp", "no such file, permission denied, not a quote file",
      "no such file, not a quote file", "--help's list of messages leaves out permission denied"),
    M("src/platform/host/host_entry.cpp",
      "if (!quote || quote->name.empty() || LocatedCommandLineQuoteFile(true)) return;", "if (quote) return;",
      "/ZQ says a file in a directory it may not search cannot be found"),
    M("src/print/quote_printer.cpp", "      unusable.push_back({check.failure, check.name, check.message});\n      continue;",
      "      return check;", "--print of several files prints nothing when one cannot be read"),
    M("src/print/print_command.cpp", "return result.unusable.empty() ? ExitPrinted : ExitFailed;",
      "return ExitPrinted;", "--print exits 0 though a file it was given could not be read"),
    M("src/print/print_command.cpp", "  for (const PrintProblem& problem : result.unusable)\n"
      "    WriteError(problem.name + \": \" + problem.message);\n", "",
      "--print is silent about the files it could not read"),
    M("src/print/print_command.cpp", "platform::ConsoleWriteLine(host::ConsoleSpelling(\"qotview: \" + line));",
      "const std::string text = \"qotview: \" + line + \"\\n\";\n"
      "  host::WriteAll(STDERR_FILENO, text.data(), text.size());",
      "--print's error line sends a name's bytes to the terminal raw: 9Bh is CSI on an 8-bit terminal"),
    M("src/print/print_command.cpp", "ConsoleWriteLine(host::ConsoleSpelling(\"qotview: \" + line))",
      "ConsoleWriteLine(\"qotview: \" + line)",
      "--print's error line shows a name's é as the glyphs of its two UTF-8 bytes, not as typed"),
    M("src/print/quote_choice.cpp", "std::uint32_t factor, std::uint64_t m) {\n",
      "std::uint32_t factor, std::uint64_t m) {\n  return a * factor % m;\n",
      "the day's pick wraps its product in 64 bits"),
    # --- printing: the pick, the cut and where it goes
    M("src/print/quote_choice.cpp", "constexpr std::uint32_t Step = 2654435761u;",
      "constexpr std::uint32_t Step = 2654435769u;", "--daily picks by another factor: another quote each day"),
    M("src/print/quote_choice.cpp", "((day % signedTotal) + signedTotal) % signedTotal", "day % signedTotal",
      "--daily before 1970 picks as if the day counted up from a huge number"),
    M("src/print/quote_choice.cpp", "if (index < counts[file]) return", "if (index <= counts[file]) return",
      "several files: the first quote of each file after the first never printed, another file's in its place"),
    M("src/print/quote_choice.cpp", "  if (total == 0) return 0;\n", "",
      "--daily of files that count no quote ends in a division by zero"),
    M("src/print/quote_printer.cpp", "uniform_int_distribution<std::uint64_t>(0, total - 1)",
      "uniform_int_distribution<std::uint64_t>(0, total - 2)", "the last quote of several files never printed"),
    M("src/print/quote_printer.cpp", "if (counts.size() == 1) return {0, qot::ChooseQuote()};",
      "if (counts.size() >= 1) return {0, qot::ChooseQuote()};",
      "several files: only the first file's quotes, by the last file's count"),
    M("src/print/quote_printer.cpp", "CutTo(qot::QuoteHeader.Title, inner);", "",
      "a narrow box's title runs past its corners"),
    M("src/print/quote_printer.cpp", "CutTo(qot::QuoteHeader.Footer, inner);", "",
      "a narrow box's footer runs past its corners"),
    M("src/print/quote_printer.cpp", "const long long last = std::max<long long>(counts.front(), 1);",
      "const long long last = counts.front();", "--quote 1 refused for a file that counts no quote"),
    M("src/print/quote_printer.cpp", "if (*width < MinFramedWidth)", "if (*width <= MinFramedWidth)",
      "a 20-column box printed without its frame"),
    M("src/print/print_command.cpp", "::isatty(STDOUT_FILENO) == 1,", "::isatty(STDIN_FILENO) == 1,",
      "colours into a file when standard input is a terminal"),
    M("src/print/print_command.cpp", "request.width = TerminalColumns(STDOUT_FILENO);",
      "request.width = TerminalColumns(STDIN_FILENO);",
      "a box into a file cut to the width of the terminal on standard input"),
    # --- the quote search
    M("src/platform/host/quote_search.cpp",
      "if (!exact.empty() && Exists(directory + std::string(exact))) return std::string(exact);",
      "static_cast<void>(exact);",
      "another case of the name found before the exact spelling"),
    M("src/platform/devices/dos_file_names.cpp", "(c >= 'a' && c <= 'z')", "(c >= 'a' && c < 'z')",
      "z stays small in the DOS form: FUZZY-MA.QOT not found for fuzzy-matching"),
    # --- the terminal's way out
    M("src/platform/host/terminal_modes.cpp",
      "if (m.switches[i].engaged) add(m.switches[i].off.data(), m.switches[i].offLength);",
      "add(m.switches[i].off.data(), m.switches[i].offLength);",
      "the way out resets the cursor's style though it was never shaped"),
    M("src/platform/host/terminal_modes.cpp", "AddSwitch({}, Padded(t.se), false)",
      "AddSwitch({}, Padded(t.se), true)", "the cursor's style reset to the terminal's at every end"),
    M("src/platform/host/terminal_modes.cpp", "  tcflush(m.tty, TCIFLUSH);\n", "",
      "keys typed but not read run in the shell after the end"),
    M("src/platform/host/terminal_modes.cpp", "if (m.mouseReported) DropInputUntilStatusReply();",
      "DropInputUntilStatusReply();", "a status request, and a wait, at the end on a terminal without a mouse"),
    M("src/platform/host/terminal_modes.cpp", "  if (traits.mouse) {\n", "  if (true) {\n",
      "mouse reporting switched on and off on a terminal without a mouse"),
    M("src/platform/host/terminal_modes.cpp", "  for (int reads = 0; reads < 64; ++reads) {\n    char buffer[512];",
      "  for (int reads = 0; reads < 0; ++reads) {\n    char buffer[512];",
      "a Ctrl-Z typed as the modes go on again flushes their switch: the box lands on the user's screen"),
    M("src/platform/host/terminal_modes.cpp", "    m.inputKept.append(buffer, static_cast<std::size_t>(n));\n", "",
      "keys typed while a stop had the modes off are lost when they go on again"),
    M("src/platform/host/terminal_input_pump.cpp",
      "  if (InputKept()) return InputWait::Arrived;  // read, but not taken in\n", "",
      "a key typed while a stop had the modes off waits for another before the box goes"),
    # --- the run-time hooks
    M("src/platform/host/cxx_runtime.cpp", "  if (!block) Fail(\"out of memory\");\n", "",
      "a failed allocation crashes without a word"),
    M("src/platform/host/cxx_runtime.cpp", "  std::abort();\n}", "  std::_Exit(1);\n}",
      "a failed allocation ends with exit code 1, not an abort"),
    M("src/platform/host/cxx_runtime.cpp", "for (const char* part : what) host::WriteAll(STDERR_FILENO, part, std::strlen(part));",
      "for (const char* part : what) host::WriteAll(STDERR_FILENO, part, 0);",
      "a failed allocation does not say what failed"),
    # --- qotmake's inputs and outputs
    M("tools/qotmake/file_io.cpp", "::stat(input.c_str(), &read)", "::lstat(input.c_str(), &read)",
      "a link to the output given as an input: the output replaces it"),
    M("tools/qotmake/file_io.cpp", "::stat(output.c_str(), &written) == 0", "::lstat(output.c_str(), &written) == 0",
      "-o a link to an input: the input replaced"),
    M("tools/qotmake/build_command.cpp", "args.output == StandardOutputName && ::isatty(STDOUT_FILENO) == 1",
      "args.output == StandardOutputName && ::isatty(STDIN_FILENO) == 1",
      "build - -o - refused when standard input is a terminal"),
    M("tools/qotmake/input_file.cpp", "S_ISCHR(info.st_mode) && !::isatty(fd_)", "S_ISCHR(info.st_mode)",
      "a terminal refused as an input"),
    M("tools/qotmake/build_input.cpp", "  if (ended_) return 0;\n", "",
      "build - at a terminal needs a second Ctrl-D"),
    M("tools/qotmake/file_commands.cpp", "std::to_string(where.offset);",
      "std::to_string(where.offset + 1);", "list --match places a faulty character one too far"),
    M("tools/qotmake/file_commands.cpp", "<< static_cast<std::uint16_t>(file.header.quoteCount.value) << '\\n'",
      "<< file.header.quoteCount.value << '\\n'", "list says a negative count above 32767"),
    # --- transliteration: the language told by its letters
    M("tools/qotmake/unicode_text.cpp", "    {U\"\\u045E\", Cyrillic::Belarusian},\n", "",
      "Belarusian romanised as Ukrainian"),
    M("tools/qotmake/unicode_text.cpp",
      "    {U\"\\u0453\\u045C\\u0455\", Cyrillic::Macedonian},\n    {U\"\\u0452\\u045B\\u0458\\u0459\\u045A\\u045F\", Cyrillic::Serbian},",
      "    {U\"\\u0452\\u045B\\u0458\\u0459\\u045A\\u045F\", Cyrillic::Serbian},\n    {U\"\\u0453\\u045C\\u0455\", Cyrillic::Macedonian},",
      "Macedonian with the letters it shares with Serbian romanised as Serbian"),
    M("tools/qotmake/unicode_text.cpp", "    {U\"\\u0452\\u045B\\u0458\\u0459\\u045A\\u045F\", Cyrillic::Serbian},\n", "",
      "Serbian romanised as Russian"),
    M("tools/qotmake/unicode_text.cpp", "{U\"\\u0491\\u0454\\u0456\\u0457\", Cyrillic::Ukrainian}",
      "{U\"\\u0491\\u0454\\u0456\", Cyrillic::Ukrainian}", "Ukrainian told by its ї no more"),
    M("tools/qotmake/unicode_text.cpp", "\"Belarusian-Latin/BGN\", \"Serbian-Latin/BGN\"",
      "\"Serbian-Latin/BGN\", \"Belarusian-Latin/BGN\"", "Belarusian romanised as Serbian and the other way"),
]


class Interrupted(Exception):
    pass


# A mutant can make a test loop for ever, filling memory with the simulator's
# log: each test program and CTest run gets this long and this much memory.
TEST_SECONDS = 180
CTEST_SECONDS = 1800
TEST_MEMORY = 2 << 30

# The programs the tests run, as CMake targets; the DOS image among them.
DOS_IMAGE = "qotview_com"
TARGETS = ["sim_tests", "host_tests", "qotmake", "qotview_tested", DOS_IMAGE]
# The DOS image's tests find it in the build directory they are given: they
# run for a change to the image alone (not for one to the qotmake they use).
DOS_IMAGE_TESTS = {"dos_qotview_runs", "dos_processor_check"}
# Tests that name a program but need more of the build tree than TARGETS.
NOT_RUN = {"qotmake.install": "installs the whole build tree"}


def limit_memory() -> None:
    resource.setrlimit(resource.RLIMIT_AS, (TEST_MEMORY, TEST_MEMORY))


def run(cmd: list[str], cwd: Path, timeout: int, limited: bool = False) -> tuple[int, str]:
    try:
        # The fortune files' check must run here, not skip.
        env = dict(os.environ, QOT_REQUIRE_FORTUNES="1")
        done = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              text=True, errors="replace", timeout=timeout, env=env,
                              preexec_fn=limit_memory if limited else None)
        return done.returncode, done.stdout
    except subprocess.TimeoutExpired as exc:
        out = exc.stdout.decode(errors="replace") if isinstance(exc.stdout, bytes) else (exc.stdout or "")
        return 124, out + "\n(timed out)"


def configure(build: Path) -> None:
    if (build / "CMakeCache.txt").exists():
        if "CMAKE_GENERATOR:INTERNAL=Ninja" not in (build / "CMakeCache.txt").read_text():
            sys.exit(f"{build} is not a Ninja build: give another --build-dir")
        return
    if not shutil.which("ninja"):
        sys.exit("the mutation run needs ninja, to build only what a change reaches")
    cmd = ["cmake", "-S", str(TOP), "-B", str(build), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
           "-DQOT_SANITIZE=OFF"]
    if shutil.which("ccache"):
        cmd += ["-DCMAKE_CXX_COMPILER_LAUNCHER=ccache", "-DCMAKE_C_COMPILER_LAUNCHER=ccache"]
    code, out = run(cmd, TOP, 600)
    if code != 0:
        sys.exit(f"configuring {build} failed:\n{out}")


def drop_missing_dos_image(build_dir: Path) -> None:
    """Leaves the DOS image out where it is not built (no clang++, or
    QOT_DOS_CHECK off: the target then only says why)."""
    _, out = run(["ninja", "-C", str(build_dir), "-t", "query", DOS_IMAGE], TOP, 60)
    if "src/platform/dos/" not in out:
        print(f"{build_dir} does not build the DOS image: its mutants reach no test", flush=True)
        TARGETS.remove(DOS_IMAGE)


def build(build_dir: Path) -> tuple[bool, str]:
    code, out = run(["cmake", "--build", str(build_dir), "-j2", "--target", *TARGETS], TOP, 1800)
    return code == 0, out


def program_paths(build_dir: Path) -> dict[str, Path]:
    """Each target's program: the file Ninja builds for it, or the one its phony
    target stands for (a program in another directory than the target's)."""
    paths = {DOS_IMAGE: (build_dir / "qotview.com").resolve()} if DOS_IMAGE in TARGETS else {}
    for target in [t for t in TARGETS if t != DOS_IMAGE]:
        code, out = run(["ninja", "-C", str(build_dir), "-t", "query", target], TOP, 60)
        lines = out.splitlines()
        files = [target]
        if len(lines) > 1 and lines[1].strip() == "input: phony":
            inputs = lines[2:lines.index("  outputs:")] if "  outputs:" in lines else lines[2:]
            files = [line.strip() for line in inputs if not line.strip().startswith("|")]
        if code != 0 or len(files) != 1 or not (build_dir / files[0]).is_file():
            sys.exit(f"ninja does not name the program of {target}:\n{out}")
        paths[target] = (build_dir / files[0]).resolve()
    return paths


def digests(paths: dict[str, Path]) -> dict[str, str]:
    """Each program's content: one linked again from the same objects as before (a
    library's member it does not use changed) is the same program."""
    return {target: hashlib.sha256(path.read_bytes()).hexdigest() for target, path in paths.items()}


@dataclass
class TestPlan:
    """What runs for the programs in a set: whole test programs, then CTest's tests in stages."""
    programs: dict[str, Path]
    # CTest test name -> the targets its command names; e2e tests last.
    checks: dict[str, set[str]]
    e2e: set[str]
    # The targets that are test programs.
    unit_programs: set[str]

    def units(self, altered: set[str]) -> list[str]:
        return [t for t in TARGETS if t in altered and t in self.unit_programs]

    def stages(self, altered: set[str]) -> list[list[str]]:
        chosen = [name for name, targets in self.checks.items() if targets & altered]
        return [names for names in ([n for n in chosen if n not in self.e2e],
                                    [n for n in chosen if n in self.e2e]) if names]


def plan_tests(build_dir: Path, programs: dict[str, Path]) -> TestPlan:
    """Reads CTest's tests: a test whose command starts with a program is a test
    program's case (the program then runs whole); one that names a program
    among its arguments runs as it is registered."""
    code, out = run(["ctest", "--test-dir", str(build_dir), "--show-only=json-v1"], TOP, 120)
    if code != 0:
        sys.exit(f"ctest cannot list the tests of {build_dir}:\n{out}")
    by_path = {str(path): target for target, path in programs.items()}
    checks: dict[str, set[str]] = {}
    e2e: set[str] = set()
    unit_programs: set[str] = set()
    for test in json.loads(out)["tests"]:
        command = [str(Path(arg).resolve()) if arg.startswith("/") else arg
                   for arg in test.get("command", [])]
        if not command:
            continue
        if command[0] in by_path:
            unit_programs.add(by_path[command[0]])
            continue
        targets = {by_path[arg] for arg in command[1:] if arg in by_path}
        if test["name"] in DOS_IMAGE_TESTS:
            targets = {DOS_IMAGE}
        if not targets or test["name"] in NOT_RUN:
            continue
        checks[test["name"]] = targets
        labels = next((p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"), [])
        if "e2e" in labels:
            e2e.add(test["name"])
    return TestPlan(programs, checks, e2e, unit_programs)


def run_program(program: Path, build_dir: Path, keep_going: bool) -> tuple[bool, str]:
    """A test program whole, in one process and a fixed order; it fails only when
    it fails twice, since a timing test under load fails now and then."""
    cmd = [str(program), "--gtest_brief=1"] + ([] if keep_going else ["--gtest_fail_fast"])
    code, out = run(cmd, build_dir, TEST_SECONDS, limited=True)
    if code == 0:
        return True, ""
    if code == 124:  # hung: no second try
        return False, out
    again, _ = run(cmd, build_dir, TEST_SECONDS, limited=True)
    return again == 0, out


def run_ctest(names: list[str], build_dir: Path, keep_going: bool) -> list[str]:
    """The names among `names` that fail twice running under CTest, two at a time."""
    selection = "^(" + "|".join(re.escape(name) for name in names) + ")$"
    cmd = ["ctest", "--test-dir", str(build_dir), "-R", selection, "-j2", "--repeat", "until-pass:2"]
    if not keep_going:
        cmd.append("--stop-on-failure")
    code, out = run(cmd, TOP, CTEST_SECONDS, limited=True)
    if code == 0:
        return []
    failed = re.findall(r"^\s*\d+ - (\S+) \(", out.split("The following tests FAILED:")[-1], re.M)
    return failed or [f"ctest ({out.strip().splitlines()[-1] if out.strip() else 'no output'})"]


def run_tests(plan: TestPlan, build_dir: Path, altered: set[str], keep_going: bool,
              log: list[str]) -> list[str]:
    """The tests that failed, cheapest first; empty when all passed. A program the
    change did not alter runs as it did on the unmutated tree, so its tests are not run."""
    failed = []
    for target in plan.units(altered):
        ok, out = run_program(plan.programs[target], build_dir, keep_going)
        if not ok:
            failed.append(target)
            log += [line for line in out.splitlines()
                    if line.startswith("[  FAILED  ]") or "timed out" in line][:1]
            if not keep_going:
                return failed
    for names in plan.stages(altered):
        failed += run_ctest(names, build_dir, keep_going)
        if failed and not keep_going:
            return failed
    return failed


def directory_of(mutant: Mutant) -> str:
    return str(Path(mutant.file).parent)


def processor_seconds() -> float:
    own, children = resource.getrusage(resource.RUSAGE_SELF), resource.getrusage(resource.RUSAGE_CHILDREN)
    return own.ru_utime + own.ru_stime + children.ru_utime + children.ru_stime


def run_mutant(mutant: Mutant, build_dir: Path, plan: TestPlan, keep_going: bool,
               log: list[str]) -> tuple[str, list[str]]:
    path = TOP / mutant.file
    original = path.read_text()
    if original.count(mutant.old) != 1:
        return "stale", []
    try:
        before = digests(plan.programs)
        path.write_text(original.replace(mutant.old, mutant.new, 1))
        ok, _ = build(build_dir)
        if not ok:
            # A mutant that does not build says nothing about the tests: make it build.
            return "does not build", []
        after = digests(plan.programs)
        altered = {target for target in TARGETS if after[target] != before[target]}
        if not plan.units(altered) and not plan.stages(altered):
            return "reaches no test", []
        failed = run_tests(plan, build_dir, altered, keep_going, log)
    finally:
        path.write_text(original)
    return ("caught" if failed else "NOT caught"), failed


def report(results: list[tuple[Mutant, str, list[str]]], seconds: float, cpu: float) -> int:
    per_directory: OrderedDict[str, list[int]] = OrderedDict()
    for mutant, outcome, _ in results:
        row = per_directory.setdefault(directory_of(mutant), [0, 0, 0])
        if mutant.equivalent:
            row[2] += 1
        else:
            row[1] += 1
            row[0] += outcome == "caught"
    print(f"\nmutants caught / observable per directory ({seconds:.0f} s, {cpu:.0f} s of processor time):")
    for directory, (caught, total, equivalent) in per_directory.items():
        extra = f" (+{equivalent} equivalent)" if equivalent else ""
        print(f"  {directory}: {caught}/{total}{extra}")
    missed = [(m, o) for m, o, _ in results if not m.equivalent and o != "caught"]
    for mutant, outcome in missed:
        print(f"  {outcome}: {mutant.file}: {mutant.what}")
    caught = sum(row[0] for row in per_directory.values())
    total = sum(row[1] for row in per_directory.values())
    print(f"  all: {caught}/{total}")
    return 1 if missed else 0


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build-dir", default=str(TOP / "build-mutants"))
    parser.add_argument("--only", action="append", default=[])
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--keep-going", action="store_true")
    args = parser.parse_args()

    mutants = [m for m in MUTANTS
               if not args.only or any(text in m.file or text in m.what for text in args.only)]
    if args.list:
        for m in mutants:
            print(f"{m.file}: {m.what}" + (f"  [equivalent: {m.equivalent}]" if m.equivalent else ""))
        return 0

    started, cpu_started = time.monotonic(), processor_seconds()
    build_dir = Path(args.build_dir).resolve()
    configure(build_dir)
    drop_missing_dos_image(build_dir)
    ok, out = build(build_dir)
    if not ok:
        sys.exit(f"the unmutated tree does not build:\n{out[-4000:]}")
    plan = plan_tests(build_dir, program_paths(build_dir))
    log: list[str] = []
    if failed := run_tests(plan, build_dir, set(TARGETS), True, log):
        sys.exit(f"the unmutated tree fails: {', '.join(failed)}\n" + "\n".join(log))

    def stop(signum, frame):
        raise Interrupted()

    signal.signal(signal.SIGINT, stop)
    signal.signal(signal.SIGTERM, stop)

    results: list[tuple[Mutant, str, list[str]]] = []
    try:
        for number, mutant in enumerate(mutants, 1):
            log = []
            mutant_started = time.monotonic()
            outcome, failed = run_mutant(mutant, build_dir, plan, args.keep_going, log)
            results.append((mutant, outcome, failed))
            by = f" by {', '.join(failed)}" if failed else ""
            note = f"  [equivalent: {mutant.equivalent}]" if mutant.equivalent else ""
            seconds = time.monotonic() - mutant_started
            print(f"[{number}/{len(mutants)}] {outcome}{by} ({seconds:.0f} s)  {mutant.file}: {mutant.what}{note}",
                  flush=True)
            for line in log:
                print(f"      {line}", flush=True)
    except Interrupted:
        print("interrupted; the mutated file is restored", file=sys.stderr)
        return 130
    finally:
        build(build_dir)  # leave the build matching the tree
    return report(results, time.monotonic() - started, processor_seconds() - cpu_started)


if __name__ == "__main__":
    sys.exit(main())
