// Archive types by file-name extension.
#pragma once

#include <cstdint>
#include <string_view>

namespace vorn::archives {

enum class ArchiveType : uint8_t {
  kNone = 0,
  kArc = 1,
  kArj = 2,
  kDwc = 3,
  kLbr = 4,
  kLzh = 5,
  kLzs = 6,
  kMd = 7,
  kPak = 8,
  kZip = 9,
  kZoo = 10,
};

// The type whose extension is the part of `file_name` after its last dot,
// compared ignoring case; kNone for any other extension or none.
ArchiveType ArchiveTypeOf(std::string_view file_name);

}  // namespace vorn::archives
