// Comparison of the directory search with mtools' listings.
#include <gtest/gtest.h>

#include <cstdio>

#include "base/text.h"
#include "dos/dir_search.h"
#include "dos/dos_errors.h"
#include "dos/drive_table.h"
#include "dos/short_names.h"
#include "dos_test_support.h"

namespace vorn::dos::testing {
namespace {

// Turns an mtools directory such as "::/UTIL/DEEP" into "A:\UTIL\DEEP\" by skipping the first
// three characters "::/", swapping slashes and ending with one backslash; "::/" alone gives "A:\".
std::string DosDirectory(char drive, const std::string& mtools_dir) {
  std::string out{drive, ':', '\\'};
  for (size_t i = 3; i < mtools_dir.size(); ++i) out += mtools_dir[i] == '/' ? '\\' : mtools_dir[i];
  if (out.back() != '\\') out += '\\';
  return out;
}

// Letters come in the fixed order A, S, H, R, so they can be compared with the joined letters that
// ParseMattrib returns.
std::string Letters(uint8_t attr) {
  std::string out;
  if (attr & kAttrArchive) out += 'A';
  if (attr & kAttrSystem) out += 'S';
  if (attr & kAttrHidden) out += 'H';
  if (attr & kAttrReadOnly) out += 'R';
  return out;
}

// A linear search with SameDosName, so a case difference between the built path and mattrib's
// spelling still matches. "?" never equals a letter string, so a missing path fails the
// comparison.
std::string FindAttributes(const std::map<std::string, std::string>& attrs, const std::string& path) {
  for (const auto& [p, letters] : attrs)
    if (SameDosName(p, path)) return letters;
  return "?";
}

}  // namespace

// Only the first call's code is reported, and the loop stops at the first result from Next that is
// not kOk, whatever it is.
std::vector<std::string> SearchNames(DriveTable& drives, const std::string& mask, uint8_t attr,
                                     int* first_result) {
  std::vector<std::string> names;
  DirSearch search;
  int rc = search.First(drives, mask, attr);
  if (first_result) *first_result = rc;
  while (rc == kOk) {
    names.push_back(search.Found().name);
    rc = search.Next();
  }
  return names;
}

void ExpectListingMatchesMtools(DriveTable& drives, char drive, const std::string& mdir,
                                const std::string& mattrib) {
  auto listing = ParseMdir(mdir);
  auto attrs = ParseMattrib(mattrib);
  ASSERT_FALSE(listing.empty());
  // Directories are taken in map order, and each one's search results are compared entry by entry
  // in listing order.
  for (const auto& [dir, expected] : listing) {
    SCOPED_TRACE(dir);
    DirSearch search;
    std::vector<DirEntry> found;
    // 0x37 asks for read-only, hidden, system, directory and archive entries: every bit except the
    // volume label.
    int rc = search.First(drives, DosDirectory(drive, dir) + "*.*", 0x37);
    while (rc == kOk) {
      found.push_back(search.Found());
      rc = search.Next();
    }
    // The search must end with kNoMoreFiles, not another error, before the counts are compared.
    EXPECT_EQ(rc, kNoMoreFiles);
    ASSERT_EQ(found.size(), expected.size());
    for (size_t i = 0; i < found.size(); ++i) {
      const DirEntry& e = found[i];
      const MdirEntry& m = expected[i];
      SCOPED_TRACE(m.name);
      EXPECT_EQ(base::AsciiUpper(e.name), m.name);
      EXPECT_EQ((e.attr & kAttrDirectory) != 0, m.directory);
      if (!m.directory) {
        EXPECT_EQ(e.size, m.size);
      }
      char date[16];
      // A packed date holds year-1980 in bits 9-15, the month in 5-8 and the day in 0-4. A packed
      // time holds hours in bits 11-15 and minutes in 5-10; seconds are not compared.
      std::snprintf(date, sizeof date, "%04d-%02d-%02d", 1980 + (e.stamp.date >> 9),
                    (e.stamp.date >> 5) & 15, e.stamp.date & 31);
      EXPECT_EQ(date, m.date);
      EXPECT_EQ(e.stamp.time >> 11, m.hours);
      EXPECT_EQ((e.stamp.time >> 5) & 63, m.minutes);
      // Dot entries are skipped before the attribute check, since no path built below names them.
      if (m.name == "." || m.name == "..") continue;
      // Root entries join as "::/NAME" and others as "::/DIR/NAME". The long name is used whenever
      // mdir showed one.
      std::string path = (dir == "::/" ? dir : dir + "/") + (m.long_name.empty() ? m.name : m.long_name);
      EXPECT_EQ(Letters(e.attr), FindAttributes(attrs, path));
    }
  }
}

}  // namespace vorn::dos::testing
