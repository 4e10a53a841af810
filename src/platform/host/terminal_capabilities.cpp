// SPDX-License-Identifier: MIT
#include "platform/host/terminal_capabilities.h"

#include "platform/host/terminal_characters.h"

#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace host {
namespace {

// Needs a successful setupterm first. An absent capability and a name of the wrong type both come
// back as an empty string, which the append functions below send as nothing.
std::string StringCapability(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr answers (char*)-1 for a name that is not a string capability.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

// A variable set to nothing, as in NO_COLOR=, counts as unset.
bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

bool DirectColourAnnounced() {
  const char* value = std::getenv("COLORTERM");
  if (value == nullptr) return false;
  const std::string_view v(value);
  return v == "truecolor" || v == "24bit";
}

}  // namespace

TerminalTraits DescribeTerminal(const char* term) {
  TerminalTraits traits;
  if (term == nullptr || *term == '\0') return traits;
  traits.name = term;
  // With a place to put the error, setupterm returns its failure; given null it would print a
  // message and exit the program. After a failure the traits keep the name, but known stays false
  // and the strings stay empty.
  int error = 0;
  // Only the description is read; the descriptor serves terminfo's own size
  // query and is not switched into any mode.
  if (setupterm(term, STDOUT_FILENO, &error) != 0) return traits;
  traits.known = true;
  TerminalStrings& s = traits.strings;
  s.cup = StringCapability("cup");
  s.clear = StringCapability("clear");
  s.sgr0 = StringCapability("sgr0");
  s.setaf = StringCapability("setaf");
  s.setab = StringCapability("setab");
  s.bold = StringCapability("bold");
  s.smul = StringCapability("smul");
  s.rev = StringCapability("rev");
  s.blink = StringCapability("blink");
  s.civis = StringCapability("civis");
  s.cnorm = StringCapability("cnorm");
  s.ss = StringCapability("Ss");
  s.se = StringCapability("Se");
  s.smcup = StringCapability("smcup");
  s.rmcup = StringCapability("rmcup");
  s.sc = StringCapability("sc");
  s.rc = StringCapability("rc");
  s.u7 = StringCapability("u7");
  s.smkx = StringCapability("smkx");
  s.rmkx = StringCapability("rmkx");
  s.acsc = StringCapability("acsc");
  s.smacs = StringCapability("smacs");
  s.rmacs = StringCapability("rmacs");
  s.enacs = StringCapability("enacs");
  // tigetnum answers -1 or -2 when there is no such number; both become 0.
  const int colours = tigetnum("colors");
  traits.colours = colours > 0 ? colours : 0;
  // tigetflag answers -1 for a name that is no boolean capability, so the test is for more than 0,
  // not for non-zero.
  traits.direct = traits.colours >= 8 && tigetflag("RGB") > 0;
  traits.mouse = !StringCapability("kmous").empty();
  return traits;
}

namespace {

TerminalTraits ReadTraits() {
  TerminalTraits traits = DescribeTerminal(std::getenv("TERM"));
  traits.noColour = EnvironmentSet("NO_COLOR");
  // COLORTERM counts only on top of at least 8 terminfo colours: a terminal type without colours
  // stays without them even if it inherits COLORTERM=truecolor.
  traits.direct = traits.direct || (traits.colours >= 8 && DirectColourAnnounced());
  traits.codeset = HostCodeset();
  return traits;
}

// tputs hands its bytes to a function of one character, with no room for a
// destination: this is the buffer it appends to.
std::string* capabilitySink = nullptr;

int AppendToSink(int character) {
  capabilitySink->push_back(static_cast<char>(character));
  return character;
}

void Put(std::string& out, const char* text) {
  if (text == nullptr || *text == '\0') return;
  // The sink is set only while tputs runs, and AppendToSink dereferences it unchecked. As one
  // pointer serves all calls, two of them must not overlap, on another thread or in a signal
  // handler.
  capabilitySink = &out;
  tputs(text, 1, AppendToSink);
  capabilitySink = nullptr;
}

}  // namespace

void AppendCapability(std::string& out, const std::string& capability) {
  Put(out, capability.c_str());
}

void AppendCapability(std::string& out, const std::string& capability, int first) {
  // tiparm returns a buffer of its own that a later call may overwrite, so Put copies it out at
  // once.
  if (!capability.empty()) Put(out, tiparm(capability.c_str(), first));
}

void AppendCapability(std::string& out, const std::string& capability, int first, int second) {
  // Parameters go in as terminfo counts them: with an ANSI-style cup, row 4 and column 9 come out
  // as ESC [ 5 ; 10 H, the string itself adding the 1.
  if (!capability.empty()) Put(out, tiparm(capability.c_str(), first, second));
}

// The order decides: NO_COLOR beats 24-bit colour, and 24-bit colour beats the count. A 256-colour
// terminal without it gets Colours16.
ColourModel ModelFor(const TerminalTraits& traits) {
  if (traits.noColour || traits.colours < 8) return ColourModel::Monochrome;
  if (traits.direct) return ColourModel::Direct;
  return traits.colours >= 16 ? ColourModel::Colours16 : ColourModel::Colours8;
}

const TerminalTraits& HostTerminal() {
  static const TerminalTraits traits = ReadTraits();
  return traits;
}

}  // namespace host
