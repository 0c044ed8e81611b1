/*
 * Maps between archive type codes and the four-character extension table: a code to its extension,
 * an extension or file name to a code, and a base name plus a code to a file name. Every lookup
 * slices the table in place at code times four, so no per-call strings are built while comparing.
 */
#include "base/archive_type.h"

#include "base/text.h"

namespace vorn::base {

std::string ArchiveExtension(int code) {
  // A code outside the table gives four blanks, the same width as a real entry.
  if (code < 0 || code >= kArchiveTypeCount) return "    ";
  return std::string(kArchiveExtensionTable.substr(static_cast<size_t>(code) * 4, 4));
}

// Asked for every file a run meets: compared in place, without copies.
ArchiveType ArchiveTypeOfExtension(std::string_view extension) {
  std::string_view wanted = TrimBlanks(extension);
  if (!wanted.empty() && wanted.front() == '.') wanted.remove_prefix(1);
  if (wanted.empty() || wanted.size() > 3) return ArchiveType::kNone;
  // The loop starts at 1, so type 0's blank entry is never matched; an empty extension has already
  // returned kNone.
  for (int code = 1; code < kArchiveTypeCount; ++code) {
    // The offset skips the entry's dot: for code 9 it is 37, giving "ZIP", and code 7's "MD " is
    // trimmed to "MD" before the length test.
    const size_t letters = static_cast<size_t>(code) * 4 + 1;
    std::string_view entry = kArchiveExtensionTable.substr(letters, 3);
    while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
    if (entry.size() != wanted.size()) continue;
    size_t i = 0;
    while (i < entry.size() && AsciiUpper(wanted[i]) == entry[i]) ++i;
    if (i == entry.size()) return static_cast<ArchiveType>(code);
  }
  return ArchiveType::kNone;
}

ArchiveType ArchiveTypeOf(std::string_view file_name) {
  const size_t dot = file_name.rfind('.');
  if (dot == std::string_view::npos) return ArchiveType::kNone;
  const std::string_view extension = file_name.substr(dot + 1);
  // Exactly the extension: "A.ZIP " or "A. ZIP" name no archive.
  if (TrimBlanks(extension).size() != extension.size()) return ArchiveType::kNone;
  return ArchiveTypeOfExtension(extension);
}

std::string ArchiveFileName(std::string_view base_name, int code) {
  std::string name(base_name);
  // Code 0 gives "DOCS." plus three blanks, which the trim turns into "DOCS."; the cut to 12
  // characters then bounds over-long base names.
  name += ArchiveExtension(code);
  std::string trimmed(TrimBlanks(name));
  if (trimmed.size() > 12) trimmed.resize(12);
  return trimmed;
}

}  // namespace vorn::base
