/*
 * Converts between Gregorian dates and day numbers counted from 1 January 1600, unpacks DOS date
 * and time words, and formats both as text. DayNumber checks the date, then adds the days of the
 * whole years before it (DaysBeforeYear) and of the months before it within that year. DateOfDay
 * reverses this by estimating the year, correcting the estimate, and then subtracting month
 * lengths. Every date is kept within 1600..3999, so a day number stays far below the int32 limit.
 */
#include "base/day_number.h"

#include <array>
#include <cstdio>

namespace vorn::base {
namespace {

constexpr int kFirstYear = 1600;
constexpr int kLastYear = 3999;

// Days from 1 Jan 1600 to 1 Jan of `year` (year >= 1600).
int32_t DaysBeforeYear(int year) {
  // Example for 1604: y = 4, leaps = 7/4 - 103/100 + 403/400 = 1 - 1 + 1 = 1 (only 1600), so the
  // result is 4 * 365 + 1 = 1461.
  const int y = year - kFirstYear;
  // 1600 is a leap year, so count the leap years in [1600, year).
  const int leaps = (y + 3) / 4 - (y + 99) / 100 + (y + 399) / 400;
  return y * 365 + leaps;
}

// The day before 1 January 4000, which is 31 December 3999: the largest number DateOfDay accepts.
int32_t LastDayNumber() { return DaysBeforeYear(kLastYear + 1) - 1; }

}  // namespace

bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // This range check keeps the kDays index within 0..11.
  if (month < 1 || month > 12) return 0;
  return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

int32_t DayNumber(int year, int month, int day) {
  if (year < kFirstYear || year > kLastYear) return kNoDate;
  if (month < 1 || month > 12) return kNoDate;
  // The month has already been checked here, so a result of 0 from DaysInMonth cannot slip through
  // as a valid length.
  if (day < 1 || day > DaysInMonth(year, month)) return kNoDate;
  int32_t n = DaysBeforeYear(year);
  for (int m = 1; m < month; ++m) n += DaysInMonth(year, m);
  return n + day - 1;
}

bool DateOfDay(int32_t day_number, CalendarDate* date) {
  if (day_number < 0 || day_number > LastDayNumber()) return false;
  // Estimate the year, then correct it by at most a step or two.
  int year = kFirstYear + static_cast<int>(day_number / 365.2425);
  while (year > kFirstYear && DaysBeforeYear(year) > day_number) --year;
  while (year < kLastYear && DaysBeforeYear(year + 1) <= day_number) ++year;
  // Example: day 59 stays in 1600, rest = 59; January takes 31 and leaves 28, which is below
  // February's 29 in a leap year, so the date is 29 February 1600.
  int32_t rest = day_number - DaysBeforeYear(year);
  int month = 1;
  while (rest >= DaysInMonth(year, month)) rest -= DaysInMonth(year, month++);
  date->year = year;
  date->month = month;
  date->day = static_cast<int>(rest) + 1;
  return true;
}

int32_t DosDateToDay(uint16_t packed) {
  // The 7-bit year field keeps the year within 1980..2107, so it is always in range; a month of 0
  // or 13..15, or a day of 0, gives kNoDate through DayNumber.
  return DayNumber(1980 + (packed >> 9), (packed >> 5) & 0x0F, packed & 0x1F);
}

int32_t DosTimeToSeconds(uint16_t packed) {
  const int32_t hours = packed >> 11;
  const int32_t minutes = (packed >> 5) & 0x3F;
  const int32_t seconds = (packed & 0x1F) * 2;
  // The fields can exceed a real clock (hours up to 31, minutes up to 63). For example, 23:63:58
  // gives 82800 + 3780 + 58 = 86638, which wraps to 238.
  return ((hours % 24) * 3600 + minutes * 60 + seconds) % 86400;
}

std::string IsoDateText(int32_t day_number) {
  CalendarDate date;
  if (!DateOfDay(day_number, &date)) return "-";
  char text[16];
  // A year of at most 3999 keeps the text to 10 characters, which fits the 16-byte buffer.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string ClockText(int32_t seconds) {
  if (seconds < 0 || seconds >= 86400) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

}  // namespace vorn::base
