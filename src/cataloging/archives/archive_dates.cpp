/*
 * Converts between calendar dates, catalog day numbers counted from 1 January 1600, and DOS packed
 * date and time words. DayNumber and DateOfDay mirror each other over 1600-3999, and both rest on
 * the leap-year count in DaysBeforeYear. The DOS decoders pass their fields to DayNumber, while
 * UnixTimeToLocalDos goes the other way through the C library's local time.
 */
#include "cataloging/archives/archive_dates.h"

#include <ctime>

namespace vorn::archives {

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1 January 1600 to 1 January of `year` (year >= 1600).
int32_t DaysBeforeYear(int year) {
  int y = year - 1600;
  // Leap years in [1600, year): every 4th, less centuries, plus every 400th.
  int leaps = (y + 3) / 4 - (y + 99) / 100 + (y + 399) / 400;
  // For year 2000, y = 400 and leaps = 100 - 4 + 1 = 97 (1600 counts; 1700, 1800 and 1900 do not),
  // giving 146097 days.
  return y * 365 + leaps;
}

// The date sits in the high word and the time in the low word; year field 0 is 1980, and month and
// day 1 give the earliest stamp.
constexpr uint32_t kFirstDos = (0u << 25) | (1u << 21) | (1u << 16);  // 1980-01-01 00:00:00
// Year field 127 is 1980 + 127 = 2107, and seconds field 29 means 58 s because the field counts
// 2-second units.
constexpr uint32_t kLastDos = (127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) |
                              29u;  // 2107-12-31 23:59:58

}  // namespace

int32_t DayNumber(int year, int month, int day) {
  // Checking the range first keeps DaysInMonth's index month - 1 within 0-11.
  if (year < 1600 || year > 3999 || month < 1 || month > 12) return kNoDate;
  if (day < 1 || day > DaysInMonth(year, month)) return kNoDate;
  int32_t days = DaysBeforeYear(year);
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  // Day 1 of a month adds nothing, so 1 January 1600 is day 0.
  return days + day - 1;
}

CivilDate DateOfDay(int32_t day) {
  if (day < 0) return CivilDate{};
  CivilDate date{1600, 1, 1};
  // Jump close to the year from below, then walk the remaining days.
  date.year += day / 366;
  day -= DaysBeforeYear(date.year);
  while (day >= (IsLeapYear(date.year) ? 366 : 365)) {
    day -= IsLeapYear(date.year) ? 366 : 365;
    ++date.year;
  }
  while (day >= DaysInMonth(date.year, date.month)) {
    day -= DaysInMonth(date.year, date.month);
    ++date.month;
  }
  date.day = static_cast<int>(day) + 1;
  return date;
}

int32_t DosDateToDay(uint16_t dos_date) {
  // A month or day field of 0 fails DayNumber's checks and gives kNoDate.
  return DayNumber(1980 + (dos_date >> 9), (dos_date >> 5) & 0x0F, dos_date & 0x1F);
}

int32_t DosTimeToSeconds(uint16_t dos_time) {
  // Hour fields 24-31 wrap through mod 24. Minutes up to 63 and seconds up to 62 can still exceed
  // a day (23:63:62 is 86642 s), hence the final mod 86400.
  int hours = (dos_time >> 11) % 24;
  int minutes = (dos_time >> 5) & 0x3F;
  int seconds = (dos_time & 0x1F) * 2;
  return (hours * 3600 + minutes * 60 + seconds) % 86400;
}

uint32_t UnixTimeToLocalDos(int64_t unix_time) {
  std::time_t t = static_cast<std::time_t>(unix_time);
  std::tm local{};
  // A time that localtime_r cannot convert falls back to the earliest DOS stamp.
  if (localtime_r(&t, &local) == nullptr) return kFirstDos;
  int year = local.tm_year + 1900;
  if (year < 1980) return kFirstDos;
  if (year > 2107) return kLastDos;
  uint32_t date =
      (static_cast<uint32_t>(year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday;
  // Seconds are halved into the 2-second field, so 59 s is stored as 29, which reads back as 58 s.
  uint32_t time = (local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2);
  return (date << 16) | time;
}

}  // namespace vorn::archives
