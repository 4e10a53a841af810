// SPDX-License-Identifier: MIT
// What a build accepts but warns about.

#include "build_warnings.h"

#include <gtest/gtest.h>

#include "build_test_support.h"

namespace qotmake {
namespace {

// Feeds the build sources, header values and output names that it accepts, and checks the warning
// each one draws or that it draws none. Every test walks a table in which an empty or null
// expectation means silence. Mistyped keys go through a whole build and are read back from its
// printed messages. Colour and name warnings come straight from the functions that make them, and
// one further build shows that bright background warnings reach the printed output. A failed
// ASSERT leaves its test at once, so the later rows of that table then go unrun.
TEST(HeaderKeyWarning, MistypedKeysAreNamedAndLeftOut) {
  struct Case {
    std::string source;
    std::string warning;  // empty: none
    std::string firstLine;
  };
  const Case cases[] = {
      {"titel: My quotes\n%\nq\n",
       "a.txt:1:1: warning: 'titel:' is not a header key (they are title, footer, frame, text); "
       "the line is left out",
       "q"},
      {"title: T\ncolor: red on black\n%\nq\n", "a.txt:2:1: warning: 'color:' is not a header key",
       "q"},
      {"Title: x\n%\nq\n", "a.txt:1:1: warning: 'Title:' is not a header key", "q"},
      {"background: blue on white\n\nq\n", "a.txt:1:1: warning: 'background:'", "q"},
      // Text that only looks like a key line is no header at all.
      {"Q: Why?\nA: Because.\n", "", "Q: Why?"},
      {"Note: this is a quote\n", "", "Note: this is a quote"},
      // Only the lines a header block could be are looked at.
      {"first\n%\ntitel: late\n", "", "first"},
  };
  for (const Case& c : cases) {
    const BuildRun run = RunBuildOf({c.source});
    const auto warnings = LinesWith(run.messages, ": warning: ");
    if (c.warning.empty()) {
      EXPECT_TRUE(warnings.empty()) << c.source << run.messages;
    } else {
      ASSERT_EQ(warnings.size(), 1u) << c.source << run.messages;
      // A search from the end that may start no later than 0 can match only at the beginning, so
      // the location is checked too while a row may cut the message short.
      EXPECT_EQ(warnings[0].rfind(c.warning, 0), 0u) << warnings[0];
    }
    // The build's own output holds scrambled bytes, so the text is read a second time as a source:
    // the first quote must begin after the line left out, or with the line itself when it was no
    // header.
    StringSource bytes(c.source);
    SourceReader reader(bytes, "a.txt");
    RawQuote quote;
    ASSERT_TRUE(reader.NextQuote(quote));
    EXPECT_EQ(quote.Line(0), c.firstLine);
  }
}

TEST(ColourWarnings, SayWhatTheViewerShows) {
  struct Case {
    const char* frame;
    std::string warning;  // empty: none
  };
  // The expected colours fit one attribute byte, the foreground ORed with the background times 16
  // and cut to 8 bits. 20 on 1 is 14h OR 10h = 14h, red on blue. 14 on 25 is 0Eh OR 90h = 9Eh,
  // whose top bit blinks. 200 on 0 is C8h, so a large foreground alone changes the background to
  // red and sets the blinking.
  const Case cases[] = {
      {"14,1", ""},
      {"15 on 15", ""},
      {"20,1", "frame colours 20 on 1 are not all in 0..15: the viewer shows red on blue"},
      {"7,17", "frame colours 7 on 17 are not all in 0..15: the viewer shows light-grey on blue"},
      {"14,25",
       "frame colours 14 on 25 are not all in 0..15: the viewer shows yellow on blue, blinking (or "
       "on light-blue where the screen shows bright backgrounds instead)"},
      {"200,0", "the viewer shows dark-grey on red, blinking (or on light-red"},
  };
  for (const Case& c : cases) {
    HeaderSettings header;
    // Column 8 is where the value starts after the seven characters of "frame: ", and the warning
    // must point there.
    ApplyHeaderValue(header, "frame", c.frame, SourceLocation{"a.txt", 1, 8});
    const auto warnings = ColourWarnings(header);
    if (c.warning.empty()) {
      EXPECT_TRUE(warnings.empty()) << c.frame;
      continue;
    }
    ASSERT_EQ(warnings.size(), 1u) << c.frame;
    EXPECT_TRUE(Contains(warnings[0].what(), c.warning));
    EXPECT_EQ(warnings[0].Where().ToString(), "a.txt:1:8");
  }
}

TEST(BrightBackgroundWarnings, NameWhatDosAndTheTerminalShow) {
  struct Case {
    const char* frame;
    std::string warning;  // empty: none
  };
  // Backgrounds 8 to 15 set the attribute's blink bit on DOS, which leaves the colour 8 lower:
  // light-cyan 11 shows as cyan 3, white 15 as light-grey 7. A bright foreground is no reason to
  // warn, hence the silent 15 on 7.
  const Case cases[] = {
      {"14,1", ""},
      {"15 on 7", ""},
      {"20,9", ""},  // outside 0..15: ColourWarnings says what the viewer shows
      {"black,light-cyan",
       "frame colours black on light-cyan: the DOS program shows black, blinking, on cyan, where "
       "a terminal shows a steady light-cyan background"},
      {"0 on 15", "shows black, blinking, on light-grey, where a terminal shows a steady white"},
      {"14,8", "shows yellow, blinking, on black, where a terminal shows a steady dark-grey"},
  };
  for (const Case& c : cases) {
    HeaderSettings header;
    ApplyHeaderValue(header, "frame", c.frame, SourceLocation{"a.txt", 1, 8});
    const auto warnings = BrightBackgroundWarnings(header);
    if (c.warning.empty()) {
      EXPECT_TRUE(warnings.empty()) << c.frame;
      continue;
    }
    ASSERT_EQ(warnings.size(), 1u) << c.frame;
    EXPECT_TRUE(Contains(warnings[0].what(), c.warning));
    EXPECT_EQ(warnings[0].Where().ToString(), "a.txt:1:8");
  }
  // The text's pair is looked at too, and a build prints both.
  const BuildRun run = RunBuildOf({"frame: 1 on 12\ntext: white on light-blue\n%\nq\n"});
  EXPECT_EQ(LinesWith(run.messages, "a.txt:1:8: warning: frame colours blue on light-red").size(), 1u)
      << run.messages;
  // "text: " is one character shorter than "frame: ", so its value starts at column 7.
  EXPECT_EQ(LinesWith(run.messages, "a.txt:2:7: warning: text colours white on light-blue").size(),
            1u)
      << run.messages;
}

TEST(OutputNameWarning, NamesTheFileTheViewerLooksFor) {
  struct Case {
    const char* output;
    const char* lookup;  // nullptr: no warning
  };
  // The silent rows show that directories and the letter case of the extension don't matter, and
  // that a base name of exactly eight characters still fits.
  const Case cases[] = {
      {"famous.qot", nullptr},
      {"out/FAMOUS.QOT", nullptr},
      {"12345678.qot", nullptr},
      {"dir.d/a_b-c~1.qot", nullptr},
      // Names the host viewer opens but the DOS program does not: it takes
      // the first word, cut at its first dot and to 8 characters.
      {"My Favourite Quotes.qot",
       "the DOS program cannot open this file by its name: on DOS 'qotview /ZQ My Favourite "
       "Quotes' opens MY.QOT instead"},
      {"dir/favourites.qot", "'qotview /ZQ favourites' opens FAVOURIT.QOT instead"},
      {"v1.2.Qot", "'qotview /ZQ v1.2' opens V1.QOT instead"},
      {"quotes.txt.qot", "'qotview /ZQ quotes.txt' opens QUOTES.QOT instead"},
      {"a*b.qot", "cannot open this file: on DOS 'qotview /ZQ a*b' asks for A*B.QOT, a name DOS "
                  "refuses"},
      {"a+b.qot", "asks for A+B.QOT, a name DOS refuses"},
      {"quotes.txt", "'qotview /ZQ quotes.txt' looks for quotes.txt.qot, then QUOTES.QOT"},
      {"dir/My Quotes", "'qotview /ZQ My Quotes' looks for My Quotes.qot, then MY QUOTE.QOT"},
      {"famous.qot~", "looks for famous.qot~.qot, then FAMOUS.QOT"},
  };
  for (const Case& c : cases) {
    const auto warning = OutputNameWarning(c.output);
    if (c.lookup == nullptr) {
      // The streamed part runs only when the expectation fails, which is just when there is a
      // warning to dereference.
      EXPECT_FALSE(warning) << c.output << ": " << warning->what();
    } else {
      ASSERT_TRUE(warning) << c.output;
      EXPECT_TRUE(Contains(warning->what(), c.lookup));
    }
  }
}

}  // namespace
}  // namespace qotmake
