// Catalog day numbers and the DOS date and time words behind them.
#include "base/day_number.h"

#include <gtest/gtest.h>

namespace vorn::base {
namespace {

// Packed DOS words, written out here so the test does not lean on the code
// that packs them for the drives.
uint16_t PackDosDate(int year, int month, int day) {
  return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}
uint16_t PackDosTime(int hours, int minutes, int seconds) {
  return static_cast<uint16_t>((hours << 11) | (minutes << 5) | (seconds / 2));
}

// Expected day numbers were computed independently (days since 1600-01-01).
TEST(DayNumberTest, CountsDaysFrom1600) {
  EXPECT_EQ(DayNumber(1600, 1, 1), 0);
  EXPECT_EQ(DayNumber(1600, 12, 31), 365);  // 1600 is a leap year
  EXPECT_EQ(DayNumber(1601, 1, 1), 366);
  EXPECT_EQ(DayNumber(1700, 3, 1) - DayNumber(1700, 2, 28), 1);  // 1700 is not
  EXPECT_EQ(DayNumber(2000, 3, 1) - DayNumber(2000, 2, 28), 2);  // 2000 is
  EXPECT_EQ(DayNumber(1980, 1, 1), 138792);
  EXPECT_EQ(DayNumber(2000, 1, 1) - DayNumber(1900, 1, 1), 36524);
  EXPECT_EQ(DayNumber(3999, 12, 31), 876581);
}

TEST(DayNumberTest, RejectsInvalidDates) {
  const int invalid[][3] = {{1599, 12, 31}, {4000, 1, 1}, {1990, 0, 1}, {1990, 13, 1},
                            {1990, 1, 0},   {1990, 4, 31}, {1900, 2, 29}, {2001, 2, 29}};
  for (const auto& d : invalid) {
    EXPECT_EQ(DayNumber(d[0], d[1], d[2]), kNoDate) << d[0] << "-" << d[1] << "-" << d[2];
  }
  EXPECT_NE(DayNumber(3999, 12, 31), kNoDate);
  EXPECT_NE(DayNumber(2000, 2, 29), kNoDate);
}

TEST(DayNumberTest, InverseRoundTripsEveryDay) {
  CalendarDate date;
  const int32_t last = DayNumber(3999, 12, 31);
  for (int32_t n = 0; n <= last; ++n) {
    ASSERT_TRUE(DateOfDay(n, &date)) << n;
    ASSERT_EQ(DayNumber(date.year, date.month, date.day), n);
  }
  EXPECT_FALSE(DateOfDay(kNoDate, &date));
  EXPECT_FALSE(DateOfDay(last + 1, &date));
}

TEST(DayNumberTest, DosDatesBecomeDayNumbers) {
  struct Case {
    uint16_t dos;
    int32_t day;
  };
  const Case cases[] = {
      {PackDosDate(1980, 1, 1), 138792},
      {PackDosDate(2107, 12, 31), 185542},
      {PackDosDate(2000, 2, 29), 146156},
      {PackDosDate(2100, 2, 28), 182680},
      {PackDosDate(2100, 2, 29), kNoDate},  // 2100 is not a leap year
      {PackDosDate(1999, 2, 29), kNoDate},
      {PackDosDate(1990, 4, 31), kNoDate},
      {PackDosDate(1990, 0, 5), kNoDate},
      {PackDosDate(1990, 13, 5), kNoDate},
      {PackDosDate(1991, 15, 3), kNoDate},
      {PackDosDate(1990, 1, 0), kNoDate},
      {0, kNoDate},  // month 0, day 0
  };
  for (const Case& c : cases) EXPECT_EQ(DosDateToDay(c.dos), c.day) << std::hex << c.dos;
}

TEST(DayNumberTest, DosTimesBecomeSeconds) {
  struct Case {
    uint16_t dos;
    int32_t seconds;
  };
  const Case cases[] = {
      {PackDosTime(0, 0, 0), 0},
      {PackDosTime(23, 59, 58), 86398},
      {PackDosTime(12, 30, 44), 45044},
      {PackDosTime(13, 45, 30), 13 * 3600 + 45 * 60 + 30},
      {PackDosTime(24, 1, 0), 60},    // hour 24 wraps
      {PackDosTime(25, 0, 0), 3600},  // hours mod 24
      {PackDosTime(23, 59, 62), (23 * 3600 + 59 * 60 + 62) % 86400},
      {PackDosTime(23, 63, 62), 242},  // beyond the day wraps
      {0xFFFF, (7 * 3600 + 63 * 60 + 62) % 86400},
  };
  for (const Case& c : cases) EXPECT_EQ(DosTimeToSeconds(c.dos), c.seconds) << std::hex << c.dos;
}

}  // namespace
}  // namespace vorn::base
