// The data-file search path: the order the directories are tried in, and the
// DOS file services finding a bare name along it and keeping the first match.
#include <stdlib.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host_system_files_fixture.h"
#include "platform/dos_files.h"
#include "platform/host/dos_search_path.h"

namespace {

struct SearchCase {
  const char* what;
  const char* searchPath;
  std::set<std::string> holding;  // directories that hold the name; "" is the current one
  std::optional<std::string> expected;
};

TEST(DataSearchPath, TheFirstDirectoryHoldingTheNameWins) {
  const std::vector<SearchCase> cases = {
      {"current directory first", "a:b", {"", "a/", "b/", "inst/"}, ""},
      {"first QOTPATH directory", "a:b", {"a/", "b/", "inst/"}, "a/"},
      {"second QOTPATH directory", "a:b", {"b/", "inst/"}, "b/"},
      {"installed directory last", "a:b", {"inst/"}, "inst/"},
      {"no QOTPATH", "", {"inst/"}, "inst/"},
      {"empty entries add nothing", "::a::", {"a/"}, "a/"},
      {"an empty entry is not the root", ":/x", {"/", "/x/"}, "/x/"},
      {"only separators", ":", {"inst/"}, "inst/"},
      {"a trailing slash is kept single", "a/:b//", {"b//"}, "b//"},
      {"absolute directories", "/q/one:/q/two", {"/q/two/"}, "/q/two/"},
      {"nowhere", "a:b", {"c/", "a"}, std::nullopt},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto found = host::FirstDirectoryHolding(
        host::SearchDirectories(c.searchPath, "inst"),
        [&](const std::string& directory) { return c.holding.contains(directory); });
    EXPECT_EQ(found, c.expected);
  }
}

TEST(DataSearchPath, DirectoriesInOrderWithTheInstalledOneLast) {
  EXPECT_EQ(host::SearchDirectories("/x:rel/y:", "/usr/share/qotview"),
            (std::vector<std::string>{"/x/", "rel/y/", "/usr/share/qotview/"}));
  EXPECT_EQ(host::SearchDirectories("", ""), std::vector<std::string>{});
}

class SearchPathFilesTest : public TempDirectoryTest {
 protected:
  // Reads the whole file `name` through the DOS file services.
  std::optional<std::string> ReadAll(std::string_view name) {
    platform::FileHandle handle = 0;
    if (platform::OpenFile(name, platform::OpenMode::ReadOnly, handle) != 0) return std::nullopt;
    std::string content;
    char buffer[64];
    std::uint16_t got = 0;
    do {
      EXPECT_EQ(platform::ReadFile(handle, buffer, sizeof buffer, got), 0);
      content.append(buffer, got);
    } while (got > 0);
    EXPECT_EQ(platform::CloseFile(handle), 0);
    return content;
  }
  void SetSearchPath(const std::string& path) { ::setenv("QOTPATH", path.c_str(), 1); }
};

struct FilesCase {
  const char* what;
  std::string searchPath;  // below the test's directory
  const char* asked;
  bool exists;
  std::optional<std::string> content;  // what the open reads; nothing when it fails
};

TEST_F(SearchPathFilesTest, ABareNameIsFoundAlongQotpath) {
  MakeDirectory("work");
  MakeFile("one/Famous.QOT", "one");
  MakeFile("two/famous.qot", "two");
  MakeFile("two/other.qot", "other");
  MakeFile("work/local.qot", "local");
  MakeFile("two/local.qot", "far");
  MakeFile("two/sub/deep.qot", "deep");
  std::filesystem::current_path(root_ / "work");
  const std::string one = (root_ / "one").string(), two = (root_ / "two").string();
  const std::vector<FilesCase> cases = {
      {"current directory", one + ":" + two, "local.qot", true, "local"},
      {"first directory, case ignored", one + ":" + two, "famous.qot", true, "one"},
      {"second directory", one + ":" + two, "OTHER.QOT", true, "other"},
      {"empty entries", ":" + two + "::", "famous.qot", true, "two"},
      {"relative entries", "../two", "other.qot", true, "other"},
      {"wildcards: found, never opened", two, "oth*.qot", true, std::nullopt},
      {"nowhere", one + ":" + two, "missing.qot", false, std::nullopt},
      {"no QOTPATH", "", "famous.qot", false, std::nullopt},
      {"a directory part is not searched", two, "sub\\deep.qot", false, std::nullopt},
  };
  for (const FilesCase& c : cases) {
    SCOPED_TRACE(c.what);
    host::ForgetLocatedNames();
    SetSearchPath(c.searchPath);
    EXPECT_EQ(platform::FindFirst(c.asked, platform::AnyEntryAttribute), c.exists);
    EXPECT_EQ(ReadAll(c.asked), c.content);
  }
}

TEST_F(SearchPathFilesTest, TheFirstMatchIsTheFileTheRunKeeps) {
  MakeDirectory("work");
  MakeDirectory("one/dir.qot");  // a directory matches the existence test
  MakeFile("two/dir.qot", "two");
  MakeFile("two/late.qot", "two");
  std::filesystem::current_path(root_ / "work");
  SetSearchPath((root_ / "one").string() + ":" + (root_ / "two").string());

  // The directory in the first one is what the run gets, not the later file.
  ASSERT_TRUE(platform::FindFirst("dir.qot", platform::AnyEntryAttribute));
  platform::FileHandle handle = 0;
  EXPECT_EQ(platform::OpenFile("dir.qot", platform::OpenMode::ReadOnly, handle), 5);

  // A file of the name appearing in the current directory after the
  // existence test does not change which file is read.
  ASSERT_TRUE(platform::FindFirst("late.qot", platform::AnyEntryAttribute));
  MakeFile("work/late.qot", "local");
  EXPECT_EQ(ReadAll("late.qot"), "two");
  EXPECT_EQ(ReadAll("late.qot"), "two");
  // A new existence test starts over.
  ASSERT_TRUE(platform::FindFirst("late.qot", platform::AnyEntryAttribute));
  EXPECT_EQ(ReadAll("late.qot"), "local");
}

TEST(DataSearchPath, TheInstalledDirectoryIsAnAbsolutePath) {
  EXPECT_TRUE(host::InstalledDataDirectory().starts_with("/"));
  EXPECT_TRUE(host::InstalledDataDirectory().ends_with("/qotview"));
}

}  // namespace
