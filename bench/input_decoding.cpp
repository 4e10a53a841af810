// SPDX-License-Identifier: MIT
// Times the terminal input decoder on 32 KiB floods of one sequence each, as
// the session meets them: one read's worth of bytes taken apart event by
// event from the front. A malformed sequence should cost what a good key
// costs; the time per byte shows whether it does. The last column takes the
// bytes apart as a string erased from the front after each event instead.
//
//   cmake --build build --target bench_input_decoding && build/bench_input_decoding [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/terminal_input.h"

namespace {

constexpr std::size_t FloodBytes = 32 * 1024;

struct Flood {
  const char* name;
  std::string unit;
};

// Takes `bytes` apart as the session does; gives the number of events.
std::size_t DecodeAll(std::string_view bytes) {
  std::size_t events = 0;
  while (!bytes.empty()) {
    host::InputEvent event = host::DecodeInput(bytes, false);
    if (event.kind == host::InputKind::NeedMore) event = host::DecodeInput(bytes, true);
    bytes.remove_prefix(event.length);
    ++events;
  }
  return events;
}

// The same with the bytes held in a string that loses each event's bytes
// from its front.
std::size_t DecodeAllErasing(std::string bytes) {
  std::size_t events = 0;
  while (!bytes.empty()) {
    host::InputEvent event = host::DecodeInput(bytes, false);
    if (event.kind == host::InputKind::NeedMore) event = host::DecodeInput(bytes, true);
    bytes.erase(0, event.length);
    ++events;
  }
  return events;
}

template <typename Run>
double MedianMilliseconds(int rounds, Run run) {
  std::vector<double> ms;
  for (int i = 0; i < rounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
  const std::vector<Flood> floods = {
      {"ESC [ A (a good key)", "\x1b[A"},
      {"ESC [ ^A (broken CSI)", "\x1b[\x01"},
      {"ESC O ^A (broken SS3)", "\x1bO\x01"},
      {"ESC [ 1 ; 5 ^A", "\x1b[1;5\x01"},
      {"SGR mouse report", "\x1b[<0;10;5M"},
      {"ESC [ 40 digits ~ (too long)", "\x1b[" + std::string(40, '1') + "~"},
      {"plain letters", "a"},
  };
  std::printf("%-30s %8s %10s %10s %12s\n", "32 KiB of", "events", "median ms", "ns/byte",
              "erasing ms");
  for (const Flood& flood : floods) {
    std::string bytes;
    while (bytes.size() + flood.unit.size() <= FloodBytes) bytes += flood.unit;
    std::size_t events = 0;
    const double ms = MedianMilliseconds(rounds, [&] { events = DecodeAll(bytes); });
    const double erasing = MedianMilliseconds(rounds, [&] { DecodeAllErasing(bytes); });
    std::printf("%-30s %8zu %10.3f %10.2f %12.3f\n", flood.name, events, ms,
                ms * 1e6 / static_cast<double>(bytes.size()), erasing);
  }
  return 0;
}
