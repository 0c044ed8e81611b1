/*
 * Checks the ASCII text helpers: upper-casing changes only a to z, trimming removes only the given
 * blanks, padding never shortens, and WithExtension replaces or appends the extension of the last
 * path component.
 */
#include "base/text.h"

#include <gtest/gtest.h>

namespace vorn::base {
namespace {

TEST(Text, UpperCaseTouchesOnlyAsciiLetters) {
  EXPECT_EQ(AsciiUpper("readme.txt 1-z@[`{"), "README.TXT 1-Z@[`{");
  EXPECT_EQ(AsciiUpper("\x81\xE9\xA4"), "\x81\xE9\xA4");
  EXPECT_EQ(AsciiUpper('q'), 'Q');
}

TEST(Text, TrimAndPad) {
  EXPECT_EQ(TrimBlanks("  A B  "), "A B");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimRightBlanks("  A  "), "  A");
  EXPECT_EQ(Trim("\t x=y \t", " \t"), "x=y");
  EXPECT_EQ(PadRight("AB", 4), "AB  ");
  EXPECT_EQ(PadRight("ABCDE", 4), "ABCDE");
}

TEST(Text, ExtensionOfTheLastComponentIsReplaced) {
  EXPECT_EQ(WithExtension("CATALOG.DAT", "SAV"), "CATALOG.SAV");
  EXPECT_EQ(WithExtension("CATALOG", "MSG"), "CATALOG.MSG");
  // A dot in a folder name is ignored; only the part after the last slash is given the extension.
  EXPECT_EQ(WithExtension("DIR.X/CATALOG", "DAV"), "DIR.X/CATALOG.DAV");
  EXPECT_EQ(WithExtension("/tmp/a.b/C.D", "E"), "/tmp/a.b/C.E");
}

}  // namespace
}  // namespace vorn::base
