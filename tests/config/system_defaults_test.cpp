#include "config/system_defaults.h"

#include <gtest/gtest.h>

#include "config_test_support.h"

namespace vorn::config {
namespace {

using testing::Bytes;
using testing::Hex;

TEST(SystemDefaults, DefaultImageIsByteExact) {
  // Expand flags (none and ARJ off), request disk load, add disk letter,
  // reserved, "A", "CATALOG", reserved, destination 4, printer 1, marker 2,
  // reserved, "VORN.PRN", 3 blank lines, 49 lines per page.
  auto expected = Hex(
      "00 01 00 01 01 01 01 01 01 01 01  01 01 00 41"
      " 07 43 41 54 41 4C 4F 47 00  00 04 01 00 02 00"
      " 08 56 4F 52 4E 2E 50 52 4E 61*00  03 31");
  ASSERT_EQ(expected.size(), kSystemDefaultsSize);
  EXPECT_EQ(Bytes(Encode(DefaultSystemDefaults())), expected);
}

TEST(SystemDefaults, EveryFieldSurvivesARoundTrip) {
  SystemDefaults d;
  for (int i = 0; i < kArchiveTypeCount; ++i) d.expand[i] = (i % 3) == 1;
  d.request_disk_load = true;
  d.add_disk_letter = false;
  d.reserved13 = 0x13;
  d.drive_letter = 'D';
  d.catalog_name = "MYDISKS8";  // full capacity
  d.reserved24 = 0x24;
  d.printer_destination = kLpt2;
  d.chosen_printer = 0xBEEF;
  d.printer_chosen_marker = kPrinterChosen;
  d.reserved29 = 0x29;
  d.print_file = std::string(kPrintFileCapacity, 'p');
  d.top_blank_lines = 7;
  d.lines_per_page = 250;
  SystemDefaultsImage image = Encode(d);
  EXPECT_EQ(DecodeSystemDefaults(image), d);
  // Multi-byte numbers are little-endian.
  EXPECT_EQ(image[26], 0xEF);
  EXPECT_EQ(image[27], 0xBE);
}

TEST(SystemDefaults, OverlongStringsAreCutToTheirCapacity) {
  SystemDefaults d = DefaultSystemDefaults();
  d.catalog_name = "ABCDEFGHIJK";
  SystemDefaultsImage image = Encode(d);
  EXPECT_EQ(image[15], 8);
  EXPECT_EQ(image[24], 0) << "the reserved byte after the name is untouched";

  // A stored length beyond the field reads no further than the field.
  image[30] = 0xFF;
  EXPECT_EQ(DecodeSystemDefaults(image).print_file.size(), kPrintFileCapacity);
  image[15] = 200;
  EXPECT_EQ(DecodeSystemDefaults(image).catalog_name, "ABCDEFGH");
}

}  // namespace
}  // namespace vorn::config
