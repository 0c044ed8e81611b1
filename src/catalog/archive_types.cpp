/*
 * Maps archive type codes to and from their four-character slots in kArchiveExtensionTable, and
 * builds an archive file name from a base name and a type.
 */
#include "catalog/archive_types.h"

#include "catalog/upper_case.h"

namespace vorn::catalog {

namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::string ArchiveExtension(int type) {
  // A code outside the table gives four blanks, which ArchiveFileName trims away, leaving just the
  // base name.
  if (type < 0 || type >= kArchiveTypeCount) return "    ";
  return std::string(kArchiveExtensionTable.substr(static_cast<size_t>(type) * 4, 4));
}

int ArchiveTypeOfExtension(std::string_view extension) {
  std::string wanted = Up(TrimBlanks(extension));
  // Only one leading dot is removed, so ".zip" and "zip" are matched the same way.
  if (!wanted.empty() && wanted.front() == '.') wanted.erase(0, 1);
  if (wanted.empty()) return kArchiveNone;
  // The search starts at 1, so the blank entry of type 0 can never match. Each entry skips its dot
  // and is trimmed, so "MD " compares as "MD".
  for (int type = 1; type < kArchiveTypeCount; ++type) {
    std::string_view entry = TrimBlanks(kArchiveExtensionTable.substr(static_cast<size_t>(type) * 4 + 1, 3));
    if (entry == wanted) return type;
  }
  return kArchiveNone;
}

std::string ArchiveFileName(std::string_view base_name, int type) {
  std::string name(base_name);
  name += ArchiveExtension(type);
  std::string trimmed(TrimBlanks(name));
  // The name is cut to 12 characters, the length of an 8.3 DOS name.
  if (trimmed.size() > 12) trimmed.resize(12);
  return trimmed;
}

}  // namespace vorn::catalog
