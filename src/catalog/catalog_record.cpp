#include "catalog/catalog_record.h"

#include <algorithm>

#include "catalog/byte_image.h"

namespace vorn::catalog {

namespace {

// Field offsets of the fixed part.
constexpr size_t kActiveAt = 0;
constexpr size_t kInUseAt = 4;
constexpr size_t kKindAt = 5;
constexpr size_t kNameAt = 6;
constexpr size_t kCategoryAt = 19;
constexpr size_t kSizeAt = 28;
constexpr size_t kDateAt = 32;
constexpr size_t kTimeAt = 36;
constexpr size_t kSecondSizeAt = 40;
constexpr size_t kFileCountAt = 44;
constexpr size_t kVolumeNameAt = 46;
constexpr size_t kArchiveNameAt = 59;
constexpr size_t kArchiveTypeAt = 68;
constexpr size_t kDirectoryAt = 69;
constexpr size_t kReservedAt = 106;
constexpr size_t kNotesLengthAt = 110;
constexpr size_t kNotesAt = 112;

std::string Capped(const std::string& text, int capacity) {
  return text.substr(0, std::min(text.size(), static_cast<size_t>(capacity)));
}

size_t StoredNotesLength(const CatalogRecord& record) {
  return std::min(record.notes.size(), static_cast<size_t>(kMaxNotesLength));
}

}  // namespace

CatalogRecord BlankRecord() { return CatalogRecord{}; }

int RecLength(const CatalogRecord& record) {
  if (record.in_use == 0) return kFixedPartLength;
  return kFixedPartLength + static_cast<int>(StoredNotesLength(record));
}

bool EqualRec(const CatalogRecord& a, const CatalogRecord& b) {
  bool fixed_equal =
      a.active_marker == b.active_marker && a.in_use == b.in_use && a.kind == b.kind &&
      Capped(a.name, kNameCapacity) == Capped(b.name, kNameCapacity) &&
      Capped(a.category, kCategoryCapacity) == Capped(b.category, kCategoryCapacity) &&
      a.size == b.size && a.date == b.date && a.time == b.time && a.second_size == b.second_size &&
      a.file_count == b.file_count &&
      Capped(a.volume_name, kVolumeNameCapacity) == Capped(b.volume_name, kVolumeNameCapacity) &&
      Capped(a.archive_name, kArchiveNameCapacity) == Capped(b.archive_name, kArchiveNameCapacity) &&
      a.archive_type == b.archive_type &&
      Capped(a.directory, kDirectoryCapacity) == Capped(b.directory, kDirectoryCapacity);
  if (!fixed_equal) return false;
  size_t length_a = StoredNotesLength(a);
  size_t length_b = StoredNotesLength(b);
  if (length_a < 2 && length_b < 2) return true;
  return length_a == length_b && a.notes.compare(0, length_a, b.notes, 0, length_b) == 0;
}

int EncodeRecord(const CatalogRecord& record, RecordImage& image) {
  image.fill(0);
  std::span<uint8_t> out(image);
  PutLong(out, kActiveAt, record.active_marker);
  PutByte(out, kInUseAt, record.in_use);
  PutByte(out, kKindAt, record.kind);
  PutString(out, kNameAt, kNameCapacity, record.name);
  PutString(out, kCategoryAt, kCategoryCapacity, record.category);
  PutLong(out, kSizeAt, record.size);
  PutLong(out, kDateAt, record.date);
  PutLong(out, kTimeAt, record.time);
  PutLong(out, kSecondSizeAt, record.second_size);
  PutWord(out, kFileCountAt, record.file_count);
  PutString(out, kVolumeNameAt, kVolumeNameCapacity, record.volume_name);
  PutString(out, kArchiveNameAt, kArchiveNameCapacity, record.archive_name);
  PutByte(out, kArchiveTypeAt, record.archive_type);
  PutString(out, kDirectoryAt, kDirectoryCapacity, record.directory);
  PutLong(out, kReservedAt, record.reserved);
  size_t notes_length = StoredNotesLength(record);
  PutWord(out, kNotesLengthAt, static_cast<uint16_t>(notes_length));
  std::copy_n(record.notes.begin(), notes_length, image.begin() + kNotesAt);
  return RecLength(record);
}

CatalogRecord DecodeRecord(std::span<const uint8_t> image) {
  CatalogRecord record;
  DecodeRecord(image, record);
  return record;
}

void DecodeRecord(std::span<const uint8_t> image, CatalogRecord& record) {
  record.active_marker = GetLong(image, kActiveAt);
  record.in_use = GetByte(image, kInUseAt);
  record.kind = GetByte(image, kKindAt);
  GetString(image, kNameAt, kNameCapacity, record.name);
  GetString(image, kCategoryAt, kCategoryCapacity, record.category);
  record.size = GetLong(image, kSizeAt);
  record.date = GetLong(image, kDateAt);
  record.time = GetLong(image, kTimeAt);
  record.second_size = GetLong(image, kSecondSizeAt);
  record.file_count = GetWord(image, kFileCountAt);
  GetString(image, kVolumeNameAt, kVolumeNameCapacity, record.volume_name);
  GetString(image, kArchiveNameAt, kArchiveNameCapacity, record.archive_name);
  record.archive_type = GetByte(image, kArchiveTypeAt);
  GetString(image, kDirectoryAt, kDirectoryCapacity, record.directory);
  record.reserved = GetLong(image, kReservedAt);
  size_t stated = std::min<size_t>(GetWord(image, kNotesLengthAt), kMaxNotesLength);
  size_t present = image.size() > kNotesAt ? image.size() - kNotesAt : 0;
  size_t length = std::min(stated, present);
  if (length == 0)
    record.notes.clear();
  else
    record.notes.assign(reinterpret_cast<const char*>(image.data()) + kNotesAt, length);
}

}  // namespace vorn::catalog
