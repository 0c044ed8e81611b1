// Number, date and time pictures, and the catalog's day numbers.
//
// Number pictures: '#' is a digit position, ',' a thousands separator that
// shows only between two digits, any other character is copied. The number
// is right-aligned over the digit positions, unused positions are blanks;
// a number that does not fit shows as the picture's width of '*'.
//   FormatNumber(1234567, "##,###,###") == " 1,234,567"
//
// Date pictures: runs of "mm" month, "dd" day, "yy" two-digit year, "yyyy"
// four-digit year, "nnn" month name cut to the run's length ("NNN" in upper
// case). Number runs in lower case are padded with zeros, in upper case
// with blanks. Other characters are copied. A day number of -1 (no valid
// date) or out of range shows as the picture's width of blanks.
//   FormatDate(DayNumber(1991, 3, 7), "mm/dd/yy") == "03/07/91"
//   FormatDate(DayNumber(1991, 3, 7), "nnn dd yyyy") == "Mar 07 1991"
//
// Time pictures: "hh" hours, "mm" minutes, "ss" seconds (lower case padded
// with zeros, upper case with blanks); a 't' makes the hours 12-hour
// (0 -> 12, 13-23 -> 1-11) and shows 'a' or 'p' in its place; an 'e' after
// the 't' shows 'm'. Seconds outside 0..86399 (-1: unknown) show blanks.
//   FormatTime(13 * 3600 + 5 * 60, "hh:mm te") == "01:05 pm"
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorn::kit {

std::string FormatNumber(int64_t value, std::string_view picture);
std::string FormatDate(int32_t day_number, std::string_view picture);
std::string FormatTime(int32_t seconds, std::string_view picture);

// Days since 1 January 1600 (Gregorian), or -1 when the month is outside
// 1..12, the day below 1 or beyond the month's length, or the year outside
// 1600..3999.
int32_t DayNumber(int year, int month, int day);

struct CalendarDate {
  int year = 0, month = 0, day = 0;
};
// The inverse of DayNumber; false for -1 or any number outside the range
// 1 Jan 1600 .. 31 Dec 3999.
bool DateOfDay(int32_t day_number, CalendarDate* date);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

// DOS packed stamps: date bits 15-9 year - 1980, 8-5 month, 4-0 day;
// time bits 15-11 hours, 10-5 minutes, 4-0 seconds / 2.
int32_t DosDateToDay(uint16_t packed);
// ((hours mod 24) * 3600 + minutes * 60 + seconds) mod 86400.
int32_t DosTimeToSeconds(uint16_t packed);

// Month name, 1..12 ("January" ...); empty for other numbers.
std::string_view MonthName(int month);

}  // namespace vorn::kit
