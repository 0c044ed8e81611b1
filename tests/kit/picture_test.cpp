#include "kit/picture.h"

#include <gtest/gtest.h>

namespace vorn::kit {
namespace {

TEST(NumberPictureTest, GroupsRightAlignsAndOverflows) {
  const struct {
    int64_t value;
    const char* picture;
    const char* shown;
  } cases[] = {
      {0, "##,###,###", "         0"},
      {999, "##,###,###", "       999"},
      {1000, "##,###,###", "     1,000"},
      {1234567, "##,###,###", " 1,234,567"},
      {99999999, "##,###,###", "99,999,999"},
      {100000000, "##,###,###", "**********"},
      {1234567890, "#,###,###,###", "1,234,567,890"},
      {2147483647, "#,###,###,###", "2,147,483,647"},
      {123456, "###,###,###", "    123,456"},
      {-5, "##,###", "    -5"},
      {-1234, "##,###", "-1,234"},
      {-12345, "##,###", "******"},
      {42, "999", "***"},  // no digit positions at all
      {INT64_MIN, "#,###", "*****"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.picture), c.shown) << c.value << " in " << c.picture;
  }
}

TEST(DayNumberTest, CountsDaysFrom1600) {
  EXPECT_EQ(DayNumber(1600, 1, 1), 0);
  EXPECT_EQ(DayNumber(1600, 12, 31), 365);  // 1600 is a leap year
  EXPECT_EQ(DayNumber(1601, 1, 1), 366);
  EXPECT_EQ(DayNumber(1700, 3, 1) - DayNumber(1700, 2, 28), 1);  // 1700 is not
  EXPECT_EQ(DayNumber(2000, 3, 1) - DayNumber(2000, 2, 28), 2);  // 2000 is
  EXPECT_EQ(DayNumber(1980, 1, 1), 138792);
  EXPECT_EQ(DayNumber(2000, 1, 1) - DayNumber(1900, 1, 1), 36524);
}

TEST(DayNumberTest, RejectsInvalidDates) {
  const int invalid[][3] = {{1599, 12, 31}, {4000, 1, 1}, {1990, 0, 1}, {1990, 13, 1},
                            {1990, 1, 0},   {1990, 4, 31}, {1900, 2, 29}, {2001, 2, 29}};
  for (const auto& d : invalid) {
    EXPECT_EQ(DayNumber(d[0], d[1], d[2]), -1) << d[0] << "-" << d[1] << "-" << d[2];
  }
  EXPECT_NE(DayNumber(3999, 12, 31), -1);
  EXPECT_NE(DayNumber(2000, 2, 29), -1);
}

TEST(DayNumberTest, InverseRoundTripsEveryDay) {
  CalendarDate date;
  const int32_t last = DayNumber(3999, 12, 31);
  for (int32_t n = 0; n <= last; ++n) {
    ASSERT_TRUE(DateOfDay(n, &date)) << n;
    ASSERT_EQ(DayNumber(date.year, date.month, date.day), n);
  }
  EXPECT_FALSE(DateOfDay(-1, &date));
  EXPECT_FALSE(DateOfDay(last + 1, &date));
}

TEST(DosStampTest, DatesAndTimes) {
  auto pack_date = [](int y, int m, int d) {
    return static_cast<uint16_t>((y - 1980) << 9 | m << 5 | d);
  };
  auto pack_time = [](int h, int m, int s2) { return static_cast<uint16_t>(h << 11 | m << 5 | s2); };
  EXPECT_EQ(DosDateToDay(pack_date(1980, 1, 1)), DayNumber(1980, 1, 1));
  EXPECT_EQ(DosDateToDay(pack_date(2107, 12, 31)), DayNumber(2107, 12, 31));
  EXPECT_EQ(DosDateToDay(pack_date(2100, 2, 29)), -1);
  EXPECT_EQ(DosDateToDay(0), -1);  // month 0, day 0
  EXPECT_EQ(DosDateToDay(pack_date(1991, 15, 3)), -1);
  EXPECT_EQ(DosTimeToSeconds(pack_time(13, 45, 15)), 13 * 3600 + 45 * 60 + 30);
  EXPECT_EQ(DosTimeToSeconds(pack_time(25, 0, 0)), 3600);  // hours mod 24
  EXPECT_EQ(DosTimeToSeconds(0xFFFF), (7 * 3600 + 63 * 60 + 62) % 86400);
  EXPECT_EQ(DosTimeToSeconds(pack_time(23, 59, 31)), (23 * 3600 + 59 * 60 + 62) % 86400);
}

TEST(DatePictureTest, Pictures) {
  const int32_t day = DayNumber(1991, 3, 7);
  const struct {
    int32_t day;
    const char* picture;
    const char* shown;
  } cases[] = {
      {day, "mm/dd/yy", "03/07/91"},
      {day, "MM/DD/YY", " 3/ 7/91"},
      {day, "nnn dd yyyy", "Mar 07 1991"},
      {day, "NNN dd yyyy", "MAR 07 1991"},
      {day, "dd-nnnnnnnnn", "07-March    "},
      {DayNumber(2005, 12, 25), "mm/dd/yy", "12/25/05"},
      {DayNumber(1600, 1, 1), "yyyy-mm-dd", "1600-01-01"},
      {-1, "mm/dd/yy", "        "},
      {-1, "nnn dd yyyy", "           "},
      {99999999, "mm/dd/yy", "        "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDate(c.day, c.picture), c.shown) << c.picture;
  }
}

TEST(TimePictureTest, Pictures) {
  const auto t = [](int h, int m, int s) { return h * 3600 + m * 60 + s; };
  const struct {
    int32_t seconds;
    const char* picture;
    const char* shown;
  } cases[] = {
      {t(13, 5, 9), "hh:mm:ss", "13:05:09"},
      {t(13, 5, 9), "hh:mm te", "01:05 pm"},
      {t(0, 30, 0), "hh:mm te", "12:30 am"},
      {t(12, 0, 0), "hh:mm te", "12:00 pm"},
      {t(11, 59, 59), "hh:mm te", "11:59 am"},
      {t(9, 7, 0), "HH:mm t", " 9:07 a"},
      {t(23, 0, 0), "hh:mm TE", "11:00 PM"},
      {-1, "hh:mm te", "        "},
      {86400, "hh:mm:ss", "        "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatTime(c.seconds, c.picture), c.shown) << c.picture << " " << c.seconds;
  }
}

}  // namespace
}  // namespace vorn::kit
