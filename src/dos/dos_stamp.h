// Packed DOS time stamps: date bits 15-9 year - 1980, 8-5 month, 4-0 day;
// time bits 15-11 hours, 10-5 minutes, 4-0 seconds / 2.
#pragma once

#include <cstdint>
#include <ctime>

namespace vorn::dos {

struct DosStamp {
  uint16_t date = 0;
  uint16_t time = 0;
  bool operator==(const DosStamp&) const = default;
};

uint16_t PackDosDate(int year, int month, int day);
uint16_t PackDosTime(int hours, int minutes, int seconds);

// A host time (seconds since the epoch) as a local DOS stamp, clamped to
// 1980-01-01 00:00:00 .. 2107-12-31 23:59:58. Odd seconds round down.
DosStamp HostTimeToDosStamp(time_t when);

// The current local time as a DOS stamp.
DosStamp NowDosStamp();

}  // namespace vorn::dos
