/*
 * Builds the key strings of every catalog index from a CatalogRecord. BuildKey sends each kind to
 * its own switch, and those switches call helpers for names, sequence keys and update keys.
 * LongToKey turns numbers into byte strings whose order matches numeric order. KeyToName turns an
 * update key back into a file name with its archive extension.
 */
#include "catalog/keys.h"

#include "base/archive_type.h"
#include "base/text.h"
#include "catalog/upper_case.h"

namespace vorn::catalog {

namespace {

using base::PadRight;

constexpr uint8_t kNoArchive = base::ArchiveCode(base::ArchiveType::kNone);

constexpr int kExtensionLength = 3;

// Scans back to the last '\\', '/' or ':'. For example "C:\DIR\A.ZIP" gives "A.ZIP", and a path
// with no separator comes back whole.
std::string_view FileNamePart(std::string_view path) {
  size_t start = path.size();
  while (start > 0 && path[start - 1] != '\\' && path[start - 1] != '/' && path[start - 1] != ':') --start;
  return path.substr(start);
}

void CutTo(std::string& key, size_t length) {
  if (key.size() > length) key.resize(length);
}

// The part one sequence letter adds for a kind, or nothing.
std::string SequencePart(RecordKind kind, const CatalogRecord& record, char letter) {
  // Volumes contribute only N, C, S and T, and A applies to files alone. Letters are matched in
  // upper case only, so any other letter adds nothing.
  bool archive_or_file = kind != RecordKind::kVolume;
  switch (letter) {
    case 'N': return PadRight(Up(record.name), 13);
    case 'C': return PadRight(record.category, 9);
    // Four bytes from LongToKey, so sizes sort numerically rather than as text.
    case 'S': return LongToKey(record.size);
    // Date bytes come first, so entries order by date and then by time within a date.
    case 'T': return LongToKey(record.date) + LongToKey(record.time);
    case 'E': return archive_or_file ? PadRight(Up(JustExtension(record.name)), 3) : "";
    // The directory is not padded, so its length shifts the position of every later part.
    case 'D': return archive_or_file ? Up(record.directory) : "";
    case 'V': return archive_or_file ? PadRight(Up(record.volume_name), 13) : "";
    case 'A': return kind == RecordKind::kFile ? PadRight(Up(record.archive_name), 9) : "";
    default: return "";
  }
}

std::string ArchiveKey(const CatalogRecord& record) {
  // For example, name "C:\X\read.zip" with archive_type 1 gives "READ" padded to nine characters,
  // then 'A' (1 + 64).
  return PadRight(Up(JustName(record.name)), 9) + static_cast<char>(record.archive_type + 64);
}

// Built into one string sized at once: every file a run meets has one.
std::string FileUpdateKey(const CatalogRecord& record) {
  std::string key;
  key.reserve(10 + record.name.size());
  // Loose files get ten blanks, so they sort before any archived member whose archive name starts
  // with a printable character.
  if (record.archive_type == kNoArchive) {
    key.assign(10, ' ');
  } else {
    key += Up(record.archive_name);
    // Pads only when shorter; an archive name longer than nine characters is kept whole.
    if (key.size() < 9) key.append(9 - key.size(), ' ');
    // Uses the raw type code, unlike ArchiveKey, which adds 64.
    key += static_cast<char>(record.archive_type);
  }
  key += Up(record.name);
  return key;
}

std::string VolumeKey(const CatalogRecord& record, int index, std::string_view letters) {
  switch (index) {
    case kNameIndex: return PadRight(Up(record.name), 13);
    case kUserIndex: return SequenceKey(RecordKind::kVolume, record, letters);
    // The category is stored as is, not upper-cased, so categories that differ only in case get
    // different keys.
    case kCategoryIndex: return record.category;
    default: return "";
  }
}

std::string ArchiveIndexKey(const CatalogRecord& record, int index, std::string_view letters) {
  switch (index) {
    case kNameIndex:
    // Both indexes share one key; they differ only in the engine's definition.
    case kUpdateIndex: return ArchiveKey(record);
    case kUserIndex: return SequenceKey(RecordKind::kArchive, record, letters);
    case kCategoryIndex: return record.category;
    case kVolumeIndex: return Up(record.volume_name);
    default: return "";
  }
}

std::string FileIndexKey(const CatalogRecord& record, int index, std::string_view letters) {
  switch (index) {
    case kNameIndex: return Up(record.name);
    case kUserIndex: return SequenceKey(RecordKind::kFile, record, letters);
    case kCategoryIndex: return record.category;
    case kVolumeIndex: return Up(record.volume_name);
    case kUpdateIndex: return FileUpdateKey(record);
    default: return "";
  }
}

}  // namespace

std::string LongToKey(int32_t value) {
  // Flipping the sign bit moves negatives below positives. -1 becomes 7F FF FF FF and 1 becomes 80
  // 00 00 01, so -1 sorts first bytewise.
  uint32_t bits = static_cast<uint32_t>(value) ^ 0x80000000u;
  std::string key(4, '\0');
  for (int i = 0; i < 4; ++i) key[i] = static_cast<char>((bits >> (8 * (3 - i))) & 0xFF);
  return key;
}

std::string JustName(std::string_view path) {
  std::string_view name = FileNamePart(path);
  // Only dots in the file-name part count: "D.X\A.TAR.GZ" gives "A.TAR".
  size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string JustExtension(std::string_view path) {
  std::string_view name = FileNamePart(path);
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return "";
  // Limits the extension to three characters, so "A.HTML" gives "HTM".
  return std::string(name.substr(dot + 1, kExtensionLength));
}

std::string TrimSequenceLetters(std::string_view letters) {
  // The test compares the byte as unsigned, so bytes of 128 and above are kept rather than
  // trimmed.
  auto trimmed = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!letters.empty() && trimmed(letters.front())) letters.remove_prefix(1);
  while (!letters.empty() && trimmed(letters.back())) letters.remove_suffix(1);
  return std::string(letters);
}

std::string SequenceKey(RecordKind kind, const CatalogRecord& record, std::string_view letters) {
  std::string key;
  // Before a part is added the key holds at most 30 characters, and one part adds at most about 30
  // more.
  key.reserve(kMaxKeyLength + kMaxKeyLength);  // what the longest part can add before the cut
  for (char letter : TrimSequenceLetters(letters)) {
    key += SequencePart(kind, record, letter);
    // Cutting after each part keeps the buffer bounded whatever the number of letters. The final
    // cut then leaves 29.
    CutTo(key, kMaxKeyLength);
  }
  CutTo(key, kSequenceKeyLength);
  return key;
}

std::string BuildKey(RecordKind kind, const CatalogRecord& record, int index,
                     std::string_view letters) {
  // A record whose in-use flag is 0 gets an empty key in every index of every kind.
  if (record.in_use == 0) return "";
  switch (kind) {
    case RecordKind::kVolume: return VolumeKey(record, index, letters);
    case RecordKind::kArchive: return ArchiveIndexKey(record, index, letters);
    case RecordKind::kFile: return FileIndexKey(record, index, letters);
  }
  return "";
}

std::string KeyToName(std::string_view key) {
  if (key.empty()) return "";
  // The last character selects the type: 'A' (65) gives type 1. Types outside 0 to
  // kArchiveTypeCount - 1 add no extension.
  int type = static_cast<unsigned char>(key.back()) - 64;
  key.remove_suffix(1);
  std::string name(base::TrimBlanks(key));
  if (type >= 0 && type < base::kArchiveTypeCount) name += base::ArchiveExtension(type);
  return std::string(base::TrimRightBlanks(name));
}

}  // namespace vorn::catalog
