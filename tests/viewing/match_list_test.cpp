// Word splitting, mask entries and wild-card matching.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewing/match_list.h"

namespace vorn::viewing {
namespace {

using Words = std::vector<std::string>;

// A run of delimiters, even at the start or end, counts as one break, so no empty words come out.
// The mask set splits at spaces ("MY DISK" gives two words), while the string set keeps them ("old
// disk" stays whole).
TEST(SplitWords, RunsOfDelimitersSeparateWords) {
  EXPECT_EQ(SplitWords("GAMES,UTIL", kMaskDelimiters), (Words{"GAMES", "UTIL"}));
  EXPECT_EQ(SplitWords(" ;A*  *.BAT,,;X ", kMaskDelimiters), (Words{"A*", "*.BAT", "X"}));
  EXPECT_EQ(SplitWords("old disk;copy", kStringDelimiters), (Words{"old disk", "copy"}));
  EXPECT_EQ(SplitWords("MY DISK", kMaskDelimiters), (Words{"MY", "DISK"}));
  // Text made only of delimiters gives no words at all.
  EXPECT_TRUE(SplitWords(" ,; ", kMaskDelimiters).empty());
}

TEST(MatchList, MaskWordsBecomeEntries) {
  const struct {
    const char* word;
    MatchEntry entry;
  } cases[] = {
      {"*.*", {"????????", "???", true, true}},
      {"A*.TXT", {"A???????", "TXT", true, false}},
      {"README", {"README", "???"}},
      {"*.", {"????????", "", true, false}},
      {"a*b.t*x", {"A???????", "T??", true, true}},
      {"C:\\DOCS\\read?.me", {"READ?", "ME"}},
      {".BAT", {"????????", "BAT"}},
      {"SHAREWARE", {"SHAREWARE", "???"}},
      {"LONGFILENAME.TEXT", {"LONGFILENAME", "TEXT"}},
      {"SHAREWARE*", {"SHAREWARE", "???", true, false}},
  };
  // A fresh list for each word, so exactly one entry is compared.
  for (const auto& c : cases) {
    MatchList list;
    ASSERT_TRUE(list.AddMask(c.word));
    ASSERT_EQ(list.entries().size(), 1u);
    EXPECT_EQ(list.entries()[0], c.entry) << c.word;
  }
}

// A mask with no dot matches any extension ("README" passes "README.TXT"), while "*." passes only
// dotless names. Names longer than 8.3 are compared whole, never cut, so "SHAREWAR" does not pass
// "SHAREWARE".
TEST(MatchList, NamesMatchAsTheViewerShowsThem) {
  const struct {
    const char* mask;
    const char* text;
    bool matches;
  } cases[] = {
      {"A*", "ABC.DOC", true},     {"A*", "A", true},           {"A*", "BA.DOC", false},
      {"*.BAT", "AUTOEXEC.BAT", true}, {"*.BAT", "X.BA", false}, {"*.BAT", "BAT", false},
      {"*.", "README", true},      {"*.", "README.TXT", false}, {"README", "README.TXT", true},
      {"README", "README", true},  {"README", "READ", false},    {"README", "READMEX", false},
      {"r?ad*.t*", "read.me", false}, {"r?ad*.t*", "ROAD.TXT", true},
      {"*.*", "ANY.THI", true},    {"*.*", "NODOT", true},
      // Volume names, categories and members' names longer than 8.3.
      {"*.*", "ANY.THING", true},  {"*.*", "SHAREWARE", true},  {"A*", "ABCDEFGHIJ", true},
      {"SHAREWARE", "SHAREWARE", true}, {"SHAREWARE", "SHAREWAR", false},
      {"SHAREWARE", "SHAREWAREX", false}, {"SHAREWAR", "SHAREWARE", false},
      {"*.BAT", "X.BATCH", false}, {"SHARE?ARE", "shareware", true},
      {"SHARE*", "SHARE3", true},  {"SHARE*", "SHAREWARE", true},
      {"ABCDEFGHIJKL", "ABCDEFGHIJKL", true}, {"OFF-ALIAS", "off-alias", true},
      {"DISK.2024", "DISK.2024", true}, {"DISK.*", "DISK.2024", true}, {"*.", "DISK.2024", false},
  };
  for (const auto& c : cases) {
    MatchList list;
    ASSERT_TRUE(list.AddMask(c.mask));
    EXPECT_EQ(list.Match(c.text), c.matches) << c.mask << " / " << c.text;
  }
}

// With no entries every name passes; with several, a name passes if any one entry matches it, with
// case folded.
TEST(MatchList, AnEmptyListMatchesEverythingAndAnyEntryMay) {
  MatchList list;
  EXPECT_TRUE(list.Match("WHATEVER.XYZ"));
  list.AddMask("GAMES");
  list.AddMask("UTIL");
  EXPECT_TRUE(list.Match("util"));
  EXPECT_TRUE(list.Match("GAMES"));
  EXPECT_FALSE(list.Match("DOCS"));
}

// Passing true turns off case folding, so letters must match exactly as written, while the default
// list folds both sides.
TEST(MatchList, ExactCaseComparesLettersAsTheyStand) {
  MatchList exact(true);
  exact.AddMask("read*.*");
  EXPECT_TRUE(exact.Match("readme.txt"));
  EXPECT_FALSE(exact.Match("README.TXT"));
  MatchList folded;
  folded.AddMask("read*.*");
  EXPECT_TRUE(folded.Match("README.TXT"));
  EXPECT_TRUE(folded.Match("readme.txt"));
}

}  // namespace
}  // namespace vorn::viewing
