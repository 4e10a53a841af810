// SPDX-License-Identifier: MIT
// The PC's clock as a waiting program reads it: waits move it on in
// hundredths, the milliseconds left over carry to the next wait, and midnight
// starts a new day at 00:00:00.00.
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/sim/sim_dos.h"
#include "platform/timer.h"
#include "support/pc_fixture.h"

namespace {

struct ClockCase {
  const char* what;
  platform::TimeOfDay start;
  std::vector<std::uint16_t> waits;  ///< milliseconds, one wait each
  platform::TimeOfDay expected;
};

void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.what; }

const ClockCase ClockCases[] = {
    {"a hundredth", {12, 0, 0, 0}, {10}, {12, 0, 0, 1}},
    {"leftover milliseconds carry", {12, 0, 0, 0}, {5, 5, 9}, {12, 0, 0, 1}},
    {"into the next minute and hour", {9, 59, 59, 50}, {600}, {10, 0, 0, 10}},
    {"midnight", {23, 59, 59, 99}, {10}, {0, 0, 0, 0}},
    {"past midnight", {23, 59, 59, 95}, {60000}, {0, 0, 59, 95}},
};

class SimClock : public qot::testing::PcTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(SimClock, WaitsMoveTheTimeOfDayOn) {
  const ClockCase& c = GetParam();
  sim::SetTimeOfDay(c.start);
  for (const std::uint16_t wait : c.waits) platform::WaitMilliseconds(wait);
  const platform::TimeOfDay now = platform::GetTimeOfDay();
  EXPECT_EQ(now.hour, c.expected.hour);
  EXPECT_EQ(now.minute, c.expected.minute);
  EXPECT_EQ(now.second, c.expected.second);
  EXPECT_EQ(now.hundredths, c.expected.hundredths);
}

INSTANTIATE_TEST_SUITE_P(Waits, SimClock, ::testing::ValuesIn(ClockCases));

}  // namespace
