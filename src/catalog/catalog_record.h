// The catalog record: one layout for volumes, archives and files.
//
// Stored image (little-endian; string[n] = length byte + n characters, the
// bytes behind the length carry no meaning):
//
//   offset width type        field
//      0     4  LongInt      active marker, 0 in a stored record (the engine's
//                            deleted-record link)
//      4     1  byte         in-use flag: 1 in every catalog record, 0 in a
//                            blank buffer and in the statistics record
//      5     1  byte         record kind: 0 file, 1 archive, 2 volume
//      6    13  string[12]   name
//     19     9  string[8]    category, as entered
//     28     4  LongInt      size
//     32     4  LongInt      date: days since 1 Jan 1600, -1 = no valid date
//     36     4  LongInt      time: seconds since midnight
//     40     4  LongInt      second size: compressed size of a member,
//                            capacity of a volume, 0 otherwise
//     44     2  Word         number of files of an archive
//     46    13  string[12]   volume name
//     59     9  string[8]    archive base name
//     68     1  byte         archive type
//     69    37  string[36]   directory path on the volume
//    106     4  LongInt      reserved, 0
//    110     2  Word         notes length, including the closing Ctrl-Z
//    112     n  bytes        notes text, ending with character 26
//
// The stored length is 112 + notes length when the in-use flag is set, else
// 112; the longest record is 533 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace vorn::catalog {

enum class RecordKind : uint8_t { kFile = 0, kArchive = 1, kVolume = 2 };

constexpr int kFixedPartLength = 112;
constexpr int kMaxNotesLength = 421;
constexpr int kMaxRecordLength = kFixedPartLength + kMaxNotesLength;  // 533
constexpr char kNotesEnd = 26;

// Capacities of the string fields.
constexpr int kNameCapacity = 12;
constexpr int kCategoryCapacity = 8;
constexpr int kVolumeNameCapacity = 12;
constexpr int kArchiveNameCapacity = 8;
constexpr int kDirectoryCapacity = 36;

using RecordImage = std::array<uint8_t, kMaxRecordLength>;

struct CatalogRecord {
  int32_t active_marker = 0;
  uint8_t in_use = 0;
  uint8_t kind = 0;  // a RecordKind value
  std::string name;
  std::string category;
  int32_t size = 0;
  int32_t date = 0;
  int32_t time = 0;
  int32_t second_size = 0;
  uint16_t file_count = 0;
  std::string volume_name;
  std::string archive_name;
  uint8_t archive_type = 0;
  std::string directory;
  int32_t reserved = 0;
  // The notes bytes as stored, closing Ctrl-Z included; their count is the
  // notes length. A record without notes holds just the Ctrl-Z.
  std::string notes = std::string(1, kNotesEnd);

  bool IsVolume() const { return kind == static_cast<uint8_t>(RecordKind::kVolume); }
  bool IsArchive() const { return kind == static_cast<uint8_t>(RecordKind::kArchive); }
  bool IsFile() const { return kind == static_cast<uint8_t>(RecordKind::kFile); }
  // A member of an archive: a file record with an archive base name.
  bool IsMember() const { return IsFile() && !archive_name.empty(); }
};

// The state of every record buffer before it is filled: all zero except
// notes length 1 and the Ctrl-Z.
CatalogRecord BlankRecord();

// 112 + notes length when the in-use flag is set, else 112.
int RecLength(const CatalogRecord& record);

// Record equality used to skip unchanged records: every field but the
// reserved one; notes count as equal when both are shorter than 2 bytes.
bool EqualRec(const CatalogRecord& a, const CatalogRecord& b);

// Writes the record's image into a 533-byte buffer (strings cut to their
// capacity, notes to 421 bytes; unused bytes zero) and returns RecLength.
int EncodeRecord(const CatalogRecord& record, RecordImage& image);

// The record as storing it and reading it back gives it: strings cut to
// their capacities, notes to 421 bytes.
CatalogRecord StoredForm(const CatalogRecord& record);

// Reads a record from a stored image of the given length. Lengths recorded
// in the image are checked against their capacities and against the bytes
// present, so a damaged image yields a record, never a read past the buffer.
CatalogRecord DecodeRecord(std::span<const uint8_t> image);
// The same into `record`, reusing its strings' storage.
void DecodeRecord(std::span<const uint8_t> image, CatalogRecord& record);

}  // namespace vorn::catalog
