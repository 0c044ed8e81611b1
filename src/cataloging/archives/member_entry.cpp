/*
 * Helpers the readers share to fill a member entry: name cutting, the last part of a path, and DOS
 * stamp conversion.
 */
#include "cataloging/archives/member_entry.h"

#include "base/day_number.h"

namespace vorn::archives {

std::string CutName(std::string_view text) {
  return std::string(text.substr(0, kMemberNameLength));
}

std::string_view LastPathPart(std::string_view path, std::string_view separators) {
  size_t cut = path.find_last_of(separators);
  // With no separator the whole path is kept; a path ending in a separator yields an empty part.
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

void SetDosStamp(MemberEntry& entry, uint16_t dos_date, uint16_t dos_time) {
  entry.date = base::DosDateToDay(dos_date);
  entry.time = base::DosTimeToSeconds(dos_time);
}

}  // namespace vorn::archives
