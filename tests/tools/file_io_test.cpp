// SPDX-License-Identifier: MIT
#include "file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "text/diagnostic.h"
#include "text/message_text.h"

namespace qotmake {
namespace {

namespace fs = std::filesystem;

// Runs WriteOutputFile against real files, links, a fifo and devices, and checks what is left on
// disk. The fixture gives each test a fresh temporary directory, and Path names things inside it.
// A test sets up the target, writes to it, then looks at its bytes, type or permissions, and
// Leftovers must find no temporary file, also after a failed write. Tests that need device nodes
// or other owners skip themselves where the process may not make them.
class WriteOutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qotmake-io.XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so pattern holds the real name only after
    // this call. A fatal failure here keeps the test body from running with an empty dir_, when
    // Path would give names in the working directory.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  // remove_all deletes a symbolic link itself and not what it points to.
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // A file that cannot be opened gives an empty string, the same as an empty file, so compare with
  // text that is not empty.
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // symlink_status looks at the link itself. With status, a link that had been replaced by a
  // regular file would go unnoticed.
  static fs::file_type TypeOf(const std::string& path) { return fs::symlink_status(path).type(); }

  // Temporary files anywhere below the test directory.
  int Leftovers() const {
    int count = 0;
    // The search goes into subdirectories because a link's target, such as sub/real.qot, may lie
    // in another directory than the link.
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
      if (entry.path().filename().string().starts_with(".qotmake-")) ++count;
    return count;
  }

