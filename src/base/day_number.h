// Catalog day numbers and the DOS packed date and time words they come from.
// A catalog date is a day number with 0 = 1 January 1600 (Gregorian) and
// kNoDate = no valid date; a catalog time is seconds since midnight.
#pragma once

#include <cstdint>
#include <string>

namespace vorn::base {

constexpr int32_t kNoDate = -1;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

// Days since 1 January 1600, or kNoDate when the month is outside 1..12, the
// day below 1 or beyond the month's length, or the year outside 1600..3999.
int32_t DayNumber(int year, int month, int day);

struct CalendarDate {
  int year = 0, month = 0, day = 0;
};
// The inverse of DayNumber; false for kNoDate or any number outside the
// range 1 Jan 1600 .. 31 Dec 3999.
bool DateOfDay(int32_t day_number, CalendarDate* date);

// DOS packed date (bits 15-9 year - 1980, 8-5 month, 4-0 day) as a day
// number; kNoDate when the fields do not make a real date.
int32_t DosDateToDay(uint16_t packed);

// DOS packed time (bits 15-11 hours, 10-5 minutes, 4-0 seconds / 2) as
// ((hours mod 24) * 3600 + minutes * 60 + seconds) mod 86400.
int32_t DosTimeToSeconds(uint16_t packed);

// A day number as "yyyy-mm-dd", or "-" when DateOfDay gives no date.
std::string IsoDateText(int32_t day_number);
// Seconds since midnight as "hh:mm:ss", or "-" outside 0..86399.
std::string ClockText(int32_t seconds);

}  // namespace vorn::base
