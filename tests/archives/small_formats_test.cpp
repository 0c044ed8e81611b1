// ZOO, DWC, LBR and MD readers on damaged and boundary archives.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "archives/archive_test_support.h"

namespace vorn::archives {
namespace {

using namespace testing;

// Written once in the archive header and at the start of each entry.
constexpr uint32_t kZooTag = 0xFDC4A7DC;

// --- ZOO -------------------------------------------------------------------

void PutZooEntry(Bytes& out, uint32_t next, const std::string& name, const Bytes& variable = {}) {
  // Writes the 56 fixed bytes of an entry before its variable part. The next field, four bytes
  // after the tag, holds the absolute offset of the following entry.
  Put32(out, kZooTag);
  Put8(out, 2);
  Put8(out, 0);
  Put32(out, next);
  Put32(out, 0);
  Put16(out, DosDate(1993, 1, 1));
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, 10);
  Put32(out, 5);
  PutZeros(out, 4);  // versions, deleted, structure
  PutZeros(out, 6);  // comment position and size
  std::string field = name;
  field.resize(13, '\0');
  PutText(out, field);
  // The variable part's length comes after the fixed fields, then three zero bytes, then the
  // variable bytes themselves.
  Put16(out, variable.size());
  PutZeros(out, 3);
  out.insert(out.end(), variable.begin(), variable.end());
}

Bytes ZooHeader() {
  Bytes out;
  // The 20-byte text block puts the archive tag at offset 20.
  PutText(out, std::string("ZOO 2.10 Archive.\x1a\0\0", 20));
  Put32(out, kZooTag);
  // The header is 20+4+4+4+2 = 34 bytes, so the first entry starts at offset 34.
  Put32(out, 34);
  // The 32-bit two's-complement negation of 34.
  Put32(out, static_cast<uint32_t>(-34));
  Put16(out, 2);
  return out;
}

TEST(ZooReader, AChainThatPointsBackEndsTheArchive) {
  Bytes bytes = ZooHeader();
  // The first entry covers 34 to 90, so 90 is where the second one starts.
  PutZooEntry(bytes, 90, "FIRST.TXT");
  PutZooEntry(bytes, 34, "SECOND.TXT");  // back to the first entry
  EXPECT_EQ(ReadBytes(bytes, "L.ZOO").Names(),
            (std::vector<std::string>{"FIRST.TXT", "SECOND.TXT"}));
}

TEST(ZooReader, LongNamesLongerThanTheirVariablePartAreClipped) {
  Bytes bytes = ZooHeader();
  // 96 = 34+56+6 is where the empty-named entry begins. The variable part's first byte claims 200
  // name bytes, its second is zero, and only the four letters fit in its six bytes.
  PutZooEntry(bytes, 34 + 56 + 6, "SHORT.TXT", Bytes{200, 0, 'L', 'O', 'N', 'G'});
  PutZooEntry(bytes, 0, "");
  EXPECT_EQ(ReadBytes(bytes, "V.ZOO").Names(), std::vector<std::string>{"LONG"});
}

TEST(ZooReader, AWrongArchiveTagGivesNothing) {
  Bytes bytes = ZooHeader();
  // Offset 20 is the first byte of the archive tag.
  bytes[20] ^= 1;
  PutZooEntry(bytes, 0, "");
  EXPECT_TRUE(ReadBytes(bytes, "T.ZOO").members.empty());
}

// --- DWC -------------------------------------------------------------------

// Members A0001, A0002, ... with `entries` directory entries of `entry_size`
// bytes, the trailer, then `after` bytes.
Bytes MakeDwc(uint32_t entries, uint8_t entry_size = 34, size_t after = 0) {
  // Each entry carries 13+4+4+4 = 25 bytes of fields and is then padded or cut to entry_size.
  Bytes out;
  for (uint32_t i = 0; i < entries; ++i) {
    Bytes entry;
    char name[16];
    std::snprintf(name, sizeof name, "A%04u", i + 1);
    std::string field = name;
    field.resize(13, '\0');
    PutText(entry, field);
    Put32(entry, 100);
    Put32(entry, (uint32_t{DosDate(1990, 6, 1)} << 16) | DosTime(1, 0, 0));
    Put32(entry, 50);
    entry.resize(entry_size, 0);
    out.insert(out.end(), entry.begin(), entry.end());
  }
  // The trailer is 2+1+17+4+3 = 27 bytes, the size stored in its first field. It ends with the
  // entry count and "DWC".
  Put16(out, 27);
  Put8(out, entry_size);
  PutZeros(out, 17);
  Put32(out, entries);
  PutText(out, "DWC");
  out.insert(out.end(), after, 'z');
  return out;
}

TEST(DwcReader, HoldsAtMostEighteenHundredEntries) {
  EXPECT_EQ(ReadBytes(MakeDwc(1800), "M.DWC").members.size(), 1800u);
  // One entry more than 1800 makes the reader list none of them.
  EXPECT_TRUE(ReadBytes(MakeDwc(1801), "M.DWC").members.empty());
}

// The trailer is searched for in ten overlapping windows of 256 bytes that
// step back 251 bytes from the end.
TEST(DwcReader, FindsTheTrailerWithinTheLastTenWindows) {
  struct Case {
    size_t after;
    size_t members;
  };
  // The ten windows reach 9×251+256 = 2515 bytes back from the end. With 2506 bytes after the
  // trailer, its final "DWC" starts 2509 bytes back, which is inside; with 2600 it starts 2603
  // back, which is outside.
  const Case cases[] = {{0, 2}, {253, 2}, {255, 2}, {2000, 2}, {2506, 2}, {2600, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(ReadBytes(MakeDwc(2, 34, c.after), "W.DWC").members.size(), c.members) << c.after;
}

TEST(DwcReader, RejectsDirectoriesThatDoNotFit) {
  // Ten-byte entries are shorter than the 25 bytes of fields each entry carries.
  Bytes tiny_entries = MakeDwc(3, 10);
  Bytes beyond_start = MakeDwc(2);
  beyond_start[beyond_start.size() - 27] = 0xFF;  // trailer size: directory before the file
  beyond_start[beyond_start.size() - 26] = 0xFF;
  for (const Bytes& bytes : {tiny_entries, beyond_start})
    EXPECT_TRUE(ReadBytes(bytes, "R.DWC").members.empty());
  // Wider entries are accepted, and the bytes past the fields are skipped.
  Bytes wide_entries = MakeDwc(2, 40);
  EXPECT_EQ(ReadBytes(wide_entries, "R.DWC").Names(), (std::vector<std::string>{"A0001", "A0002"}));
}

// --- LBR -------------------------------------------------------------------

void PutLbrEntry(Bytes& out, uint8_t status, const std::string& name, const std::string& ext,
                 uint16_t sectors, uint16_t days) {
  // One 32-byte entry: a status byte, a space-padded 8-byte name and 3-byte extension, an index of
  // 1, a sector count, four zeros, a day count, and ten zeros.
  Put8(out, status);
  std::string field = name;
  field.resize(8, ' ');
  PutText(out, field);
  field = ext;
  field.resize(3, ' ');
  PutText(out, field);
  Put16(out, 1);
  Put16(out, sectors);
  PutZeros(out, 4);
  Put16(out, days);
  PutZeros(out, 10);
}

TEST(LbrReader, SizesAreSectorsAndDatesCountFromNineteenSeventyEight) {
  Bytes bytes;
  // The unnamed first entry is the directory. Its one 128-byte sector holds four 32-byte entries,
  // this one and the next three.
  PutLbrEntry(bytes, 0, "", "", 1, 0);
  // Padding spaces are trimmed and the extension is joined with a dot. Three sectors give 3×128 =
  // 384 bytes, and day 1 is 1978-01-01.
  PutLbrEntry(bytes, 0, " PAD ", " C ", 3, 1);
  // Day 0 lists the date as "-", and an empty extension adds no dot.
  PutLbrEntry(bytes, 0, "NODATE", "", 1, 0);
  // Day 366 is 1979-01-01, 731 is 1980-01-01, 762 is February 1, and 790 is February 29.
  PutLbrEntry(bytes, 0, "LEAP", "", 1, 790);  // 1980-02-29
  EXPECT_EQ(ReadBytes(bytes, "D.LBR").Lines(),
            (std::vector<std::string>{"PAD.C\t384\t384\t1978-01-01\t00:00:00",
                                      "NODATE\t128\t128\t-\t00:00:00",
                                      "LEAP\t128\t128\t1980-02-29\t00:00:00"}));
}

TEST(LbrReader, ADirectoryLongerThanTheFileStopsAtItsEnd) {
  Bytes bytes;
  // 60000 sectors would run far past the 64 bytes written, and only the one entry that exists is
  // listed.
  PutLbrEntry(bytes, 0, "", "", 60000, 0);
  PutLbrEntry(bytes, 0, "ONLY", "ONE", 1, 1);
  EXPECT_EQ(ReadBytes(bytes, "S.LBR").Names(), std::vector<std::string>{"ONLY.ONE"});
  Bytes empty_directory;
  // A directory of zero sectors holds no entries, so the HIDDEN entry after it is never read.
  PutLbrEntry(empty_directory, 0, "", "", 0, 0);
  PutLbrEntry(empty_directory, 0, "HIDDEN", "", 1, 1);
  EXPECT_TRUE(ReadBytes(empty_directory, "E.LBR").members.empty());
}

// --- MD --------------------------------------------------------------------

Bytes MakeMdHeader(const std::string& name, uint16_t length, uint32_t compressed) {
  // The fixed part is 4+2+2+17+4+4+2+4+2+1 = 42 bytes before the name. That is why FIRST is given
  // length 47 = 42+5 and X is given 43.
  Bytes out;
  PutText(out, "MDmd");
  PutZeros(out, 2);
  Put16(out, length);
  PutZeros(out, 17);
  // The second size field is always twice the first, as the tests need no other ratio.
  Put32(out, compressed * 2);
  Put32(out, compressed);
  PutZeros(out, 2);
  Put32(out, (uint32_t{DosDate(1991, 1, 1)} << 16));
  PutZeros(out, 2);
  Put8(out, name.size());
  PutText(out, name);
  return out;
}

TEST(MdReader, AHeaderThatDoesNotAdvanceEndsTheArchive) {
  // With length 0 the next header would be read at the same offset again.
  Bytes bytes = MakeMdHeader("LOOP", 0, 0);
  // The zero bytes after the header fill the file out to 130 bytes.
  bytes.resize(130, 0);
  EXPECT_TRUE(ReadBytes(bytes, "L.MD").members.empty());
}

TEST(MdReader, ALastHeaderCutShortIsNotAMember) {
  Bytes bytes = MakeMdHeader("FIRST", 47, 3);
  PutText(bytes, "abc");
  // This header is 42+6 = 48 bytes long.
  Bytes cut = MakeMdHeader("SECOND", 60, 0);
  bytes.insert(bytes.end(), cut.begin(), cut.end());  // 48 of its 60 bytes
  EXPECT_EQ(ReadBytes(bytes, "C.MD").Names(), std::vector<std::string>{"FIRST"});
  Bytes wrong = MakeMdHeader("X", 43, 0);
  // A lowercase first byte spoils "MDmd", so not even the first header is accepted.
  wrong[0] = 'm';
  EXPECT_TRUE(ReadBytes(wrong, "W.MD").members.empty());
}

}  // namespace
}  // namespace vorn::archives
