// Every fixture archive against the member list of the archiver that made it
// (unzip -Z, nomarch -l, lhasa l; tools/check_archive_fixtures.py compares
// them), or, for the formats without a packaged archiver, against the members
// its generator wrote.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "archives/archive_test_support.h"

namespace vorn::archives {
namespace {

using testing::LoadFixture;
using testing::ReadBytes;

// One parameter: a fixture file name and the exact lines its listing must give.
struct FixtureCase {
  std::string file;
  std::vector<std::string> lines;
};

// Shows the fixture's name in test names and failure messages.
void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.file; }

// Shared by the plain, commented and self-extracting ZIP fixtures, which must all list the same
// two members.
const std::vector<std::string> kZipPlain = {
    "README.TXT\t22\t22\t1994-03-15\t12:30:44",
    "DATA.TXT\t2390\t190\t2000-12-31\t23:59:58",
};
// The .arc and .pak copies must give identical listings.
const std::vector<std::string> kArcMethods = {
    "DATA.TXT\t2390\t571\t2000-12-31\t23:59:58",
    "LINES.TXT\t492\t134\t1987-06-05\t04:03:02",
    "NOISE.BIN\t300\t300\t1980-01-01\t00:00:00",
    "README.TXT\t22\t22\t1994-03-15\t12:30:44",
};
// Shared by the LZH fixtures with level-0, level-1 and level-2 headers, and by those with junk, a
// stub or padding around the members.
const std::vector<std::string> kLzh = {
    "README.TXT\t22\t22\t1994-03-15\t12:30:44",
    "DATA.TXT\t2390\t178\t2000-12-31\t23:59:58",
    "NESTED.TXT\t22\t22\t2011-06-07\t08:09:10",
};

// Expected lines F01 to F20. Each size is 9 below level 10 and 10 from level 10 on, and the day of
// the month equals the level; level 7 gives "F07.TXT\t9\t9\t1992-03-07\t12:00:00".
std::vector<std::string> DeepPak() {
  std::vector<std::string> lines;
  for (int level = 1; level <= 20; ++level) {
    // 64 bytes hold the longest line, which has a two-digit level, two two-digit sizes and a fixed
    // date and time.
    char line[64];
    std::snprintf(line, sizeof line, "F%02d.TXT\t%d\t%d\t1992-03-%02d\t12:00:00", level,
                  level < 10 ? 9 : 10, level < 10 ? 9 : 10, level);
    lines.push_back(line);
  }
  return lines;
}

class FixtureListing : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(FixtureListing, DeliversExactlyTheMembersTheArchiveHolds) {
  const FixtureCase& c = GetParam();
  testing::Bytes bytes = LoadFixture(c.file);
  // Catches a missing or unreadable fixture, which LoadFixture returns as empty bytes, before its
  // listing is compared.
  ASSERT_FALSE(bytes.empty()) << c.file;
  testing::Listing listing = ReadBytes(bytes, c.file);
  EXPECT_EQ(listing.Lines(), c.lines);
  // A fixture that lists correctly must also raise no notice.
  EXPECT_TRUE(listing.notices.empty());
}

// The third argument names each instance after its fixture file, so a failing archive shows in the
// test name.
INSTANTIATE_TEST_SUITE_P(
    Archives, FixtureListing,
    ::testing::Values(
        FixtureCase{"zip_plain.zip", kZipPlain}, FixtureCase{"zip_comment.zip", kZipPlain},
        FixtureCase{"zip_streamed.zip",
                    {"README.TXT\t22\t24\t1994-03-15\t12:30:44",
                     "DATA.TXT\t2390\t190\t2000-12-31\t23:59:58"}},
        FixtureCase{"zip_sfx_stub.zip", kZipPlain}, FixtureCase{"zip_sfx_adjusted.zip", kZipPlain},
        FixtureCase{"zip_zip64.zip", {"README.TXT\t22\t22\t1994-03-15\t12:30:44"}},
        FixtureCase{"zip_nested_streamed.zip",
                    {"INNER.ZIP\t422\t422\t1999-01-02\t03:04:06",
                     "README.TXT\t22\t22\t1994-03-15\t12:30:44"}},
        FixtureCase{"zip_dirs.zip",
                    {"\t0\t0\t2011-06-07\t08:09:10", "PROGRAM.C\t29\t29\t2011-06-07\t08:09:10",
                     "\t0\t0\t2011-06-07\t08:09:10"}},
        FixtureCase{
            "zip_long_names.zip",
            {"a_rather_lon\t22\t22\t1994-03-15\t12:30:44", "DEEP.TXT\t5\t5\t2011-06-07\t08:09:10"}},
        FixtureCase{"zip_empty.zip", {}}, FixtureCase{"arc_methods.arc", kArcMethods},
        FixtureCase{"arc_methods.pak", kArcMethods},
        FixtureCase{
            "arc_old_type1.arc",
            {"FIRST.TXT\t15\t15\t1985-06-01\t10:20:30", "SECOND.TXT\t8\t8\t1985-06-02\t11:00:00"}},
        FixtureCase{
            "pak_subdirs.pak",
            {"TOP.TXT\t5\t5\t1991-02-03\t04:05:06", "INNER.TXT\t12\t12\t1991-02-03\t04:05:06",
             "LAST.TXT\t6\t6\t1991-02-03\t04:05:06"}},
        // The 21st nested subdirectory header ends the archive.
        FixtureCase{"pak_deep.pak", DeepPak()}, FixtureCase{"lzh_level0.lzh", kLzh},
        FixtureCase{"lzh_level1.lzh", kLzh}, FixtureCase{"lzh_level2.lzh", kLzh},
        FixtureCase{"lzh_junk3.lzh", kLzh}, FixtureCase{"lzh_junk4.lzh", kLzh},
        FixtureCase{"lzh_stub.lzh", kLzh}, FixtureCase{"lzh_padded.lzh", kLzh},
        FixtureCase{
            "lzs_methods.lzs",
            {"PLAIN.TXT\t13\t13\t1989-11-30\t23:59:58", "PACKED.TXT\t100\t40\t1989-11-30\t23:59:58",
             "SMALL.TXT\t64\t20\t1989-11-30\t23:59:58"}},
        // OLD.TXT is deleted.
        FixtureCase{"zoo_members.zoo",
                    {"NOTES.TXT\t20\t10\t1993-07-14\t09:30:00",
                     "a_very_long_\t36\t18\t1993-07-16\t09:32:02"}},
        FixtureCase{
            "dwc_members.dwc",
            {"ALPHA.DOC\t120\t30\t1988-02-29\t13:14:16", "BETA.EXE\t50\t50\t1988-03-01\t00:00:02"}},
        // GONE.TXT is deleted; the directory's own entry and empty slots give nothing.
        FixtureCase{
            "lbr_members.lbr",
            {"HELLO.COM\t128\t128\t1984-02-29\t08:00:00", "README\t256\t256\t1987-12-31\t17:45:30",
             "OLD.DOC\t128\t128\t1979-05-06\t00:00:00"}},
        // TAIL.TXT's header and data are shorter than 120 bytes.
        FixtureCase{
            "md_members.md",
            {"FIRST.DAT\t400\t200\t1990-12-31\t12:00:00", "TAIL.TXT\t4\t4\t1991-01-01\t00:00:00"}}),
    [](const ::testing::TestParamInfo<FixtureCase>& info) {
      // gtest test names must be alphanumeric or underscore, so "zip_plain.zip" becomes
      // "zip_plain_zip".
      std::string name = info.param.file;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// A ZIP with no central directory gives no members and exactly one notice, which names the archive
// by the file name passed to ReadBytes.
TEST(ZipFixtures, AnArchiveWithoutCentralDirectoryGivesTheNoticeAndNoMembers) {
  testing::Listing listing = ReadBytes(LoadFixture("zip_truncated.zip"), "TRUNC.ZIP");
  EXPECT_TRUE(listing.members.empty());
  EXPECT_EQ(listing.notices,
            std::vector<std::string>{"Failed to find central ZIP directory for TRUNC.ZIP"});
}

}  // namespace
}  // namespace vorn::archives
