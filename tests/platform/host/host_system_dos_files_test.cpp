// SPDX-License-Identifier: MIT
// DOS file services on a real directory: names found with case ignored,
// wildcards, attributes, refusals of anything but a regular file, handles.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host_system_files_fixture.h"
#include "platform/dos_files.h"

namespace {

using platform::DosError;
using platform::FileHandle;
using platform::OpenMode;
using platform::SeekOrigin;

// Each test starts in a new, empty temporary directory that is also the current one, so the
// relative names passed to the DOS services reach only entries the test made. Entries are created
// through the fixture with an exact spelling on disk, and the platform calls then ask for them in
// another case.
class DosFilesTest : public TempDirectoryTest {
 protected:
  // Opens, reads everything, closes; gives the error of the open.
  DosError OpenAndRead(std::string_view name, OpenMode mode, std::string& content) {
    FileHandle handle = 0;
    const DosError error = platform::OpenFile(name, mode, handle);
    // A refused open returns before any read or close and leaves content untouched, so callers
    // look at content only when the error is 0.
    if (error != 0) return error;
    char buffer[64];
    std::uint16_t got = 0;
    // Cleared so that a string reused for several files holds only the last one.
    content.clear();
    // End of file is a read that succeeds with a count of 0: the 6 bytes of "nested" fit the
    // 64-byte buffer, and a further read giving 0 ends the loop.
    do {
      EXPECT_EQ(platform::ReadFile(handle, buffer, sizeof buffer, got), 0);
      content.append(buffer, got);
    } while (got > 0);
    // An unclosed handle would stay taken, and the test that counts 15 free handles would come up
    // short when run in the same process.
    EXPECT_EQ(platform::CloseFile(handle), 0);
    return 0;
  }
};

struct OpenCase {
  const char* asked;
  DosError error;
  const char* content;  // of the file opened
};

TEST_F(DosFilesTest, OpenFindsNamesWithCaseIgnoredInTheNamedDirectory) {
  MakeFile("FAMOUS.QOT", "upper");
  MakeFile("Data/Sub/quotes.qot", "nested");
  MakeFile("plain.txt", "plain");
  // Both spellings must exist side by side, which needs a case-sensitive file system. Asking for
  // "twin" matches neither exactly, so byte order decides: W (57h) sorts before w (77h).
  MakeFile("Twin", "exact");
  MakeFile("TWIN", "other");
  const std::vector<OpenCase> cases = {
      {"famous.qot", 0, "upper"},
      {"Famous.Qot", 0, "upper"},
      {"data\\sub\\QUOTES.QOT", 0, "nested"},
      {"DATA/SUB/Quotes.qot", 0, "nested"},
      {"./data\\Sub/quotes.QOT", 0, "nested"},
      {"Twin", 0, "exact"},  // the exact spelling wins over another case
      {"twin", 0, "other"},  // else the first in byte order: TWIN < Twin
      {"missing.qot", 2, ""},
      {"famous.qo", 2, ""},
      {"nodir\\famous.qot", 3, ""},
      {"plain.txt\\famous.qot", 3, ""},  // a file is no directory
      {"data\\", 3, ""},
      {"f?mous.qot", 2, ""},  // no wildcards in an open
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.asked);
    std::string content;
    EXPECT_EQ(OpenAndRead(c.asked, OpenMode::ReadOnly, content), c.error);
    if (c.error == 0) {
      EXPECT_EQ(content, c.content);
    }
  }
  std::string content;  // DOS reads a name up to its NUL
  // The length is given because a view built from the pointer alone would stop at the NUL and the
  // tail would never be passed: 10 bytes of name, the NUL and 7 bytes of "garbage" make 18.
  EXPECT_EQ(OpenAndRead(std::string_view("famous.qot\0garbage", 18), OpenMode::ReadOnly, content),
            0);
  EXPECT_EQ(content, "upper");
}

TEST_F(DosFilesTest, AnAbsolutePathIsFollowed) {
  MakeFile("Abs.qot", "absolute");
  std::string content;
  EXPECT_EQ(OpenAndRead((root_ / "ABS.QOT").string(), OpenMode::ReadOnly, content), 0);
  EXPECT_EQ(content, "absolute");
}

struct FindCase {
  const char* pattern;
  // Search attributes as DOS defines them: 02h admits hidden entries, 10h directories, and 00h
  // finds plain files only.
  std::uint8_t attributes;
  bool found;
};

TEST_F(DosFilesTest, FindFirstMatchesWildcardsCaseAndAttributes) {
  MakeFile("FAMOUS.QOT");
  MakeFile("readme");
  // The leading dot is what makes this entry hidden to a search without 02h.
  MakeFile(".secret");
  MakeFile("Deep/Inner.txt");
  MakeDirectory("Folder.qot");
  const std::vector<FindCase> cases = {
      {"famous.qot", 0x3F, true},
      {"FAMOUS.QOT", 0x00, true},
      {"f*.qot", 0x3F, true},
      {"*.QOT", 0x00, true},
      {"fam?us.qot", 0x3F, true},
      {"fam?.qot", 0x3F, false},  // ? is exactly one character
      {"famous.qo?", 0x3F, true},
      {"*", 0x3F, true},
      {"readme.*", 0x00, true},  // "*.*" style: no extension matches too
      {"*.*", 0x00, true},
      {"folder.qot", 0x3F, true},   // 3Fh finds directories
      {"folder.qot", 0x00, false},  // a plain search does not
      {"folder.qot", 0x10, true},
      {".secret", 0x00, false},  // hidden
      {".secret", 0x02, true},
      {"deep\\inner.TXT", 0x00, true},
      {"DEEP/*.txt", 0x00, true},
      {"nodir\\*", 0x3F, false},
      {"missing.qot", 0x3F, false},
      {"deep\\", 0x3F, false},
      {"", 0x3F, false},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " attr " + std::to_string(c.attributes));
    // Only whether something matches is checked, not which entry, so "*" passes with any of the
    // files above.
    EXPECT_EQ(platform::FindFirst(c.pattern, c.attributes), c.found);
  }
}

