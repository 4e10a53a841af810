// SPDX-License-Identifier: MIT
// The quote file search: the directories in order, a NAME as written before
// its DOS form, a directory part looked in alone, and the command line's
// quote file reached through the DOS file services.
#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host_system_files_fixture.h"
#include "platform/dos_files.h"
#include "platform/host/quote_search.h"

namespace {

struct DirectoriesCase {
  const char* what;
  std::map<std::string, std::string> environment;
  const char* installed;
  std::vector<std::string> expected;
  host::SearchScope scope = host::SearchScope::Everywhere;
};

TEST(QuoteSearchDirectories, QotpathThenTheUsersThenTheSystemsThenTheBuiltInOne) {
  const std::string home = "/h/.local/share/qotview/";
  const std::string local = "/usr/local/share/qotview/", share = "/usr/share/qotview/";
  const std::vector<DirectoriesCase> cases = {
      {"the defaults", {{"HOME", "/h"}}, "/inst", {home, local, share, "/inst/"}},
      {"QOTPATH first, relative entries kept, empty ones dropped",
       {{"HOME", "/h"}, {"QOTPATH", "::a:/b/:"}},
       "/inst",
       {"a/", "/b/", home, local, share, "/inst/"}},
      {"an empty entry is not the root", {{"QOTPATH", ":/x"}}, "/inst", {"/x/", local, share, "/inst/"}},
      {"XDG_DATA_HOME replaces ~/.local/share",
       {{"HOME", "/h"}, {"XDG_DATA_HOME", "/x/"}},
       "/inst",
       {"/x/qotview/", local, share, "/inst/"}},
      {"a relative or empty XDG_DATA_HOME is ignored",
       {{"HOME", "/h"}, {"XDG_DATA_HOME", "rel"}},
       "/inst",
       {home, local, share, "/inst/"}},
      {"", {{"HOME", "/h"}, {"XDG_DATA_HOME", ""}}, "/inst", {home, local, share, "/inst/"}},
      {"no HOME, no user directory", {}, "/inst", {local, share, "/inst/"}},
      {"XDG_DATA_DIRS replaces the system's, relative entries ignored",
       {{"XDG_DATA_DIRS", "/d1:rel::/d2/"}},
       "/inst",
       {"/d1/qotview/", "/d2/qotview/", "/inst/"}},
      {"an empty XDG_DATA_DIRS means the defaults", {{"XDG_DATA_DIRS", ""}}, "", {local, share}},
      {"the built-in directory once, where it came first",
       {{"XDG_DATA_DIRS", "/usr/share:/opt"}},
       "/usr/share/qotview",
       {share, "/opt/qotview/"}},
      {"the data directories alone: QOTPATH left out",
       {{"HOME", "/h"}, {"QOTPATH", "/q:/usr/share/qotview"}, {"XDG_DATA_DIRS", "/d"}},
       "/inst",
       {home, "/d/qotview/", "/inst/"},
       host::SearchScope::DataDirectories},
      {"each directory once",
       {{"QOTPATH", "/q:/q/:/usr/share/qotview"}},
       "/q",
       {"/q/", share, local}},
  };
  for (const DirectoriesCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto lookup = [&](const char* variable) -> const char* {
      const auto found = c.environment.find(variable);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(host::SearchDirectories(lookup, c.installed, c.scope), c.expected);
  }
}

TEST(QuoteSearchDirectories, TheTestProgramHasADataDirectoryOfItsOwn) {
  EXPECT_TRUE(host::InstalledDataDirectory().starts_with("/"));
  EXPECT_TRUE(host::InstalledDataDirectory().ends_with("/tests/data/qotview"));
}

class QuoteSearchTest : public TempDirectoryTest {
 protected:
  std::string At(const std::string& relative) { return (root_ / relative).string(); }
};

struct FindCase {
  const char* name;
  std::optional<std::string> expected;  // the path found; "@" stands for the temporary directory
  host::SearchScope scope = host::SearchScope::Everywhere;
};

TEST_F(QuoteSearchTest, FindsANameAsWrittenThenItsDosForm) {
  MakeFile("work/local.qot");
  MakeFile("work/Case.qot");
  MakeFile("work/case.qot");
  MakeFile("work/WISDOM-O.QOT");
  MakeFile("work/my.quotes.qot");
  MakeFile("work/backup.qot~");
  MakeFile("work/sub/deep.qot");
  MakeFile("work/dir with spaces/spaced.QOT");
  ASSERT_EQ(::symlink("nowhere", At("work/dangling.qot").c_str()), 0);
  MakeFile("one/Famous.QOT");
  MakeDirectory("one/dir.qot");
  MakeFile("two/famous.qot");
  MakeFile("two/other.qot");
  MakeFile("two/wisdom-of-ages.qot");
  MakeFile("two/QUOTATIO.QOT");
  MakeFile("two/FUZZY-MA.QOT");
  MakeFile("two/dangling.qot");
  MakeFile("home/data/qotview/user.qot");
  MakeFile("system/local/qotview/admin.qot");
  MakeFile("system/share/qotview/admin.qot");
  MakeFile("system/share/qotview/pkg.qot");
  MakeFile("work/home.qot");  // planted where the user happens to stand
  MakeFile("one/home.qot");
  MakeFile("system/share/qotview/home.qot");
  std::filesystem::current_path(root_ / "work");
  ::setenv("QOTPATH", (At("one") + ":" + At("two")).c_str(), 1);
  const std::vector<FindCase> cases = {
      {"local", "local.qot"},
      {"LOCAL.QOT", "local.qot"},
      {"famous", "@/one/Famous.QOT"},                  // the first QOTPATH directory, any case
      {"other", "@/two/other.qot"},                    // the second
      {"wisdom-of-ages", "@/two/wisdom-of-ages.qot"},  // as written, before WISDOM-O.QOT here
      {"wisdom-of-the-ages", "WISDOM-O.QOT"},          // its DOS form
      {"case", "case.qot"},  // the exact spelling before Case.qot, first in byte order
      {"CASE", "Case.qot"},  // neither spelled so: the first in byte order
      {"quotations", "@/two/QUOTATIO.QOT"},
      {"fuzzy-matching", "@/two/FUZZY-MA.QOT"},  // z upper-cased in the DOS form
      {"famous.txt", "@/one/Famous.QOT"},  // famous.txt.qot nowhere, then famous.qot
      {"my.quotes", "my.quotes.qot"},
      {"my.quotes.qot", "my.quotes.qot"},
      {"backup", std::nullopt},            // backup.qot~ is no DOS name
      {"dangling", "@/two/dangling.qot"},  // a link to nothing is no file
      {"dir", "@/one/dir.qot"},            // a directory counts: opening it fails later
      {"user", "@/home/data/qotview/user.qot"},
      {"admin", "@/system/local/qotview/admin.qot"},
      {"pkg", "@/system/share/qotview/pkg.qot"},
      {"sub/deep", "sub/deep.qot"},
      {"./sub/../local", "./sub/../local.qot"},
      {"SUB\\Deep.qot", "sub/deep.qot"},
      {"dir with spaces/spaced", "dir with spaces/spaced.QOT"},
      {"@/two/other", "@/two/other.qot"},
      {"../two/famous.qot", "../two/famous.qot"},
      {"sub/other", std::nullopt},  // a directory part: looked in alone
      {"nodir/local", std::nullopt},
      {"../one/famous?", "../one/Famous.QOT"},  // wildcards on the DOS form
      {"../one/*x", "../one/Famous.QOT"},
      {"../one/f*s", "../one/Famous.QOT"},
      {"../one/fam?", std::nullopt},
      {"missing", std::nullopt},
      {"", std::nullopt},
      // The data directories alone: the current directory and QOTPATH are
      // passed over, and a directory part reaches nothing.
      {"local", std::nullopt, host::SearchScope::DataDirectories},
      {"famous", std::nullopt, host::SearchScope::DataDirectories},
      {"admin", "@/system/local/qotview/admin.qot", host::SearchScope::DataDirectories},
      {"user", "@/home/data/qotview/user.qot", host::SearchScope::DataDirectories},
      {"home", "@/system/share/qotview/home.qot", host::SearchScope::DataDirectories},
      {"sub/deep", std::nullopt, host::SearchScope::DataDirectories},
      {"@/two/other", std::nullopt, host::SearchScope::DataDirectories},
  };
  for (const FindCase& c : cases) {
    std::string name = c.name;
    if (name.starts_with('@')) name = root_.string() + name.substr(1);
    std::optional<std::string> expected = c.expected;
    if (expected && expected->starts_with('@')) *expected = root_.string() + expected->substr(1);
    SCOPED_TRACE(name);
    EXPECT_EQ(host::FindQuoteFile(name, c.scope), expected);
  }
}

TEST_F(QuoteSearchTest, QuoteNamesListsWhatABareNameCanFind) {
  MakeFile("work/b.qot");
  MakeFile("work/A.QOT");
  MakeFile("work/notes.txt");
  MakeFile("work/backup.qot~");
  MakeFile("work/.qot");  // no name left without the ending
  MakeFile("work/bell\a.qot");
  MakeDirectory("work/dir.qot");  // any entry counts, as for the search
  ASSERT_EQ(::symlink("nowhere", At("work/dangling.qot").c_str()), 0);
  MakeFile("one/b.qot");  // the same spelling once
  MakeFile("one/B.qot");
  MakeFile("one/with space.qot");
  MakeFile("home/data/qotview/user.qot");
  MakeFile("system/share/qotview/pkg.qot");
  std::filesystem::current_path(root_ / "work");
  ::setenv("QOTPATH", At("one").c_str(), 1);
  EXPECT_EQ(host::QuoteNames(host::SearchScope::Everywhere),
            (std::vector<std::string>{"A", "b", "dir", "B", "with space", "user", "pkg"}));
  EXPECT_EQ(host::QuoteNames(host::SearchScope::DataDirectories),
            (std::vector<std::string>{"user", "pkg"}));
}

struct CommandLineCase {
  const char* name;
  const char* dosName;
  const char* shown;
};

TEST(CommandLineQuoteFile, TheDosNameAndTheNameMessagesGive) {
  const std::vector<CommandLineCase> cases = {
      {"famous", "FAMOUS.QOT", "famous.QOT"},
      {"jazz", "JAZZ.QOT", "jazz.QOT"},
      {"wisdom-of-ages", "WISDOM-O.QOT", "wisdom-of-ages.QOT"},
      {"/usr/share/qotview/Famous.qot", "FAMOUS.QOT", "/usr/share/qotview/Famous.qot"},
      {"dir with spaces/My Quotes.Qot", "MY QUOTE.QOT", "dir with spaces/My Quotes.Qot"},
      {"my.quotes", "MY.QOT", "my.quotes.QOT"},
      {"famous?", "FAMOUS?.QOT", "famous?.QOT"},
      {"*x", "????????.QOT", "*x.QOT"},
      {"dir/", ".QOT", "dir/.QOT"},
      {"caf\xC3\xA9", "CAF\xC3\xA9.QOT", "caf\x82.QOT"},      // é is 82h in code page 437
      {"\x1B[2J\x9B", "\x1B[2J\x9B.QOT", "\x1B[2J\x9B.QOT"},  // the console shows each as a glyph
  };
  for (const CommandLineCase& c : cases) {
    SCOPED_TRACE(c.name);
    host::SetCommandLineQuoteFile(c.name);
    ASSERT_TRUE(host::CommandLineQuoteFile().has_value());
    EXPECT_EQ(host::CommandLineQuoteFile()->name, c.name);
    EXPECT_EQ(host::CommandLineQuoteFile()->dosName, c.dosName);
    EXPECT_EQ(host::CommandLineQuoteFile()->shown, c.shown);
  }
  host::SetCommandLineQuoteFile("");
  EXPECT_EQ(host::CommandLineQuoteFile()->shown, "");
}

class CommandLineFileTest : public TempDirectoryTest {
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
  // Names `name` on the command line; gives its DOS name.
  std::string Name(const std::string& name) {
    host::SetCommandLineQuoteFile(name);
    return host::CommandLineQuoteFile()->dosName;
  }
};

TEST_F(CommandLineFileTest, TheFileTheExistenceTestFindsIsTheOneRead) {
  MakeDirectory("work");
  MakeDirectory("one/dir.qot");  // a directory matches the existence test
  MakeFile("two/dir.qot", "two");
  MakeFile("two/late.qot", "two");
  MakeFile("two/long name of quotes.qot", "long");
  MakeFile("work/FAMOUS.QOT", "famous");
  std::filesystem::current_path(root_ / "work");
  ::setenv("QOTPATH", ((root_ / "one").string() + ":" + (root_ / "two").string()).c_str(), 1);

  // The directory in the first one is what the run gets, not the later file.
  std::string dosName = Name("dir");
  ASSERT_TRUE(platform::FindFirst(dosName, platform::AnyEntryAttribute));
  platform::FileHandle handle = 0;
  EXPECT_EQ(platform::OpenFile(dosName, platform::OpenMode::ReadOnly, handle), 5);

  dosName = Name("long name of quotes");
  ASSERT_TRUE(platform::FindFirst(dosName, platform::AnyEntryAttribute));
  EXPECT_EQ(ReadAll(dosName), "long");
  EXPECT_EQ(ReadAll("long name of quotes.qot"), std::nullopt) << "other names: this directory only";

  // A file of the name appearing in the current directory after the
  // existence test does not change which file is read.
  dosName = Name("late");
  ASSERT_TRUE(platform::FindFirst(dosName, platform::AnyEntryAttribute));
  MakeFile("work/late.qot", "local");
  EXPECT_EQ(ReadAll(dosName), "two");
  EXPECT_EQ(ReadAll(dosName), "two");
  // A new existence test starts over.
  ASSERT_TRUE(platform::FindFirst(dosName, platform::AnyEntryAttribute));
  EXPECT_EQ(ReadAll(dosName), "local");

  // Wildcards pass the existence test and fail the open, as on DOS.
  for (const char* pattern : {"famous?", "*x", "f*"}) {
    SCOPED_TRACE(pattern);
    dosName = Name(pattern);
    EXPECT_TRUE(platform::FindFirst(dosName, platform::AnyEntryAttribute));
    EXPECT_EQ(platform::OpenFile(dosName, platform::OpenMode::ReadOnly, handle), 2);
  }
  dosName = Name("z*");
  EXPECT_FALSE(platform::FindFirst(dosName, platform::AnyEntryAttribute));
}

}  // namespace
