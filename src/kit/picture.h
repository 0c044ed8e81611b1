// Number, date and time pictures. Dates are catalog day numbers
// (base/day_number.h).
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
//   FormatDate(base::DayNumber(1991, 3, 7), "mm/dd/yy") == "03/07/91"
//   FormatDate(base::DayNumber(1991, 3, 7), "nnn dd yyyy") == "Mar 07 1991"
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

// Month name, 1..12 ("January" ...); empty for other numbers.
std::string_view MonthName(int month);

}  // namespace vorn::kit
