/*
 * Checks how catalog records and statistics records turn into byte images and back. EncodeRecord
 * lays out a 112-byte fixed part followed by the notes and DecodeRecord reads it back. StoredForm,
 * RecLength and BlankRecord must agree with what such an image holds. EqualRec's rules are tested
 * field by field, and all-0xFF or cut-short images are shown to decode within the field widths.
 * The statistics tests cover the offsets in EncodeStatistics and how ApplyToTotals adds and
 * removes records per kind, wrapping like 32-bit fields.
 */
#include "catalog/catalog_record.h"

#include <gtest/gtest.h>

#include "base/archive_type.h"
#include "catalog/statistics_record.h"

namespace vorn::catalog {
namespace {

// Values are picked so each field shows in the image. 0x01020304 exposes the byte order, date -1
// gives four 0xFF bytes, and file count 0x0506 splits into two different bytes.
CatalogRecord SampleMember() {
  CatalogRecord r;
  r.in_use = 1;
  r.kind = static_cast<uint8_t>(RecordKind::kFile);
  r.name = "A.TXT";
  r.category = "Docs";
  r.size = 0x01020304;
  r.date = -1;
  r.time = 3661;
  r.second_size = 700;
  r.file_count = 0x0506;
  r.volume_name = "DISK1";
  r.archive_name = "DOCS";
  r.archive_type = base::ArchiveCode(base::ArchiveType::kZip);
  r.directory = "\\SUB\\";
  r.reserved = 0;
  r.notes = std::string("hi") + kNotesEnd;
  return r;
}

// Little-endian 32-bit read; the high byte is widened to unsigned before it is shifted into bit
// 31.
uint32_t Long(const RecordImage& image, int at) {
  return image[at] | image[at + 1] << 8 | image[at + 2] << 16 | static_cast<uint32_t>(image[at + 3]) << 24;
}

// Strings are stored as a length byte followed by that many characters. This reads the one whose
// length byte is at the given offset.
std::string Str(const RecordImage& image, int at) {
  return std::string(image.begin() + at + 1, image.begin() + at + 1 + image[at]);
}

TEST(CatalogRecord, ImageHasEveryFieldAtItsOffset) {
  RecordImage image;
  // 112 for the fixed part plus 3 notes bytes: "hi" and the end marker.
  EXPECT_EQ(EncodeRecord(SampleMember(), image), 112 + 3);
  EXPECT_EQ(Long(image, 0), 0u);
  EXPECT_EQ(image[4], 1);
  EXPECT_EQ(image[5], 0);
  // The offsets fix the widths. Name 6..18 is a length byte plus 12 characters and category 19..27
  // one plus 8. Volume 46..58 is one plus 12, archive 59..67 one plus 8, and directory 69..105 one
  // plus 36.
  EXPECT_EQ(Str(image, 6), "A.TXT");
  EXPECT_EQ(Str(image, 19), "Docs");
  EXPECT_EQ(Long(image, 28), 0x01020304u);
  EXPECT_EQ(Long(image, 32), 0xFFFFFFFFu);
  EXPECT_EQ(Long(image, 36), 3661u);
  EXPECT_EQ(Long(image, 40), 700u);
  EXPECT_EQ(image[44], 0x06);
  EXPECT_EQ(image[45], 0x05);
  EXPECT_EQ(Str(image, 46), "DISK1");
  EXPECT_EQ(Str(image, 59), "DOCS");
  EXPECT_EQ(image[68], 9);
  EXPECT_EQ(Str(image, 69), "\\SUB\\");
  EXPECT_EQ(Long(image, 106), 0u);
  // Offset 110 holds the notes length, 3 here, and the notes bytes follow the fixed part from
  // offset 112.
  EXPECT_EQ(image[110], 3);
  EXPECT_EQ(image[111], 0);
  EXPECT_EQ(std::string(image.begin() + 112, image.begin() + 115), std::string("hi\x1a"));
}

TEST(CatalogRecord, RoundTripKeepsEveryField) {
  RecordImage image;
  int length = EncodeRecord(SampleMember(), image);
  // Only the encoded length is passed, so decoding sees exactly the bytes EncodeRecord produced.
  CatalogRecord back = DecodeRecord(std::span(image).first(length));
  EXPECT_TRUE(EqualRec(back, SampleMember()));
  EXPECT_EQ(back.notes, SampleMember().notes);
  EXPECT_EQ(back.file_count, 0x0506);
  EXPECT_EQ(back.reserved, 0);
}

TEST(CatalogRecord, StoredFormIsWhatTheImageGivesBack) {
  CatalogRecord overlong = SampleMember();
  overlong.name = "A LONG FILE NAME.TEXT";
  overlong.category = "Category too long";
  overlong.volume_name = "VOLUME NAME TOO LONG";
  overlong.archive_name = "ARCHIVES1";
  overlong.directory = std::string(50, 'D');
  // Each field is longer than its width, and the notes exceed the 421 bytes a record can carry.
  // StoredForm must cut them exactly as encoding does. The unused copy checks the same agreement
  // for in-use flag 0.
  overlong.notes = std::string(500, 'n');
  CatalogRecord unused = overlong;
  unused.in_use = 0;
  CatalogRecord no_notes = SampleMember();
  no_notes.notes.clear();
  for (const CatalogRecord& r : {SampleMember(), overlong, unused, no_notes, BlankRecord()}) {
    RecordImage image;
    EncodeRecord(r, image);
    const CatalogRecord back = DecodeRecord(image);
    const CatalogRecord stored = StoredForm(r);
    EXPECT_TRUE(EqualRec(stored, back)) << r.name;
    EXPECT_EQ(stored.name, back.name);
    EXPECT_EQ(stored.category, back.category);
    EXPECT_EQ(stored.volume_name, back.volume_name);
    EXPECT_EQ(stored.archive_name, back.archive_name);
    EXPECT_EQ(stored.directory, back.directory);
    EXPECT_EQ(stored.notes, back.notes);
    EXPECT_EQ(stored.reserved, back.reserved);
  }
}

TEST(CatalogRecord, BlankRecordIsZeroWithEmptyNotes) {
  RecordImage image;
  EXPECT_EQ(EncodeRecord(BlankRecord(), image), 112);
  // The whole image is checked, including the byte past the returned length: byte 110 is notes
  // length 1 and byte 112 is the end marker 26.
  for (int i = 0; i < kMaxRecordLength; ++i) {
    uint8_t expected = i == 110 ? 1 : i == 112 ? 26 : 0;
    ASSERT_EQ(image[i], expected) << "offset " << i;
  }
}

TEST(CatalogRecord, RecLengthFollowsInUseFlagAndNotes) {
  CatalogRecord r = SampleMember();
  // 112 + 3 = 115. With 421 notes bytes the length is 112 + 421 = 533, and 600 bytes are capped at
  // that same 533.
  EXPECT_EQ(RecLength(r), 115);
  r.notes = std::string(421, 'x');
  EXPECT_EQ(RecLength(r), 533);
  r.notes = std::string(600, 'x');  // never more than the longest record
  EXPECT_EQ(RecLength(r), 533);
  r.in_use = 0;
  // With in-use flag 0 the length is the fixed part only, whatever the notes hold.
  EXPECT_EQ(RecLength(r), 112);
}

TEST(CatalogRecord, EqualityRules) {
  struct Case {
    const char* what;
    void (*change)(CatalogRecord&);
    bool equal;
  };
  const Case cases[] = {
      {"unchanged", [](CatalogRecord&) {}, true},
      {"reserved field ignored", [](CatalogRecord& r) { r.reserved = 7; }, true},
      {"marker", [](CatalogRecord& r) { r.active_marker = 1; }, false},
      {"in use", [](CatalogRecord& r) { r.in_use = 0; }, false},
      {"kind", [](CatalogRecord& r) { r.kind = 1; }, false},
      {"name", [](CatalogRecord& r) { r.name = "B.TXT"; }, false},
      {"category", [](CatalogRecord& r) { r.category = "docs"; }, false},
      {"size", [](CatalogRecord& r) { r.size++; }, false},
      {"date", [](CatalogRecord& r) { r.date = 0; }, false},
      {"time", [](CatalogRecord& r) { r.time++; }, false},
      {"second size", [](CatalogRecord& r) { r.second_size++; }, false},
      {"file count", [](CatalogRecord& r) { r.file_count++; }, false},
      {"volume", [](CatalogRecord& r) { r.volume_name = "DISK2"; }, false},
      {"archive", [](CatalogRecord& r) { r.archive_name = "DOC"; }, false},
      {"type", [](CatalogRecord& r) { r.archive_type = 1; }, false},
      {"directory", [](CatalogRecord& r) { r.directory = "\\"; }, false},
      {"notes text", [](CatalogRecord& r) { r.notes = std::string("ho") + kNotesEnd; }, false},
      {"notes length", [](CatalogRecord& r) { r.notes = std::string("h") + kNotesEnd; }, false},
  };
  for (const Case& c : cases) {
    CatalogRecord changed = SampleMember();
    c.change(changed);
    EXPECT_EQ(EqualRec(SampleMember(), changed), c.equal) << c.what;
  }
}

TEST(CatalogRecord, NotesShorterThanTwoBytesAllCountAsNone) {
  CatalogRecord a = SampleMember(), b = SampleMember();
  // A lone end marker, an empty string and a single character all compare as having no notes.
  a.notes = std::string(1, kNotesEnd);
  b.notes = "";
  EXPECT_TRUE(EqualRec(a, b));
  b.notes = "x";
  EXPECT_TRUE(EqualRec(a, b));
}

TEST(CatalogRecord, DamagedImageDecodesWithinItsBounds) {
  RecordImage image;
  // Every length byte reads as 255, so the sizes below show each field clamped to its width: 12,
  // 8, 12, 8 and 36, and 421 for the notes.
  image.fill(0xFF);
  CatalogRecord r = DecodeRecord(std::span(image));
  EXPECT_EQ(r.name.size(), 12u);
  EXPECT_EQ(r.category.size(), 8u);
  EXPECT_EQ(r.volume_name.size(), 12u);
  EXPECT_EQ(r.archive_name.size(), 8u);
  EXPECT_EQ(r.directory.size(), 36u);
  EXPECT_EQ(r.notes.size(), 421u);
  // Notes length beyond the bytes present, and an image shorter than the
  // fixed part.
  CatalogRecord short_notes = DecodeRecord(std::span(image).first(120));
  EXPECT_EQ(short_notes.notes.size(), 8u);
  CatalogRecord stub = DecodeRecord(std::span(image).first(10));
  // With 10 bytes, only offsets 7..9 of the name remain, so the name is three 0xFF bytes padded
  // with zeros to 12. The size at offset 28 lies beyond the image and reads as 0.
  EXPECT_EQ(stub.name, std::string("\xFF\xFF\xFF") + std::string(9, '\0'));
  EXPECT_EQ(stub.size, 0);
}

TEST(StatisticsRecord, ImageOffsets) {
  StatisticsRecord s;
  s.record_count = 1;
  s.found_count = 2;
  s.member_count = 3;
  s.size_total = 4;
  s.compressed_total = 5;
  s.uncompressed_total = 6;
  s.version = kCatalogVersion;
  // The selector head starts at offset 59. Its byte at 111 holds 100 + 52 = 152, so it reaches to
  // the end of the 112-byte image.
  for (int i = 0; i < kSelectorHeadLength; ++i) s.selector_head[i] = static_cast<uint8_t>(100 + i);
  StatisticsImage image = EncodeStatistics(s);
  const struct {
    int at;
    uint8_t value;
  } expected[] = {{4, 0}, {5, 1}, {9, 2}, {13, 3}, {25, 4}, {29, 5}, {33, 6}, {17, 0}, {37, 0},
                  {46, 4}, {47, '3'}, {48, '.'}, {49, '7'}, {50, '3'}, {59, 100}, {111, 152}};
  for (const auto& e : expected) EXPECT_EQ(image[e.at], e.value) << "offset " << e.at;
  EXPECT_EQ(DecodeStatistics(image), s);
}

TEST(StatisticsRecord, TotalsPerRecordKind) {
  StatisticsRecord volume, archive, file;
  CatalogTotals totals{&volume, &archive, &file};
  CatalogRecord vol;
  vol.in_use = 1;
  vol.kind = 2;
  vol.size = 1000;
  ApplyToTotals(RecordKind::kVolume, vol, +1, totals);
  CatalogRecord arc = vol;
  arc.kind = 1;
  arc.size = 300;
  ApplyToTotals(RecordKind::kArchive, arc, +1, totals);
  CatalogRecord plain = vol;
  plain.kind = 0;
  plain.size = 50;
  ApplyToTotals(RecordKind::kFile, plain, +1, totals);
  CatalogRecord member = SampleMember();
  member.size = 80;
  member.second_size = 20;
  ApplyToTotals(RecordKind::kFile, member, +1, totals);
  CatalogRecord unused = member;  // a record with in-use flag 0 counts nothing
  unused.in_use = 0;
  ApplyToTotals(RecordKind::kFile, unused, +1, totals);

  // The volume's found count of 2 comes from the archive and the plain file. The member adds to
  // the archive's found count and gives its compressed and uncompressed totals, 20 and 80. The
  // file totals take both file records: 50 + 80 = 130.
  EXPECT_EQ(volume.record_count, 1);
  EXPECT_EQ(volume.size_total, 1000);
  EXPECT_EQ(volume.found_count, 2);  // the archive and the plain file
  EXPECT_EQ(archive.record_count, 1);
  EXPECT_EQ(archive.size_total, 300);
  EXPECT_EQ(archive.found_count, 1);
  EXPECT_EQ(archive.compressed_total, 20);
  EXPECT_EQ(archive.uncompressed_total, 80);
  EXPECT_EQ(file.record_count, 2);
  EXPECT_EQ(file.size_total, 130);
  EXPECT_EQ(file.member_count, 1);

  // Removing every record with -1, in reverse order, must bring all three statistics back to their
  // default values.
  ApplyToTotals(RecordKind::kFile, member, -1, totals);
  ApplyToTotals(RecordKind::kFile, plain, -1, totals);
  ApplyToTotals(RecordKind::kArchive, arc, -1, totals);
  ApplyToTotals(RecordKind::kVolume, vol, -1, totals);
  EXPECT_EQ(volume, StatisticsRecord{});
  EXPECT_EQ(archive, StatisticsRecord{});
  EXPECT_EQ(file, StatisticsRecord{});
}

TEST(StatisticsRecord, TotalsWrapLikeTheirFields) {
  StatisticsRecord file;
  file.size_total = 2147483647;
  CatalogRecord r;
  r.in_use = 1;
  r.size = 1;
  // Only the file statistics are given; the volume and archive pointers are null.
  ApplyToTotals(RecordKind::kFile, r, +1, CatalogTotals{nullptr, nullptr, &file});
  // 2147483647 + 1 wraps to the lowest 32-bit value, just as the stored field would.
  EXPECT_EQ(file.size_total, -2147483647 - 1);
}

}  // namespace
}  // namespace vorn::catalog
