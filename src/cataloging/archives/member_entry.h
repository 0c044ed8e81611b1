// The member entry that every archive reader fills, one per member file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn::archives {

// Names in a member entry hold at most this many characters.
constexpr size_t kMemberNameLength = 12;

struct MemberEntry {
  std::string archive_name;  // file name of the archive, no path
  std::string name;          // member's file name, cut to 12 characters
  uint32_t compressed_size = 0;
  int32_t date = 0;  // catalog day number, -1 for no valid date
  int32_t time = 0;  // seconds since midnight
  uint32_t uncompressed_size = 0;
};

// `text` cut to kMemberNameLength characters.
std::string CutName(std::string_view text);

// The part of `path` after its last character found in `separators`.
std::string_view LastPathPart(std::string_view path, std::string_view separators);

// Member date and time from a DOS date and time word.
void SetDosStamp(MemberEntry& entry, uint16_t dos_date, uint16_t dos_time);

}  // namespace vorn::archives
