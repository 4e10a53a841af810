// SPDX-License-Identifier: MIT
// Terminal bytes that arrive in pieces decode to the same events as the same
// bytes arriving at once, each event within its bounds. The input is the
// byte stream; the fuzzer's integers at its end say where it is cut.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/terminal_input.h"

namespace {

using host::DecodeInput;
using host::InputEvent;
using host::InputKind;

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "terminal input: %s\n", what);
  std::abort();
}

bool Same(const InputEvent& a, const InputEvent& b) {
  return a.kind == b.kind && a.length == b.length && a.key == b.key && a.mouse == b.mouse;
}

// The session's way with input: decode while whole events are there, wait
// for the next piece when a sequence is open, and at the end take what is
// left as all there is (the escape delay has passed).
std::vector<InputEvent> Decode(const std::vector<std::string>& pieces) {
  std::vector<InputEvent> events;
  std::string pending;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    pending += pieces[i];
    const bool last = i + 1 == pieces.size();
    while (!pending.empty()) {
      InputEvent event = DecodeInput(pending, false);
      if (event.kind == InputKind::NeedMore) {
        if (!last) break;
        event = DecodeInput(pending, true);
        Require(event.kind != InputKind::NeedMore, "waits for more when told nothing follows");
      }
      Require(event.length >= 1, "an event takes no bytes");
      Require(event.length <= std::min(pending.size(), host::LongestInputSequence),
              "an event takes more bytes than it may");
      Require((event.kind == InputKind::Key) == (event.key != 0), "a key event without a key");
      events.push_back(event);
      pending.erase(0, event.length);
    }
  }
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  std::vector<std::size_t> cuts(provider.ConsumeIntegralInRange<std::size_t>(0, 8));
  for (std::size_t& cut : cuts) cut = provider.ConsumeIntegral<std::uint16_t>();
  const std::string bytes = provider.ConsumeRemainingBytesAsString();
  for (std::size_t& cut : cuts) cut = bytes.empty() ? 0 : cut % bytes.size();
  std::sort(cuts.begin(), cuts.end());

  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (const std::size_t cut : cuts) {
    pieces.push_back(bytes.substr(from, cut - from));
    from = cut;
  }
  pieces.push_back(bytes.substr(from));

  const std::vector<InputEvent> whole = Decode({bytes});
  const std::vector<InputEvent> split = Decode(pieces);
  Require(whole.size() == split.size(), "pieces give another number of events");
  for (std::size_t i = 0; i < whole.size(); ++i)
    Require(Same(whole[i], split[i]), "pieces give another event");
  return 0;
}
