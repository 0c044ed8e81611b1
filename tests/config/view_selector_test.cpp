/*
 * Pins the byte image of a view selector: a 414-byte block where each text field is a length byte
 * followed by a fixed-width area, with single bytes for the mode, two reserved bytes and the
 * ignore-case flag. The tests build selectors with FreshViewSelector, direct field assignment and
 * ResetViewSelector. They then compare Encode's output byte for byte, or check the struct after
 * DecodeViewSelector reads it back.
 */
#include "config/view_selector.h"

#include <gtest/gtest.h>

#include <string>

#include "config_test_support.h"

namespace vorn::config {
namespace {

TEST(ViewSelector, FreshSelectorImageIsByteExact) {
  // Every byte not set below is zero, so an empty string leaves only a zero length byte followed
  // by zero padding.
  std::vector<uint8_t> expected(414, 0);
  expected[2] = 1;
  expected[3] = 3;
  expected[4] = 'N';
  expected[5] = 'S';
  expected[6] = 'T';
  expected[12] = 3;
  expected[13] = '*';
  expected[14] = '.';
  expected[15] = '*';
  EXPECT_EQ(testing::Bytes(Encode(FreshViewSelector())), expected);
}

TEST(ViewSelector, EveryFieldSitsAtItsOffset) {
  ViewSelector s;
  s.reserved0 = 0xA0;
  s.mode = kSelectVolume;
  s.reserved2 = 0xA2;
  s.sequence = "VNTSEDAC";
  s.wild_card_mask = std::string(79, 'w');
  s.imbedded_mask = std::string(79, 'i');
  s.category_names = std::string(80, 'c');
  s.comment_mask = std::string(79, 'n');
  s.ignore_case = true;
  s.volume_names = std::string(79, 'v');
  ViewSelectorImage image = Encode(s);
  EXPECT_EQ(DecodeViewSelector(image), s);

  struct Field {
    size_t at;
    uint8_t length;
    char first;
  };
  // Offsets follow from the widths. The 8-letter sequence at 3 ends at 11, so the wild card length
  // is at 12; 12+1+79 gives 92, 92+80 gives 172, 172+81 gives 253, 253+80 gives 333 for the flag,
  // and 334+1+79 puts the last byte at 413.
  const Field fields[] = {{3, 8, 'V'},    {12, 79, 'w'},  {92, 79, 'i'},
                          {172, 80, 'c'}, {253, 79, 'n'}, {334, 79, 'v'}};
  for (const Field& f : fields) {
    SCOPED_TRACE(f.at);
    EXPECT_EQ(image[f.at], f.length);
    EXPECT_EQ(image[f.at + 1], static_cast<uint8_t>(f.first));
  }
  EXPECT_EQ(image[0], 0xA0);
  EXPECT_EQ(image[1], 5);
  EXPECT_EQ(image[2], 0xA2);
  EXPECT_EQ(image[333], 1);
  EXPECT_EQ(image[413], 'v');
}

TEST(ViewSelector, ResetKeepsSequenceLettersAndByteZero) {
  ViewSelector s;
  s.reserved0 = 9;
  s.mode = kSelectComment;
  s.sequence = "VN";
  s.wild_card_mask = "A*";
  s.imbedded_mask = "EXE";
  s.category_names = "GAMES";
  s.comment_mask = "old disk";
  s.ignore_case = true;
  s.volume_names = "DISK1";
  // Reset keeps reserved0 and the sequence letters and sets mode, reserved2 and the wild card back
  // to their fresh values; every remaining field must equal a default ViewSelector.
  ResetViewSelector(s);

  ViewSelector expected;
  expected.reserved0 = 9;
  expected.mode = kSelectAll;
  expected.reserved2 = 1;
  expected.sequence = "VN";
  expected.wild_card_mask = "*.*";
  EXPECT_EQ(s, expected);
}

}  // namespace
}  // namespace vorn::config
