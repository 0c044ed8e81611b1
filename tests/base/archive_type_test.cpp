// Archive types, their extension table and the names built from it.
#include "base/archive_type.h"

#include <gtest/gtest.h>

namespace vorn::base {
namespace {

// Each code pairs with a four-character extension; the out-of-range codes 11 and -1 give four
// blanks, and code 0 gives a dot followed by three blanks.
TEST(ArchiveTypes, ExtensionTable) {
  const struct {
    int code;
    const char* extension;
  } cases[] = {{0, ".   "}, {1, ".ARC"},  {2, ".ARJ"},  {7, ".MD "},
               {9, ".ZIP"}, {10, ".ZOO"}, {11, "    "}, {-1, "    "}};
  for (const auto& c : cases) {
    EXPECT_EQ(ArchiveExtension(c.code), c.extension) << c.code;
    // Only codes strictly between 0 and kArchiveTypeCount are looked up in reverse, so the blank
    // entries of 0, 11 and -1 stay out of the round trip.
    if (c.code > 0 && c.code < kArchiveTypeCount) {
      EXPECT_EQ(ArchiveCode(ArchiveTypeOfExtension(c.extension)), c.code);
    }
  }
  // Lookup by extension accepts lower case and an optional leading dot; unknown or empty text
  // gives kNone.
  EXPECT_EQ(ArchiveTypeOfExtension("zip"), ArchiveType::kZip);
  EXPECT_EQ(ArchiveTypeOfExtension(".md"), ArchiveType::kMd);
  EXPECT_EQ(ArchiveTypeOfExtension("TXT"), ArchiveType::kNone);
  EXPECT_EQ(ArchiveTypeOfExtension(""), ArchiveType::kNone);
  // The name is built without the blank padding: ".MD " gives "NOTES.MD", and code 0 leaves only
  // the dot.
  EXPECT_EQ(ArchiveFileName("DOCS", ArchiveCode(ArchiveType::kZip)), "DOCS.ZIP");
  EXPECT_EQ(ArchiveFileName("NOTES", ArchiveCode(ArchiveType::kMd)), "NOTES.MD");
  EXPECT_EQ(ArchiveFileName("NONE", 0), "NONE.");
}

// Only a final extension that exactly matches a known one counts, in any letter case; a bare name,
// a longer extension, a trailing blank or a slash after the dot each give kNone.
TEST(ArchiveTypes, TypeOfAFileNameIgnoresCase) {
  const struct {
    const char* name;
    ArchiveType type;
  } cases[] = {
      {"A.ARC", ArchiveType::kArc},  {"a.arj", ArchiveType::kArj}, {"X.Dwc", ArchiveType::kDwc},
      {"L.LBR", ArchiveType::kLbr},  {"h.lzh", ArchiveType::kLzh}, {"S.LZS", ArchiveType::kLzs},
      {"M.md", ArchiveType::kMd},    {"P.PAK", ArchiveType::kPak}, {"Z.zIp", ArchiveType::kZip},
      {"O.ZOO", ArchiveType::kZoo},  {"ZIP", ArchiveType::kNone},  {"A.ZIPX", ArchiveType::kNone},
      {"A.TXT", ArchiveType::kNone}, {"A.", ArchiveType::kNone},   {"A.ZIP ", ArchiveType::kNone},
      {"DIR.ZIP/A", ArchiveType::kNone},
  };
  for (const auto& c : cases) EXPECT_EQ(ArchiveTypeOf(c.name), c.type) << c.name;
}

}  // namespace
}  // namespace vorn::base
