/*
 * Maps a file name's extension, upper-cased, to an archive type by its position in a table whose
 * order matches the enum values.
 */
#include "cataloging/archives/archive_types.h"

#include <cctype>
#include <string>

namespace vorn::archives {

ArchiveType ArchiveTypeOf(std::string_view file_name) {
  // Index 0 stands for kNone and the search skips it, so an empty extension (a name ending in a
  // dot) matches nothing.
  static constexpr std::string_view kExtensions[] = {"",    "ARC", "ARJ", "DWC", "LBR", "LZH",
                                                     "LZS", "MD",  "PAK", "ZIP", "ZOO"};
  // Only the last dot counts: "a.zip.bak" is looked up as BAK.
  size_t dot = file_name.rfind('.');
  if (dot == std::string_view::npos) return ArchiveType::kNone;
  std::string extension(file_name.substr(dot + 1));
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (size_t type = 1; type < std::size(kExtensions); ++type)
    if (extension == kExtensions[type]) return static_cast<ArchiveType>(type);
  return ArchiveType::kNone;
}

}  // namespace vorn::archives
