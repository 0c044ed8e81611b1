/*
 * Converts catalog records to and from their stored byte images, and measures and compares them as
 * they would be stored. EncodeRecord writes every field at a fixed offset into a zeroed 533-byte
 * buffer and returns the length that is actually stored. DecodeRecord reads the same offsets back
 * and limits the notes length to the bytes really present. StoredForm and EqualRec apply the same
 * capacity limits to in-memory strings as the encoder, so a record compares equal to its own
 * stored copy.
 */
#include "catalog/catalog_record.h"

#include <algorithm>
#include <string_view>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace vorn::catalog {

namespace {

// Field offsets of the fixed part.
constexpr size_t kActiveAt = 0;
constexpr size_t kInUseAt = 4;
constexpr size_t kKindAt = 5;
// Each string field takes its capacity plus one length byte: the name at 6 spans 13 bytes, so the
// category starts at 19.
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
// The reserved LongInt fills 106..109; the notes length word sits at 110..111, and the notes text
// starts at 112, which equals kFixedPartLength.
constexpr size_t kNotesLengthAt = 110;
constexpr size_t kNotesAt = 112;

// Returns at most the first `capacity` characters, which are all the image keeps, so strings that
// differ only beyond their capacity compare equal.
std::string_view Capped(const std::string& text, int capacity) {
  return std::string_view(text).substr(0, std::min(text.size(), static_cast<size_t>(capacity)));
}

// Notes longer than 421 bytes are stored cut; for example, 500 notes bytes count as 421 here and
// in the encoder.
size_t StoredNotesLength(const CatalogRecord& record) {
  return std::min(record.notes.size(), static_cast<size_t>(kMaxNotesLength));
}

}  // namespace

CatalogRecord BlankRecord() { return CatalogRecord{}; }

int RecLength(const CatalogRecord& record) {
  // A record whose in-use flag is 0 stores no notes, even though its notes string holds the
  // Ctrl-Z, so a blank buffer measures 112.
  if (record.in_use == 0) return kFixedPartLength;
  return kFixedPartLength + static_cast<int>(StoredNotesLength(record));
}

bool EqualRec(const CatalogRecord& a, const CatalogRecord& b) {
  // The reserved field is left out, and each string is compared only up to its capacity.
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
  // Notes of 0 or 1 byte both mean no notes, so empty notes and a lone Ctrl-Z count as the same.
  if (length_a < 2 && length_b < 2) return true;
  // Otherwise the stored notes must have the same length and the same bytes.
  return length_a == length_b && a.notes.compare(0, length_a, b.notes, 0, length_b) == 0;
}

int EncodeRecord(const CatalogRecord& record, RecordImage& image) {
  // Zeroing first leaves all unused bytes at 0, including the bytes behind short strings, so equal
  // inputs give identical images.
  image.fill(0);
  base::ByteWriter out(image);
  out.PutI32(kActiveAt, record.active_marker);
  out.PutU8(kInUseAt, record.in_use);
  out.PutU8(kKindAt, record.kind);
  out.PutLengthPrefixed(kNameAt, kNameCapacity, record.name);
  out.PutLengthPrefixed(kCategoryAt, kCategoryCapacity, record.category);
  out.PutI32(kSizeAt, record.size);
  out.PutI32(kDateAt, record.date);
  out.PutI32(kTimeAt, record.time);
  out.PutI32(kSecondSizeAt, record.second_size);
  out.PutU16(kFileCountAt, record.file_count);
  out.PutLengthPrefixed(kVolumeNameAt, kVolumeNameCapacity, record.volume_name);
  out.PutLengthPrefixed(kArchiveNameAt, kArchiveNameCapacity, record.archive_name);
  out.PutU8(kArchiveTypeAt, record.archive_type);
  out.PutLengthPrefixed(kDirectoryAt, kDirectoryCapacity, record.directory);
  out.PutI32(kReservedAt, record.reserved);
  size_t notes_length = StoredNotesLength(record);
  // The notes length and text are written even when the in-use flag is 0, but RecLength then
  // returns 112, so they lie beyond the stored length.
  out.PutU16(kNotesLengthAt, static_cast<uint16_t>(notes_length));
  std::copy_n(record.notes.begin(), notes_length, image.begin() + kNotesAt);
  return RecLength(record);
}

CatalogRecord StoredForm(const CatalogRecord& record) {
  // Cut in place: far cheaper than the round trip through an image, which
  // gives the same record.
  auto cut = [](std::string& text, size_t capacity) {
    if (text.size() > capacity) text.resize(capacity);
  };
  CatalogRecord stored = record;
  cut(stored.name, kNameCapacity);
  cut(stored.category, kCategoryCapacity);
  cut(stored.volume_name, kVolumeNameCapacity);
  cut(stored.archive_name, kArchiveNameCapacity);
  cut(stored.directory, kDirectoryCapacity);
  // Each field is cut to the same limit the encoder applies.
  cut(stored.notes, kMaxNotesLength);
  return stored;
}

CatalogRecord DecodeRecord(std::span<const uint8_t> image) {
  CatalogRecord record;
  DecodeRecord(image, record);
  return record;
}

void DecodeRecord(std::span<const uint8_t> image, CatalogRecord& record) {
  const base::ByteReader in(image);
  record.active_marker = in.I32(kActiveAt);
  record.in_use = in.U8(kInUseAt);
  record.kind = in.U8(kKindAt);
  in.LengthPrefixed(kNameAt, kNameCapacity, record.name);
  in.LengthPrefixed(kCategoryAt, kCategoryCapacity, record.category);
  record.size = in.I32(kSizeAt);
  record.date = in.I32(kDateAt);
  record.time = in.I32(kTimeAt);
  record.second_size = in.I32(kSecondSizeAt);
  record.file_count = in.U16(kFileCountAt);
  in.LengthPrefixed(kVolumeNameAt, kVolumeNameCapacity, record.volume_name);
  in.LengthPrefixed(kArchiveNameAt, kArchiveNameCapacity, record.archive_name);
  record.archive_type = in.U8(kArchiveTypeAt);
  in.LengthPrefixed(kDirectoryAt, kDirectoryCapacity, record.directory);
  record.reserved = in.I32(kReservedAt);
  // The stated length is capped at 421 and then at the bytes after offset 112; for example, a
  // 120-byte image stating 50 gives 8 notes bytes.
  size_t stated = std::min<size_t>(in.U16(kNotesLengthAt), kMaxNotesLength);
  size_t present = image.size() > kNotesAt ? image.size() - kNotesAt : 0;
  size_t length = std::min(stated, present);
  // A zero length empties the notes instead of keeping the Ctrl-Z, so a 112-byte image decodes
  // with empty notes.
  if (length == 0)
    record.notes.clear();
  else
    record.notes.assign(reinterpret_cast<const char*>(image.data()) + kNotesAt, length);
}

}  // namespace vorn::catalog
