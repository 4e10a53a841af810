// SPDX-License-Identifier: MIT
// The simulated DOS file services that the viewer's tests stand on.
#include "platform/dos_files.h"

#include <gtest/gtest.h>

#include <string>

#include "viewer/viewer_fixture.h"

namespace {

using platform::AnyEntryAttribute;
using platform::OpenMode;

// Drives the file services through the platform calls after planting entries and faults through
// the simulator. Searches answer found or not found; opens, seeks, reads and closes answer 0 or an
// error code, with handles and byte counts returned through reference arguments.
class SimDosFiles : public viewer_test::SimTest {};

TEST_F(SimDosFiles, FindFirstHonoursWildcardsCaseAndAttributes) {
  sim::AddFile("Famous.QOT", "x");
  sim::AddFile("HIDDEN.QOT", "x", sim::HiddenAttribute);
  sim::AddDirectory("SUBDIR");
  sim::AddVolumeLabel("DISK1");
  const struct {
    const char* pattern;
    std::uint8_t attributes;
    bool found;
  } cases[] = {
      {"famous.qot", 0, true},
      {"FAMOUS.QOT", 0, true},
      {"f?mous.qot", 0, true},
      {"*.qot", 0, true},
      {"fam*", 0, false},
      {"f?mous", 0, false},
      {"fam*.*", 0, true},
      {"*x.qot", 0, true},
      {"famous?.qot", 0, true},
      {"f?mous.q??", 0, true},
      {"famous.q", 0, false},
      {"famous??x.qot", 0, true},
      {"*", 0, false},
      {"*", AnyEntryAttribute, true},
      {"?????.qot", 0, false},
      {"hidden.qot", 0, false},
      {"hidden.qot", sim::HiddenAttribute, true},
      {"hidden.qot", AnyEntryAttribute, true},
      {"subdir", 0, false},
      {"subdir", AnyEntryAttribute, true},
      {"disk1", 0, false},
      {"disk1", AnyEntryAttribute, true},
      {"\\famous.qot", 0, true},
      {"C:\\FAMOUS.QOT", 0, true},
      {"nodir\\famous.qot", 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::FindFirst(c.pattern, c.attributes), c.found) << c.pattern;
}

TEST_F(SimDosFiles, OpenRefusesDirectoriesWildcardsAndWritesToReadOnlyFiles) {
  sim::AddFile("RO.QOT", "x", sim::ReadOnlyAttribute);
  sim::AddDirectory("D.QOT");
  platform::FileHandle h = 0;
  EXPECT_EQ(platform::OpenFile("ro.qot", OpenMode::ReadWrite, h), 5);
  EXPECT_EQ(platform::OpenFile("d.qot", OpenMode::ReadOnly, h), 5);
  // Opening doesn't expand wildcards: this is error 2 although two entries fit the pattern. A
  // missing directory gives 3 instead.
  EXPECT_EQ(platform::OpenFile("*.qot", OpenMode::ReadOnly, h), 2);
  EXPECT_EQ(platform::OpenFile("none.qot", OpenMode::ReadOnly, h), 2);
  EXPECT_EQ(platform::OpenFile("nodir\\ro.qot", OpenMode::ReadOnly, h), 3);
  EXPECT_EQ(platform::OpenFile("ro.qot", OpenMode::ReadOnly, h), 0);
  // A count of one also shows that the refused opens above left no handle behind.
  EXPECT_EQ(sim::OpenHandleCount(), 1);
  EXPECT_EQ(platform::CloseFile(h), 0);
  EXPECT_EQ(platform::CloseFile(h), 6);
}

TEST_F(SimDosFiles, ReadsSeeksAndTakesInjectedFailures) {
  sim::AddFile("F.TXT", "abcdef");
  platform::FileHandle h = 0;
  ASSERT_EQ(platform::OpenFile("f.txt", OpenMode::ReadOnly, h), 0);
  std::uint32_t position = 0;
  EXPECT_EQ(platform::SeekFile(h, platform::SeekOrigin::End, 0, position), 0);
  EXPECT_EQ(position, 6u);
  EXPECT_EQ(platform::SeekFile(h, platform::SeekOrigin::Start, 2, position), 0);
  char buffer[8] = {};
  std::uint16_t got = 0;
  // The first read delivers one byte of the three requested, and the position moves by that one,
  // from 2 to 3, so the next read starts at "d".
  sim::ShortenRead(1, 1);
  EXPECT_EQ(platform::ReadFile(h, buffer, 3, got), 0);
  EXPECT_EQ(std::string(buffer, got), "c");
  EXPECT_EQ(platform::ReadFile(h, buffer, 8, got), 0);
  EXPECT_EQ(std::string(buffer, got), "def");
  EXPECT_EQ(platform::ReadFile(h, buffer, 8, got), 0);
  EXPECT_EQ(got, 0);
  // The 4 counts reads from the start of the test: "c", "def" and the empty read at the end of the
  // file come before it.
  sim::FailWithDeviceError(sim::DosFunction::Read, 4, 2);
  EXPECT_EQ(platform::ReadFile(h, buffer, 8, got), 152);
  sim::FailCall(sim::DosFunction::Close, 1, 6);
  EXPECT_EQ(platform::CloseFile(h), 6);
  EXPECT_EQ(sim::OpenHandleCount(), 1) << "a failed close keeps the handle";
  const auto calls = sim::EventsOf(sim::EventKind::DosCall);
  ASSERT_FALSE(calls.empty());
  // 3Eh is the DOS close function; the event also records the error it returned.
  EXPECT_EQ(calls.back().a, 0x3Eu);
  EXPECT_EQ(calls.back().c, 6u);
}

TEST_F(SimDosFiles, RelativeNamesFollowTheCurrentDirectory) {
  sim::AddDirectory("\\A");
  sim::AddFile("\\A\\IN.QOT", "x");
  EXPECT_FALSE(platform::FindFirst("in.qot", 0));
  sim::SetCurrentDirectory("\\a");
  EXPECT_TRUE(platform::FindFirst("IN.QOT", 0));
  EXPECT_TRUE(platform::FindFirst("..\\A\\in.qot", 0));
}

}  // namespace
