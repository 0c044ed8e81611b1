// Archive types: a number 0-10 kept in one byte of a catalog record and in
// the Expand settings, and the extension table that names each type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorn::base {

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

constexpr int kArchiveTypeCount = 11;

// The stored code of a type.
constexpr uint8_t ArchiveCode(ArchiveType type) { return static_cast<uint8_t>(type); }

// Four characters per type, type 0 first: dot and extension padded with blanks.
inline constexpr std::string_view kArchiveExtensionTable =
    ".   .ARC.ARJ.DWC.LBR.LZH.LZS.MD .PAK.ZIP.ZOO";

// The four table characters of a type code (".ZIP", ".MD ", ".   "); a code
// outside 0..10 gives four blanks.
std::string ArchiveExtension(int code);

// The type whose extension the given one is (with or without its dot, any
// case of the letters A-Z, blanks ignored); kNone when it is none of the
// table's.
ArchiveType ArchiveTypeOfExtension(std::string_view extension);

// The type named by the part of a file name after its last dot; kNone for
// any other extension or none.
ArchiveType ArchiveTypeOf(std::string_view file_name);

// An archive's file name from its base name and type code: "DOCS" and 9
// give "DOCS.ZIP"; blanks are removed at both ends and the result is at
// most 12 characters.
std::string ArchiveFileName(std::string_view base_name, int code);

}  // namespace vorn::base
