#include "dos/dos_stamp.h"

namespace vorn::dos {

uint16_t PackDosDate(int year, int month, int day) {
  return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

uint16_t PackDosTime(int hours, int minutes, int seconds) {
  return static_cast<uint16_t>((hours << 11) | (minutes << 5) | (seconds / 2));
}

namespace {

// The local time of `when`. Entries of a folder often share a minute, and
// within a minute local time moves with the clock (offsets are whole
// minutes), so the minute converted last is kept and only its seconds move.
bool LocalTime(time_t when, struct tm& local) {
  thread_local time_t cached_minute = 0;
  thread_local struct tm cached {};
  thread_local bool have = false;
  if (when < 0) return localtime_r(&when, &local) != nullptr;  // before 1980 anyway
  const time_t second = when % 60;
  const time_t minute = when - second;
  if (!have || minute != cached_minute) {
    if (localtime_r(&minute, &cached) == nullptr) {
      have = false;
      return localtime_r(&when, &local) != nullptr;
    }
    cached_minute = minute;
    have = cached.tm_sec == 0;  // an offset of odd seconds (long ago) is not kept
    if (!have) return localtime_r(&when, &local) != nullptr;
  }
  local = cached;
  local.tm_sec = static_cast<int>(second);
  return true;
}

}  // namespace

DosStamp HostTimeToDosStamp(time_t when) {
  struct tm local {};
  if (!LocalTime(when, local)) {
    // Beyond what the C library can represent: clamp by sign.
    return when < 0 ? DosStamp{PackDosDate(1980, 1, 1), 0}
                    : DosStamp{PackDosDate(2107, 12, 31), PackDosTime(23, 59, 58)};
  }
  int year = local.tm_year + 1900;
  if (year < 1980) return {PackDosDate(1980, 1, 1), 0};
  if (year > 2107) return {PackDosDate(2107, 12, 31), PackDosTime(23, 59, 58)};
  // tm_sec may be 60 on a leap second; DOS cannot hold it.
  int seconds = local.tm_sec > 59 ? 59 : local.tm_sec;
  return {PackDosDate(year, local.tm_mon + 1, local.tm_mday),
          PackDosTime(local.tm_hour, local.tm_min, seconds)};
}

DosStamp NowDosStamp() { return HostTimeToDosStamp(time(nullptr)); }

}  // namespace vorn::dos
