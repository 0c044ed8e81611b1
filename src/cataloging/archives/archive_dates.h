// Catalog dates and times from the stamps found in archives. A catalog date is
// a day number with 0 = 1 January 1600 (Gregorian) and -1 = no valid date; a
// catalog time is seconds since midnight.
#pragma once

#include <cstdint>

namespace vorn::archives {

constexpr int32_t kNoDate = -1;

struct CivilDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// Day number of a calendar date, or kNoDate when the year is outside
// 1600-3999, the month outside 1-12 or the day outside the month.
int32_t DayNumber(int year, int month, int day);

// The calendar date of a day number from DayNumber (day >= 0).
CivilDate DateOfDay(int32_t day);

// DOS packed date: bits 15-9 year - 1980, 8-5 month, 4-0 day.
int32_t DosDateToDay(uint16_t dos_date);

// DOS packed time: bits 15-11 hours, 10-5 minutes, 4-0 seconds / 2; gives
// ((hours mod 24) * 3600 + minutes * 60 + seconds) mod 86400.
int32_t DosTimeToSeconds(uint16_t dos_time);

// A Unix time stamp as the local DOS date (high word) and time (low word),
// clamped to the DOS range 1980-01-01 00:00:00 to 2107-12-31 23:59:58.
uint32_t UnixTimeToLocalDos(int64_t unix_time);

}  // namespace vorn::archives
