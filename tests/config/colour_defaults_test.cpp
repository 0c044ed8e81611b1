/*
 * Checks the built-in colour defaults byte for byte. Each of the seven colour records that
 * DefaultColourSet returns must equal a 62-byte table, and the dialog control colours must equal a
 * 22-byte table. A few role lookups on a ColourSet must return the expected attribute byte.
 * Expected images are written with the Hex helper, where "N*XX" repeats a byte, so long zero runs
 * stay short.
 */
#include "config/colour_defaults.h"

#include <gtest/gtest.h>

#include "config_test_support.h"

namespace vorn::config {
namespace {

using testing::Bytes;
using testing::Hex;

TEST(ColourDefaults, EveryColourSetIsByteExact) {
  struct Case {
    ColourRecord record;
    const char* hex;
  };
  const Case cases[] = {
      {ColourRecord::kMainMenu,
       "70 70 70 08 70 70 70 70 07 31*00 0F 70 77 07 74 0F 10*00 0E 09 9F 70 4F 70"},
      {ColourRecord::kStatusScreen,
       "1F 70 00 00 1E 70 1E 70 00 00 4E 07 1E 70 00 00 00 00 1E 07 10*00 1F 27*00"
       " 9F 70 00 00"},
      {ColourRecord::kViewScreens,
       "1F 70 00 00 1F 70 00 70 00 00 4F 70 00 70 00 00 00 00 00 07 00 00 00 00 00 07"
       " 17 0F 00 0F 1E 0F 8*00 0E 70 17*00 70 4F 70"},
      {ColourRecord::kEditWindows,
       "5F 70 00 00 5F 70 5F 70 07 00 00 00 5F 70 50 70 5F 70 5E 07 70 07 5E 70 17 07"
       " 17 0F 17 0F 5F 0F 26*00 9F 70 4F 70"},
      {ColourRecord::kRequestWindows,
       "0F 70 00 00 0F 70 0F 70 00 00 00 00 0B 70 00 00 00 00 0E 07 00 00 00 00 17 07"
       " 17 0F 17 0F 28*00 9F 70 4F 70"},
      {ColourRecord::kDialogBoxes,
       "70 0F 3A 08 7F 0F 7F 0F 0B 00 4F 0F 7F 0F 0F 0F 0F 0F 7E 07 1F 0F 0F 0F 17 07"
       " 17 0F 17 0F 1E 0F 1F 0F 7E 0F 11 0F 7E 0F 2F 0F 77 07 7F 0F 3E 0F 2F 0F 7F 0F"
       " 7F 0F 7B 0F 7E 09 9F 0F 4F 0F"},
      {ColourRecord::kHelpWindows,
       "07 70 00 00 0F 70 0F 70 16*00 17 07 17 0F 17 0F 20*00 0F 0F 01 0F 70 70 09 09"
       " 9F 70 4F 70"},
  };
  for (const Case& c : cases) {
    // Labels each failure with the record's enum value, because otherwise the loop would not say
    // which case failed.
    SCOPED_TRACE(static_cast<int>(c.record));
    std::vector<uint8_t> expected = Hex(c.hex);
    // Guards the table text itself: a miscounted run such as 31*00 would make the comparison below
    // fail for the wrong reason, and ASSERT ends the whole test at the first bad table.
    ASSERT_EQ(expected.size(), 62u);
    EXPECT_EQ(Bytes(DefaultColourSet(c.record).bytes), expected);
  }
}

TEST(ColourDefaults, DialogControlsAreByteExact) {
  EXPECT_EQ(Bytes(DefaultDialogColours().bytes),
            Hex("0E 0F 20 07 2B 07 2E 0F 2F 0F 70 70 70 70 30 07 70 07 3E 0F 3F 0F"));
}

TEST(ColourDefaults, RolesReadTheirPairs) {
  kit::ColourSet menu = DefaultColourSet(ColourRecord::kMainMenu);
  // Attr takes a role and a boolean that picks one byte of that role's pair; the two values here
  // match the last two bytes of the kMainMenu table, 4F then 70.
  EXPECT_EQ(menu.Attr(kit::role::kMouse, true), 0x4F);
  EXPECT_EQ(menu.Attr(kit::role::kMouse, false), 0x70);
  EXPECT_EQ(DefaultColourSet(ColourRecord::kStatusScreen).Attr(kit::role::kStatusLine, true),
            0x1F);
}

}  // namespace
}  // namespace vorn::config
