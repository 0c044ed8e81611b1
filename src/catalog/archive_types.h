// Archive type codes (one byte in a catalog record) and the extension table
// that turns a code back into its extension.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorn::catalog {

enum ArchiveType : uint8_t {
  kArchiveNone = 0,
  kArchiveArc = 1,
  kArchiveArj = 2,
  kArchiveDwc = 3,
  kArchiveLbr = 4,
  kArchiveLzh = 5,
  kArchiveLzs = 6,
  kArchiveMd = 7,
  kArchivePak = 8,
  kArchiveZip = 9,
  kArchiveZoo = 10,
};

constexpr int kArchiveTypeCount = 11;

// Four characters per type, type 0 first: dot and extension padded with blanks.
inline constexpr std::string_view kArchiveExtensionTable =
    ".   .ARC.ARJ.DWC.LBR.LZH.LZS.MD .PAK.ZIP.ZOO";

// The four table characters of a type (".ZIP", ".MD ", ".   "); a code
// outside 0..10 gives four blanks.
std::string ArchiveExtension(int type);

// The type whose extension the given one is (with or without its dot, any
// case, blanks ignored); 0 when it is none of the table's.
int ArchiveTypeOfExtension(std::string_view extension);

// An archive's file name from its base name and type: "DOCS" and 9 give
// "DOCS.ZIP"; blanks are removed at both ends and the result is at most 12
// characters.
std::string ArchiveFileName(std::string_view base_name, int type);

}  // namespace vorn::catalog
