#include "cataloging/archives/member_listing.h"

#include <cstdio>

#include "dos/day_number.h"
#include "dos/printable_text.h"

namespace vorn::archives {

namespace {

std::string DateText(int32_t day) {
  dos::CalendarDate date;
  if (!dos::DateOfDay(day, &date)) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string TimeText(int32_t seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

}  // namespace

std::string ListingLine(const MemberEntry& entry) {
  return dos::PrintableText(entry.name) + '\t' + std::to_string(entry.uncompressed_size) + '\t' +
         std::to_string(entry.compressed_size) + '\t' + DateText(entry.date) + '\t' +
         TimeText(entry.time);
}

}  // namespace vorn::archives
