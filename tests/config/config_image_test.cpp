/*
 * Checks the in-memory image of the whole configuration file. The file is twenty sections, each an
 * 8-byte header followed by its data; the header holds a tag with its length byte 5, then a 16-bit
 * little-endian data length. ParseStartupPart takes only the version and the system defaults, and
 * ParseRemainingPart takes the rest. Both lay the stored bytes over defaults, so short, long,
 * empty or truncated sections still land in the right fields. SectionData, SetSectionData and
 * AppendSection let tests build files section by section, and ReplaceColourSections keeps the
 * first eleven sections as read and writes the colour sections afresh.
 */
#include "config/config_image.h"

#include <gtest/gtest.h>

#include <string>

#include "config/config_sections.h"
#include "config_test_support.h"

namespace vorn::config {
namespace {

using testing::Hex;
using testing::Modified;

std::vector<uint8_t> Slice(const std::vector<uint8_t>& v, size_t at, size_t n) {
  // Does no bounds check, so the caller keeps at + n within v.
  return std::vector<uint8_t>(v.begin() + at, v.begin() + at + n);
}

// Offset of a section's header in a file the program wrote.
size_t HeaderAt(int section) {
  size_t at = 0;
  // Sums the headers and standard lengths of the earlier sections. For example, section 2 starts
  // at 8 + 13 + 8 + 102 = 131, so HeaderAt only fits files whose sections all have their standard
  // lengths.
  for (int i = 0; i < section; ++i) at += kSectionHeaderSize + kSectionLengths[i];
  return at;
}

Configuration ReadBoth(const std::vector<uint8_t>& file, Configuration config = {}) {
  EXPECT_EQ(ParseStartupPart(file, config), ConfigStatus::kOk);
  // The startup part must succeed, while the result of the remaining part is not checked.
  ParseRemainingPart(file, config);
  return config;
}

TEST(ConfigImage, FileHasTwentyFramedSectionsIn4613Bytes) {
  const char* tags[] = {"[VER]", "[DEF]", "[VVT]", "[VAT]", "[VFT]", "[PVT]", "[PAT]",
                        "[PFT]", "[SVR]", "[SAR]", "[SFR]", "[MMC]", "[MSC]", "[VSC]",
                        "[ESC]", "[RWC]", "[DBC]", "[HWC]", "[DCS]", "[END]"};
  const int lengths[] = {13, 102, 440, 440, 440, 440, 440, 440, 414, 414,
                         414, 62, 62, 62, 62, 62, 62, 62, 22, 0};
  std::vector<uint8_t> file = EncodeConfiguration(Modified());
  // The total is 20 headers of 8 bytes (160) plus data of 13 + 102 + 6*440 + 3*414 + 7*62 + 22 =
  // 4453, which gives 4613.
  ASSERT_EQ(file.size(), 4613u);
  size_t at = 0;
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(tags[i]);
    // Stops before reading past the end if a stated length is off.
    ASSERT_LE(at + 8, file.size());
    EXPECT_EQ(file[at], 5);
    EXPECT_EQ(std::string(file.begin() + at + 1, file.begin() + at + 6), tags[i]);
    EXPECT_EQ(file[at + 6] | (file[at + 7] << 8), lengths[i]);
    at += 8 + lengths[i];
  }
  EXPECT_EQ(at, file.size());
  EXPECT_EQ(Slice(file, 8, 13), Hex("04 33 2E 36 34 8*00"));
}

TEST(ConfigImage, DefaultFileCarriesTheDefaultRecords) {
  std::vector<uint8_t> file = EncodeConfiguration(Configuration{});
  // Offset 29 is where the defaults data begins: the version header and its 13 data bytes take 21
  // bytes, and the defaults header takes 8 more.
  EXPECT_EQ(Slice(file, 29, 102),
            Hex("00 01 00 01 01 01 01 01 01 01 01  01 01 00 41"
                " 07 43 41 54 41 4C 4F 47 00  00 04 01 00 02 00"
                " 08 56 4F 52 4E 2E 50 52 4E 61*00  03 31"));
  EXPECT_EQ(Slice(file, HeaderAt(kDialogColourSection) + 8, 22),
            Hex("0E 0F 20 07 2B 07 2E 0F 2F 0F 70 70 70 70 30 07 70 07 3E 0F 3F 0F"));
  // The three selectors are those of a fresh catalog: "NST" and "*.*".
  for (int s = kFirstSelectorSection; s < kFirstColourSection; ++s) {
    size_t data = HeaderAt(s) + 8;
    EXPECT_EQ(Slice(file, data, 16), Hex("00 00 01 03 4E 53 54 00 00 00 00 00 03 2A 2E 2A"));
  }
}

TEST(ConfigImage, EverySettingSurvivesAWriteAndRead) {
  Configuration written = Modified();
  EXPECT_EQ(ReadBoth(EncodeConfiguration(written)), written);
}

TEST(ConfigImage, EachReadStepTakesOnlyItsSections) {
  std::vector<uint8_t> file = EncodeConfiguration(Modified());
  Configuration startup;
  ASSERT_EQ(ParseStartupPart(file, startup), ConfigStatus::kOk);
  Configuration expected_startup;
  // A fresh Configuration that differs only in its defaults.
  expected_startup.defaults = Modified().defaults;
  EXPECT_EQ(startup, expected_startup);

  Configuration remaining;
  ParseRemainingPart(file, remaining);
  Configuration expected_remaining = Modified();
  // Everything except the defaults, which stay at their fresh values.
  expected_remaining.defaults = DefaultSystemDefaults();
  EXPECT_EQ(remaining, expected_remaining);
}

TEST(ConfigImage, VersionMustBeExactly364) {
  std::vector<uint8_t> good = EncodeConfiguration(Modified());
  struct Case {
    const char* name;
    std::vector<uint8_t> version_data;
  };
  // Each replacement is exactly 13 bytes long, the length of the version data, so only the version
  // field changes.
  const Case cases[] = {
      {"older", Hex("04 33 2E 36 33 8*00")},
      {"longer", Hex("05 33 2E 36 34 30 7*00")},
      {"empty", Hex("13*00")},
      {"length beyond the field", Hex("FF 33 2E 36 34 8*20")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> file = good;
    std::copy(c.version_data.begin(), c.version_data.end(), file.begin() + 8);
    Configuration config;
    EXPECT_EQ(ParseStartupPart(file, config), ConfigStatus::kWrongVersion);
    EXPECT_EQ(config, Configuration{}) << "nothing is taken from a file of another version";
  }
  // Files of 0, 5 and 11 bytes end inside the header or inside the version text; they count as a
  // wrong version, not as a missing file.
  for (size_t size : {0u, 5u, 11u}) {
    Configuration config;
    std::vector<uint8_t> cut(good.begin(), good.begin() + size);
    EXPECT_EQ(ParseStartupPart(cut, config), ConfigStatus::kWrongVersion) << size;
  }
}

// A file cut anywhere keeps, for every section, the bytes that were read laid
// over the defaults, and the defaults for everything after the cut.
TEST(ConfigImage, TruncatedFileKeepsDefaultsForWhatIsMissing) {
  const std::vector<uint8_t> full = EncodeConfiguration(Modified());
  const size_t cuts[] = {
      HeaderAt(kDefaultsSection) + 8 + 40,          // inside the settings data
      HeaderAt(kFirstLayoutSection) + 3,            // inside the first layout's header
      HeaderAt(kFirstLayoutSection + 1) + 8 + 123,  // inside a layout's data
      HeaderAt(kFirstSelectorSection) + 8,          // right after a header
      HeaderAt(kFirstSelectorSection + 2) + 8 + 200,
      HeaderAt(kFirstColourSection + 3) + 8 + 31,
      HeaderAt(kDialogColourSection) + 8 + 21,
      HeaderAt(kEndSection) + 4,  // only the end marker is cut
  };
  for (size_t cut : cuts) {
    SCOPED_TRACE(cut);
    std::vector<uint8_t> file(full.begin(), full.begin() + cut);
    Configuration expected;
    for (int s = kDefaultsSection; s < kEndSection; ++s) {
      size_t data_at = HeaderAt(s) + 8;
      // A cut at or before a section's data start, including a cut inside its header, reaches no
      // data at all. The loop stops there and the later sections keep their defaults; for example,
      // a cut at HeaderAt(2) + 3 keeps all 102 bytes of the defaults and nothing of the first
      // layout.
      if (cut <= data_at) break;
      // At most the section's standard length counts, even when more of the file follows.
      size_t present = std::min<size_t>(cut - data_at, kSectionLengths[s]);
      std::vector<uint8_t> image = SectionData(Configuration{}, s);
      std::copy_n(full.begin() + data_at, present, image.begin());
      SetSectionData(expected, s, image);
    }
    EXPECT_EQ(ReadBoth(file), expected);
  }
}

TEST(ConfigImage, SectionOfAnotherLengthStaysInsideItsTargetAndKeepsAlignment) {
  const Configuration modified = Modified();
  std::vector<uint8_t> file;
  for (int s = 0; s < kSectionCount; ++s) {
    std::vector<uint8_t> data = SectionData(modified, s);
    // An overlong section contributes only its standard length; the reader must skip the whole
    // stated length to find the next header in place.
    if (s == kVersionSection) data.resize(40, 0xEE);         // longer, junk behind
    if (s == kDefaultsSection) data.resize(300, 0xEE);       // longer, junk behind
    if (s == kFirstLayoutSection) data.resize(400);          // shorter
    if (s == kFirstSelectorSection) data.clear();            // empty
    if (s == kFirstColourSection) data.resize(65535, 0xEE);  // the longest a header can state
    AppendSection(file, kSectionTags[s], data);
  }
  Configuration expected = modified;
  std::vector<uint8_t> layout = SectionData(Configuration{}, kFirstLayoutSection);
  std::vector<uint8_t> stored = SectionData(modified, kFirstLayoutSection);
  std::copy_n(stored.begin(), 400, layout.begin());
  SetSectionData(expected, kFirstLayoutSection, layout);
  // An empty selector section leaves the default, which is FreshViewSelector() for the first
  // selector.
  expected.selectors[0] = FreshViewSelector();
  EXPECT_EQ(ReadBoth(file), expected);
}

TEST(ConfigImage, TagsAreNotCompared) {
  std::vector<uint8_t> file = EncodeConfiguration(Modified());
  for (int s = 0; s < kSectionCount; ++s) {
    // Overwrites the length byte and the five tag characters but not the data length at +6 and +7,
    // so the reader finds sections by their lengths alone.
    std::fill_n(file.begin() + HeaderAt(s), 6, 'x');
  }
  EXPECT_EQ(ReadBoth(file), Modified());
}

TEST(ConfigImage, ColourUpdateCopiesTheFirstElevenSectionsAsRead) {
  const Configuration modified = Modified();
  std::vector<uint8_t> old_file;
  for (int s = 0; s < kSectionCount; ++s) {
    std::vector<uint8_t> data = SectionData(Configuration{}, s);
    // The old file states nonstandard lengths for the defaults (120) and the second selector (17);
    // the update must copy these as stored.
    if (s == kDefaultsSection) data.resize(120, 0xAB);  // stored lengths are kept
    if (s == kFirstSelectorSection + 1) data.resize(17);
    AppendSection(old_file, kSectionTags[s], data);
  }
  std::vector<uint8_t> updated = ReplaceColourSections(old_file, modified);

  // HeaderAt assumes standard lengths, so the prefix is corrected by the 18 extra bytes of the
  // defaults and the 397 missing bytes of the selector: 4085 + 18 - 397 = 3706.
  size_t copied = HeaderAt(kFirstColourSection) + (120 - 102) - (414 - 17);
  ASSERT_GE(updated.size(), copied);
  EXPECT_EQ(Slice(updated, 0, copied), Slice(old_file, 0, copied));
  std::vector<uint8_t> expected_tail;
  for (int s = kFirstColourSection; s < kSectionCount; ++s)
    AppendSection(expected_tail, kSectionTags[s], SectionData(modified, s));
  EXPECT_EQ(Slice(updated, copied, updated.size() - copied), expected_tail);
}

TEST(ConfigImage, ColourUpdateOfAShortFileStillPlacesTheColourSections) {
  std::vector<uint8_t> full = EncodeConfiguration(Configuration{});
  // Cuts the file 10 bytes into the data of the first layout.
  std::vector<uint8_t> cut(full.begin(), full.begin() + HeaderAt(kFirstLayoutSection) + 8 + 10);
  Configuration colours;
  // Changes one byte, so the colours read back can only match if they came from this
  // configuration.
  colours.colours[2].bytes[0] = 0x42;
  std::vector<uint8_t> updated = ReplaceColourSections(cut, colours);

  // The cut layout is copied as far as it was read; the sections after it come
  // from the configuration, and a reader finds every colour record in place.
  Configuration read;
  ParseRemainingPart(updated, read);
  EXPECT_EQ(read.colours, colours.colours);
  // The header of the copied layout now states the 10 bytes that are present (its low length byte
  // is 10), so a reader skips exactly those bytes.
  EXPECT_EQ(updated[HeaderAt(kFirstLayoutSection) + 6], 10);
}

}  // namespace
}  // namespace vorn::config