TEST_F(DosFilesTest, OnlyARegularFileOpensAndNothingBlocks) {
  MakeDirectory("Dir.qot");
  ASSERT_EQ(::mkfifo((root_ / "pipe.qot").c_str(), 0644), 0);
  // A blocking open of the FIFO would never return: the alarm fails the test.
  ::alarm(10);
  // Opening a FIFO for reading waits for a writer, so error 5 has to come without such a wait. The
  // alarm is cancelled after the loop, since a pending one would kill a later test in the same
  // process.
  for (OpenMode mode : {OpenMode::ReadOnly, OpenMode::ReadWrite}) {
    FileHandle handle = 0;
    EXPECT_EQ(platform::OpenFile("dir.qot", mode, handle), 5);
    EXPECT_EQ(platform::OpenFile("PIPE.QOT", mode, handle), 5);
    // The null device would open in either mode, so the refusal can only come from its not being a
    // regular file.
    EXPECT_EQ(platform::OpenFile("/dev/null", mode, handle), 5);
  }
  ::alarm(0);
  EXPECT_TRUE(platform::FindFirst("pipe.qot", 0x3F));
  EXPECT_FALSE(platform::FindFirst("pipe.qot", 0x00));  // not a plain file
}

TEST_F(DosFilesTest, AReadOnlyFileOpensForReadingOnly) {
  MakeFile("locked.qot", "kept");
  ASSERT_EQ(::chmod((root_ / "locked.qot").c_str(), 0444), 0);
  std::string content;
  EXPECT_EQ(OpenAndRead("LOCKED.QOT", OpenMode::ReadOnly, content), 0);
  EXPECT_EQ(content, "kept");
  // Refused for every user, root included, as DOS refuses a read-only file.
  EXPECT_EQ(OpenAndRead("locked.qot", OpenMode::ReadWrite, content), 5);
  // The open is refused before OpenAndRead reaches its read, which a write-only handle could not
  // serve.
  EXPECT_EQ(OpenAndRead("locked.qot", OpenMode::WriteOnly, content), 5);
  MakeFile("open.qot", "free");
  // The counterpart with write permission: it shows that ReadWrite works as such and that the 5
  // above comes from the file's mode.
  EXPECT_EQ(OpenAndRead("open.qot", OpenMode::ReadWrite, content), 0);
}

TEST_F(DosFilesTest, SeeksGiveTheSizeAndReadsStopAtTheEnd) {
  MakeFile("sized.qot", "0123456789");
  FileHandle handle = 0;
  ASSERT_EQ(platform::OpenFile("sized.qot", OpenMode::ReadOnly, handle), 0);
  // Starts at a value no seek here yields, so the 0 expected next must have been written by the
  // call.
  std::uint32_t position = 99;
  EXPECT_EQ(platform::SeekFile(handle, SeekOrigin::Current, 0, position), 0);
  EXPECT_EQ(position, 0u);
  EXPECT_EQ(platform::SeekFile(handle, SeekOrigin::End, 0, position), 0);
  EXPECT_EQ(position, 10u);
  // From offset 6 of 10 only 4 bytes remain. Asking for 8 gives those 4 without an error, and the
  // next read gives 0 bytes, also without an error.
  EXPECT_EQ(platform::SeekFile(handle, SeekOrigin::Start, 6, position), 0);
  char buffer[8] = {};
  std::uint16_t got = 0;
  EXPECT_EQ(platform::ReadFile(handle, buffer, 8, got), 0);
  EXPECT_EQ(std::string(buffer, got), "6789");
  EXPECT_EQ(platform::ReadFile(handle, buffer, 8, got), 0);
  EXPECT_EQ(got, 0);
  EXPECT_NE(platform::SeekFile(handle, SeekOrigin::Start, -1, position), 0);
  EXPECT_EQ(platform::CloseFile(handle), 0);
}

TEST_F(DosFilesTest, HandlesRunOutAndUnknownHandlesAreRefused) {
  MakeFile("many.qot");
  std::vector<FileHandle> handles;
  FileHandle handle = 0;
  while (platform::OpenFile("many.qot", OpenMode::ReadOnly, handle) == 0) {
    handles.push_back(handle);
    // Stops the loop if the handle table never fills.
    ASSERT_LE(handles.size(), 64u);
  }
  EXPECT_EQ(platform::OpenFile("many.qot", OpenMode::ReadOnly, handle), 4);
  // Fifteen is the size of the range 5 to 19, the handles TerminalPcFiles closes between its
  // cases.
  EXPECT_EQ(handles.size(), 15u);
  for (FileHandle h : handles) EXPECT_EQ(platform::CloseFile(h), 0);
  EXPECT_EQ(platform::CloseFile(handles.front()), 6);  // already closed
  std::uint16_t got = 0;
  std::uint32_t position = 0;
  char byte = 0;
  // Handles 0 and 200 lie outside that range and get the same error 6 as a handle already closed.
  EXPECT_EQ(platform::ReadFile(0, &byte, 1, got), 6);
  EXPECT_EQ(platform::SeekFile(200, SeekOrigin::End, 0, position), 6);
}

}  // namespace
