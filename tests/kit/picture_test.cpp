/*
 * Checks the three picture formatters against tables of value, picture and expected text: numbers
 * placed in digit and grouping positions, day numbers shown through date pictures, and seconds of
 * the day shown through time pictures. A value that does not fit its picture comes back as a field
 * of the picture's width, filled with asterisks for numbers and with blanks for dates and times.
 */
#include "kit/picture.h"

#include <gtest/gtest.h>

#include "base/day_number.h"

namespace vorn::kit {
namespace {

// Each # holds one digit and a comma appears only between digits, so 1000 in ##,###,### shows as
// 1,000 padded to ten columns; a minus sign takes a digit position, so -1234 fits the five digits
// of ##,### while -12345 needs six and fills all six columns with asterisks.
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

// Lower-case letters pad with zeros and upper-case with blanks (03 against 3), nnn gives the short
// month name and NNN the same in capitals, and a longer run of n holds the full name padded to the
// run's length; -1 and 99999999 are out of range and give blanks as wide as the picture.
TEST(DatePictureTest, Pictures) {
  const int32_t day = base::DayNumber(1991, 3, 7);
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
      {base::DayNumber(2005, 12, 25), "mm/dd/yy", "12/25/05"},
      {base::DayNumber(1600, 1, 1), "yyyy-mm-dd", "1600-01-01"},
      {-1, "mm/dd/yy", "        "},
      {-1, "nnn dd yyyy", "           "},
      {99999999, "mm/dd/yy", "        "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDate(c.day, c.picture), c.shown) << c.picture;
  }
}

// With te the hour goes on a 12-hour clock, hour 0 showing as 12 am and hour 12 as 12 pm; HH pads
// the hour with a blank and a lone t prints one letter; -1 and 86400, a whole day, fall outside
// the range and come back blank.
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
