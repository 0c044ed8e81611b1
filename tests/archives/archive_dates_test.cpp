/*
 * Checks the archive date and time conversions. DOS dates become day numbers counted from
 * 1600-01-01, or kNoDate when invalid. Day numbers convert to and from civil dates across
 * 1600–3999. DOS times become seconds of the day. Unix times become packed local DOS stamps,
 * clamped to the range that DOS can hold.
 */
#include "cataloging/archives/archive_dates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "archives/archive_test_support.h"

namespace vorn::archives {
namespace {

using testing::DosDate;
using testing::DosTime;

// Expected day numbers were computed independently (days since 1600-01-01).
TEST(ArchiveDates, DosDatesBecomeDayNumbers) {
  struct Case {
    uint16_t dos;
    int32_t day;
  };
  // DosDate keeps year−1980 in seven bits, so 2107-12-31 is the last date it can hold.
  const Case cases[] = {
      {DosDate(1980, 1, 1), 138792},
      {DosDate(2107, 12, 31), 185542},
      {DosDate(2000, 2, 29), 146156},
      {DosDate(2100, 2, 28), 182680},
      {DosDate(2100, 2, 29), kNoDate},  // 2100 is not a leap year
      {DosDate(1999, 2, 29), kNoDate},
      {DosDate(1990, 4, 31), kNoDate},
      {static_cast<uint16_t>((10 << 9) | (0 << 5) | 5), kNoDate},   // month 0
      {static_cast<uint16_t>((10 << 9) | (13 << 5) | 5), kNoDate},  // month 13
      {static_cast<uint16_t>((10 << 9) | (1 << 5) | 0), kNoDate},   // day 0
      {0, kNoDate},
  };
  for (const Case& c : cases) EXPECT_EQ(DosDateToDay(c.dos), c.day) << std::hex << c.dos;
}

TEST(ArchiveDates, DayNumbersCoverTheCatalogRange) {
  // 876581 is the last day of 3999, so day numbers run from 0 to 876581.
  EXPECT_EQ(DayNumber(1600, 1, 1), 0);
  EXPECT_EQ(DayNumber(3999, 12, 31), 876581);
  EXPECT_EQ(DayNumber(1599, 12, 31), kNoDate);
  EXPECT_EQ(DayNumber(4000, 1, 1), kNoDate);
  // Round trips include 59 (1600-02-29), 60 (1600-03-01), 146156 (2000-02-29), and 182680/182681
  // (2100-02-28, then 2100-03-01 because 2100 has no leap day).
  for (int32_t day : {0, 59, 60, 138062, 146156, 182680, 182681, 876581}) {
    CivilDate date = DateOfDay(day);
    EXPECT_EQ(DayNumber(date.year, date.month, date.day), day);
  }
}

TEST(ArchiveDates, DosTimesBecomeSeconds) {
  struct Case {
    uint16_t dos;
    int32_t seconds;
  };
  const Case cases[] = {
      {DosTime(0, 0, 0), 0},
      {DosTime(23, 59, 58), 86398},
      {DosTime(12, 30, 44), 45044},
      {static_cast<uint16_t>((24 << 11) | (1 << 5)), 60},         // hour 24 wraps
      {static_cast<uint16_t>((23 << 11) | (63 << 5) | 31), 242},  // beyond the day wraps
  };
  for (const Case& c : cases) EXPECT_EQ(DosTimeToSeconds(c.dos), c.seconds) << std::hex << c.dos;
}

TEST(ArchiveDates, UnixTimesBecomeLocalDosStampsWithinTheDosRange) {
  // Sets UTC so that local time equals the Unix time the cases are written in.
  setenv("TZ", "UTC0", 1);
  tzset();
  auto stamp = [](int y, int mo, int d, int h, int mi, int s) {
    return (uint32_t{DosDate(y, mo, d)} << 16) | DosTime(h, mi, s);
  };
  EXPECT_EQ(UnixTimeToLocalDos(763734644), stamp(1994, 3, 15, 12, 30, 44));
  EXPECT_EQ(UnixTimeToLocalDos(763734645), stamp(1994, 3, 15, 12, 30, 44));  // odd second
  // 1970 lies before the DOS range and is clamped to its first stamp.
  EXPECT_EQ(UnixTimeToLocalDos(0), stamp(1980, 1, 1, 0, 0, 0));
  // A time past 2107 is clamped to the last stamp DOS can hold.
  EXPECT_EQ(UnixTimeToLocalDos(5000000000), stamp(2107, 12, 31, 23, 59, 58));
}

}  // namespace
}  // namespace vorn::archives