  fs::path dir_;
};

TEST_F(WriteOutputFileTest, ReplacesRegularFilesKeepingTheirPermissions) {
  WriteOutputFile(Path("new.qot"), "fresh");
  EXPECT_EQ(Contents(Path("new.qot")), "fresh");
  // The mask can be read only by setting it, so it is set to 0 and put back at once. A mask of 022
  // makes the expected mode 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(fs::status(Path("new.qot")).permissions(), static_cast<fs::perms>(0666 & ~mask));

  // The old content is longer than the new, so a write over it that did not shorten the file would
  // leave a tail behind.
  std::ofstream(Path("old.qot")) << "a much longer old content";
  fs::permissions(Path("old.qot"), static_cast<fs::perms>(0640));
  WriteOutputFile(Path("old.qot"), "new");
  EXPECT_EQ(Contents(Path("old.qot")), "new");
  EXPECT_EQ(fs::status(Path("old.qot")).permissions(), static_cast<fs::perms>(0640));
  EXPECT_EQ(Leftovers(), 0);
}

TEST_F(WriteOutputFileTest, WritesTheTargetOfASymbolicLinkAndKeepsTheLink) {
  fs::create_directory(Path("sub"));
  std::ofstream(Path("sub/real.qot")) << "old";
  struct Case {
    const char* link;
    std::string target;   // as stored in the link
    const char* written;  // the file that must get the bytes
  } cases[] = {
      {"relative", "sub/real.qot", "sub/real.qot"},
      {"absolute", Path("sub/real.qot"), "sub/real.qot"},
      {"dangling", "sub/missing.qot", "sub/missing.qot"},
      {"chain", "relative", "sub/real.qot"},
      {"sub/up", "../sub/other.qot", "sub/other.qot"},  // relative to the link's directory
  };
  // The order matters: chain goes through the link made in the first pass. The bytes name the
  // link, so sub/real.qot, written by three cases, cannot pass with what an earlier case left
  // there.
  for (const Case& c : cases) {
    fs::create_symlink(c.target, Path(c.link));
    WriteOutputFile(Path(c.link), std::string("via ") + c.link);
    EXPECT_EQ(TypeOf(Path(c.link)), fs::file_type::symlink) << c.link;
    EXPECT_EQ(fs::read_symlink(Path(c.link)), c.target) << c.link;
    EXPECT_EQ(TypeOf(Path(c.written)), fs::file_type::regular) << c.link;
    EXPECT_EQ(Contents(Path(c.written)), std::string("via ") + c.link) << c.link;
  }
  EXPECT_EQ(Leftovers(), 0);
}

TEST_F(WriteOutputFileTest, WritesAFifoInPlace) {
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  // The reading end is open first, so the write neither waits nor blocks.
  const int reader = ::open(Path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  WriteOutputFile(Path("pipe"), "through the pipe");
  char read[64] = {};
  const ssize_t got = ::read(reader, read, sizeof read);
  ::close(reader);
  // A failed read returns -1, which would become a huge length when cast; it is taken as 0 and the
  // comparison fails with an empty string.
  EXPECT_EQ(std::string(read, got > 0 ? static_cast<std::size_t>(got) : 0), "through the pipe");
  // Renaming a temporary file over the path would have left a regular file here.
  EXPECT_EQ(TypeOf(Path("pipe")), fs::file_type::fifo);
  EXPECT_EQ(Leftovers(), 0);
}

TEST_F(WriteOutputFileTest, WritesADeviceInPlaceAndReportsItsErrors) {
  // Private copies of the null and full devices, so nothing of the system's
  // is at stake if the node were replaced.
  if (::mknod(Path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      ::mknod(Path("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    // An ordinary user may not make character devices, so this is a skip and not a failure.
    GTEST_SKIP() << "cannot make device nodes here: " << std::strerror(errno);
  }
  WriteOutputFile(Path("null"), "into nothing");
  EXPECT_EQ(TypeOf(Path("null")), fs::file_type::character);

  fs::create_symlink("full", Path("to-full"));
  for (const char* name : {"full", "to-full"}) {
    try {
      WriteOutputFile(Path(name), "no room");
      ADD_FAILURE() << name << ": a write to a full device succeeded";
    } catch (const Diagnostic& error) {
      EXPECT_NE(std::string(error.what()).find(SystemErrorText(ENOSPC)), std::string::npos)
          << error.what();
      // The error carries the path the caller gave: to-full is reported as to-full, not as the
      // device it leads to.
      EXPECT_EQ(error.Where().file, Path(name));
    }
  }
  EXPECT_EQ(TypeOf(Path("full")), fs::file_type::character);
  EXPECT_EQ(TypeOf(Path("to-full")), fs::file_type::symlink);
  EXPECT_EQ(Leftovers(), 0);
}

TEST_F(WriteOutputFileTest, AFailureLeavesTheOldFileAndNoTemporaryFile) {
  fs::create_directory(Path("dir"));
  std::ofstream(Path("old.qot")) << "old";
  // At 65,536 bytes this goes well past the 1,024 byte limit set below, so that write fails after
  // it has begun.
  const std::string big(64 * 1024, 'x');
  struct Case {
    const char* what;
    std::string path;
    std::function<void()> during;  // run around the write; undone after
    std::function<void()> after;
  } cases[] = {
      {"a directory", Path("dir"), nullptr, nullptr},
      {"a missing directory", Path("nowhere/x.qot"), nullptr, nullptr},
      {"a link to a directory", Path("to-dir"), [&] { fs::create_symlink("dir", Path("to-dir")); },
       nullptr},
      {"a file size limit", Path("old.qot"),
       [] {
         // Only the soft limit is lowered. The hard limit stays unlimited, so the process may
         // raise the soft one again afterwards.
         const rlimit small{1024, RLIM_INFINITY};
         ::setrlimit(RLIMIT_FSIZE, &small);
       },
       [] {
         const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
         ::setrlimit(RLIMIT_FSIZE, &none);
       }},
  };
  for (const Case& c : cases) {
    if (c.during) c.during();
    // EXPECT, not ASSERT: returning here would skip the after step and leave the size limit on for
    // the rest of the process.
    EXPECT_THROW(WriteOutputFile(c.path, big), Diagnostic) << c.what;
    if (c.after) c.after();
    EXPECT_EQ(Leftovers(), 0) << c.what;
    EXPECT_EQ(Contents(Path("old.qot")), "old") << c.what;
    EXPECT_EQ(TypeOf(Path("dir")), fs::file_type::directory) << c.what;
  }
}

// Links in a sticky directory that everyone may write, owned as the case
// says, as another user would plant them; root may give files away, so the
// test needs root.
TEST_F(WriteOutputFileTest, FollowsALinkInASharedStickyDirectoryOnlyAsTheKernelRuleAllows) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give links to other users";
  const uid_t me = ::geteuid();
  // These ids need only differ from root and from each other; chown takes numbers, so no such
  // accounts have to exist.
  constexpr uid_t Other = 65534;
  constexpr uid_t Third = 65533;
  fs::create_directory(Path("private"));
  struct Case {
    const char* what;
    mode_t directoryMode;
    uid_t directoryOwner;
    uid_t linkOwner;
    // False only when the directory is both sticky and writable by everyone and the link belongs
    // neither to the writer nor to the directory's owner. Each true case breaks one part of that
    // condition.
    bool followed;
  } cases[] = {
      {"another user's link in a shared sticky directory", 01777, me, Other, false},
      {"my own link there", 01777, me, me, true},
      {"the directory owner's link", 01777, Other, Other, true},
      {"a third user's link in another user's sticky directory", 01777, Other, Third, false},
      {"another user's link in a directory without the sticky bit", 0777, me, Other, true},
      {"another user's link in a sticky directory others cannot write", 01775, me, Other, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string shared = Path("shared" + std::to_string(++n));
    const std::string target = Path("private/victim" + std::to_string(n));
    std::ofstream(target) << "victim";
    fs::create_directory(shared);
    // The mode is set by chmod because the one given at creation is reduced by the umask and has
    // no sticky bit.
    ASSERT_EQ(::chmod(shared.c_str(), c.directoryMode), 0);
    ASSERT_EQ(::chown(shared.c_str(), c.directoryOwner, 0), 0);
    const std::string link = shared + "/out.qot";
    fs::create_symlink(target, link);
    // lchown changes the link; chown would follow it and change the victim's owner instead. A
    // group of -1 leaves the group as it is.
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, static_cast<gid_t>(-1)), 0);
    if (c.followed) {
      EXPECT_NO_THROW(RefuseForeignOutputLink(link)) << c.what;
      WriteOutputFile(link, "written");
      EXPECT_EQ(Contents(target), "written") << c.what;
    } else {
      try {
        RefuseForeignOutputLink(link);
        ADD_FAILURE() << c.what << ": not refused";
      } catch (const Diagnostic& error) {
        EXPECT_EQ(error.Where().file, link) << c.what;
        EXPECT_NE(std::string(error.what()).find("refusing to follow the symbolic link " + link),
                  std::string::npos)
            << error.what();
      }
      // The write must refuse as well as the separate check, and the victim must keep its bytes.
      EXPECT_THROW(WriteOutputFile(link, "written"), Diagnostic) << c.what;
      EXPECT_EQ(Contents(target), "victim") << c.what;
      // A link met on the way to the output, not at its end, counts as much.
      const std::string via = shared + "/dir";
      fs::create_symlink(Path("private"), via);
      ASSERT_EQ(::lchown(via.c_str(), c.linkOwner, static_cast<gid_t>(-1)), 0);
      EXPECT_THROW(WriteOutputFile(via + "/new.qot", "written"), Diagnostic) << c.what;
      EXPECT_FALSE(fs::exists(Path("private/new.qot"))) << c.what;
    }
    EXPECT_EQ(TypeOf(link), fs::file_type::symlink) << c.what;
  }
  EXPECT_EQ(Leftovers(), 0);
}

TEST_F(WriteOutputFileTest, AReplacedFileKeepsItsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another owner and group";
  struct Case {
    uid_t owner;
    gid_t group;
    // The same path serves all three cases, so each pass sets owner, group and mode anew. Mode
    // 0400 has no write bit, and the file must still be replaced.
    mode_t mode;
  } cases[] = {{0, 65534, 0640}, {65534, 65534, 0604}, {65534, 0, 0400}};
  for (const Case& c : cases) {
    const std::string file = Path("kept.qot");
    std::ofstream(file) << "old";
    ASSERT_EQ(::chown(file.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    WriteOutputFile(file, "new");
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(Contents(file), "new");
    EXPECT_EQ(after.st_uid, c.owner);
    EXPECT_EQ(after.st_gid, c.group);
    // st_mode also holds the file type; 07777 keeps the permission bits with setuid, setgid and
    // sticky.
    EXPECT_EQ(after.st_mode & 07777, c.mode);
  }
  EXPECT_EQ(Leftovers(), 0);
}

}  // namespace
}  // namespace qotmake
