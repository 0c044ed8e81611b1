/*
 * Checks the key-building helpers. It covers LongToKey's byte form of integers, the upper-case
 * mapping over all 256 byte values, name and extension splitting, and BuildKey for every index of
 * each record kind. It also covers the field letters that choose index 2's parts and KeyToName's
 * way back from an archive key. Record marks each record as in use, while ReadMe and DocsMember
 * fill the fields that the letter cases read.
 */
#include "catalog/keys.h"

#include <gtest/gtest.h>

#include "base/archive_type.h"
#include "catalog/upper_case.h"

namespace vorn::catalog {
namespace {

constexpr RecordKind kVol = RecordKind::kVolume;
constexpr RecordKind kArc = RecordKind::kArchive;
constexpr RecordKind kFil = RecordKind::kFile;

// in_use is set because a default record, used in the last key case, builds no key at all.
CatalogRecord Record(RecordKind kind, const char* name) {
  CatalogRecord r;
  r.in_use = 1;
  r.kind = static_cast<uint8_t>(kind);
  r.name = name;
  return r;
}

CatalogRecord ReadMe() {
  CatalogRecord r = Record(kFil, "read.me");
  r.size = 1000;
  r.date = 140000;
  r.time = 45296;
  r.category = "Text";
  r.volume_name = "disk1";
  r.directory = "\\doc\\";
  return r;
}

CatalogRecord DocsMember() {
  CatalogRecord r = Record(kFil, "A.TXT");
  r.archive_name = "DOCS";
  r.archive_type = base::ArchiveCode(base::ArchiveType::kZip);
  r.volume_name = "Disk1";
  return r;
}

TEST(Keys, LongToKeyKeepsSignedOrder) {
  // The expected bytes are big-endian with the top bit flipped: 1000 is 0x03E8, and -1 becomes 7F
  // FF FF FF. Plain string comparison therefore orders keys as signed integers, which the loop
  // below checks from INT32_MIN up to INT32_MAX.
  EXPECT_EQ(LongToKey(0), std::string("\x80\0\0\0", 4));
  EXPECT_EQ(LongToKey(1000), std::string("\x80\0\x03\xE8", 4));
  EXPECT_EQ(LongToKey(-1), std::string("\x7F\xFF\xFF\xFF", 4));
  const int32_t ordered[] = {INT32_MIN, -65536, -1, 0, 1, 255, 256, 65536, INT32_MAX};
  for (size_t i = 1; i < std::size(ordered); ++i)
    EXPECT_LT(LongToKey(ordered[i - 1]), LongToKey(ordered[i])) << ordered[i];
}

TEST(Keys, UpperCaseTable) {
  // Only lower-case ASCII letters change; '{' and '~', which follow 'z', stay as they are.
  EXPECT_EQ(Up("abc.z{~"), "ABC.Z{~");
  const struct {
    unsigned char in, out;
  } cases[] = {{0x80, 0x80}, {0x81, 0x9A}, {0x82, 'E'}, {0x84, 0x8E}, {0x86, 0x8F}, {0x87, 0x80},
               {0x8A, 'E'},  {0x8D, 'I'},  {0x8E, 0x8E}, {0x91, 0x92}, {0x94, 0x99}, {0x97, 'U'},
               {0x98, 'Y'},  {0xA0, 'A'},  {0xA3, 'U'}, {0xA4, 0xA5}, {0xA5, 0xA5}, {0xA6, 0xA6},
               {0xE1, 0xE1}, {'a', 'A'},   {'z', 'Z'},  {'1', '1'}};
  for (const auto& c : cases) EXPECT_EQ(UpChar(c.in), c.out) << std::hex << int(c.in);
  std::string every;
  // The string holds all 256 bytes, including '\0', so the check shows that Up maps each byte
  // through UpChar without stopping at a NUL or changing the length.
  for (int c = 0; c < 256; ++c) every += static_cast<char>(c);
  const std::string upper = Up(every);
  for (int c = 0; c < 256; ++c)
    EXPECT_EQ(static_cast<unsigned char>(upper[static_cast<size_t>(c)]), UpChar(static_cast<unsigned char>(c))) << c;
}

TEST(Keys, NameParts) {
  EXPECT_EQ(JustName("README.TXT"), "README");
  // The path up to the last backslash is dropped first, so the dot in "X.Y" is not taken as an
  // extension.
  EXPECT_EQ(JustName("A:\\X.Y\\NAME"), "NAME");
  EXPECT_EQ(JustExtension("DOCS.ZIP"), "ZIP");
  EXPECT_EQ(JustExtension("NOEXT"), "");
  // Extensions are cut to three characters, and a name without a dot gives an empty one.
  EXPECT_EQ(JustExtension("A.LONGER"), "LON");
}

// One BuildKey expectation. In these cases the letters change only index 2, and what labels a
// failure.
struct KeyCase {
  const char* what;
  RecordKind kind;
  CatalogRecord record;
  int index;
  const char* letters;
  std::string key;
};

TEST(Keys, EveryIndexOfEveryKind) {
  CatalogRecord volume = Record(kVol, "Disk1");
  volume.category = "games";
  volume.volume_name = "LABEL";
  CatalogRecord archive = Record(kArc, "docs.zip");
  archive.archive_type = base::ArchiveCode(base::ArchiveType::kZip);
  archive.archive_name = "DOCS";
  archive.volume_name = "disk1";
  archive.category = "Arch";
  CatalogRecord plain = Record(kFil, "A.TXT");
  plain.volume_name = "disk1";
  CatalogRecord twelve = Record(kFil, "abcdefgh.txt");
  std::string t = LongToKey(0) + LongToKey(0) + LongToKey(0);  // size, date, time of 0

  // Read as worked numbers: a name is upper-cased and padded to 13 characters, so "Disk1" gives
  // "DISK1" and eight spaces. In index 2, S adds the size and T adds the date and then the time,
  // each through LongToKey. C adds the category padded to 9 without changing its case, E the
  // extension padded to 3, V the volume padded to 13, and D the directory with no padding. Letters
  // are trimmed of whitespace, and unknown or lower-case letters add nothing. The key is cut to 29
  // characters, so NNNN gives 13 + 13 + 3.
  const KeyCase cases[] = {
      {"volume 1 padded to 13", kVol, volume, 1, "NST", "DISK1        "},
      {"volume 2", kVol, volume, 2, "NST", "DISK1        " + t},
      {"volume 3 as stored", kVol, volume, 3, "NST", "games"},
      {"volume has no index 4", kVol, volume, 4, "NST", ""},
      {"archive 1", kArc, archive, 1, "NST", "DOCS     I"},
      {"archive 5 equals 1", kArc, archive, 5, "NST", "DOCS     I"},
      {"archive 3", kArc, archive, 3, "NST", "Arch"},
      {"archive 4", kArc, archive, 4, "NST", "DISK1"},
      {"file 1, 12 characters", kFil, twelve, 1, "NST", "ABCDEFGH.TXT"},
      {"file 3 empty category", kFil, plain, 3, "NST", ""},
      {"file 4", kFil, plain, 4, "NST", "DISK1"},
      {"file 5 plain", kFil, plain, 5, "NST", "          A.TXT"},
      {"file 5 member", kFil, DocsMember(), 5, "NST", std::string("DOCS     \x09" "A.TXT")},
      {"READ.ME with NST", kFil, ReadMe(), 2, "NST",
       "READ.ME      " + LongToKey(1000) + LongToKey(140000) + LongToKey(45296)},
      {"letters trimmed", kFil, ReadMe(), 2, " \tS\r ", LongToKey(1000)},
      {"lower-case letters add nothing", kFil, ReadMe(), 2, "nst", ""},
      {"unknown letters add nothing", kFil, ReadMe(), 2, "XYZ", ""},
      {"C pads the category", kFil, ReadMe(), 2, "C", "Text     "},
      {"E pads the extension", kFil, ReadMe(), 2, "E", "ME "},
      {"D is not padded", kFil, ReadMe(), 2, "DN", "\\DOC\\READ.ME      "},
      {"V pads the volume", kFil, ReadMe(), 2, "V", "DISK1        "},
      {"A on a file", kFil, DocsMember(), 2, "A", "DOCS     "},
      {"A unknown to archives", kArc, archive, 2, "A", ""},
      {"V and E unknown to volumes", kVol, volume, 2, "VEDN", "DISK1        "},
      {"NNNN cut to 29", kFil, ReadMe(), 2, "NNNN", "READ.ME      READ.ME      REA"},
      {"unused record has no keys", kFil, CatalogRecord{}, 1, "NST", ""},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(BuildKey(c.kind, c.record, c.index, c.letters), c.key) << c.what;
}

TEST(Keys, LongPathWithDnstvIsThePathCut) {
  CatalogRecord r = ReadMe();
  r.directory = "\\abcdefghij\\klmnopqrst\\uvwxyz012345\\";
  ASSERT_EQ(r.directory.size(), 36u);
  // The 36-character directory alone passes the 29-character limit, so N, S, T and V never reach
  // the key.
  std::string key = BuildKey(kFil, r, 2, "DNSTV");
  EXPECT_EQ(key, Up(r.directory.substr(0, 29)));
}

TEST(Keys, SequenceOrder) {
  auto key = [](const char* letters, int32_t size, int32_t date, const char* dir = "",
                const char* name = "X") {
    CatalogRecord r = Record(kFil, name);
    r.size = size;
    r.date = date;
    r.directory = dir;
    return BuildKey(kFil, r, 2, letters);
  };
  // A size of -5 sorts below 0 because LongToKey keeps signed order.
  EXPECT_LT(key("S", -5, 0), key("S", 0, 0));
  EXPECT_LT(key("T", 0, -1), key("T", 0, 0));
  // With "TS" the date comes first, so 10 before 11 decides the order even though size 9 is above
  // size 1.
  EXPECT_LT(key("TS", 9, 10), key("TS", 1, 11));
  EXPECT_LT(key("TS", 1, 10), key("TS", 2, 10));
  // The path is not padded: a file of a subdirectory sorts between those of
  // its parent.
  EXPECT_LT(key("DN", 0, 0, "A:\\DOC\\SUB\\", "A"), key("DN", 0, 0, "A:\\DOC\\", "Z"));
}

TEST(Keys, KeyToName) {
  // An empty key maps to an empty name rather than to a bare extension.
  EXPECT_EQ(KeyToName("DOCS     I"), "DOCS.ZIP");
  EXPECT_EQ(KeyToName("NOTES    G"), "NOTES.MD");
  EXPECT_EQ(KeyToName(""), "");
}

}  // namespace
}  // namespace vorn::catalog
