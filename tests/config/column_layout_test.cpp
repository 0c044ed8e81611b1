/*
 * Checks the 440-byte column layout record. The six default layouts (three list kinds, each for
 * screen and printer) must encode to images that Image builds independently from the record's byte
 * offsets. A layout with every field set must also decode back to itself. Image writes a fixed
 * header and then eleven 38-byte column slots: PutText stores a length byte followed by the
 * characters, and PutLong stores a 32-bit little-endian value. VolumeCols, ArchiveCols and
 * FileCols supply the column tables.
 */
#include "config/column_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>

#include "config_test_support.h"

namespace vorn::config {
namespace {

// One column as the layout tables give it: heading, shown, position, width, mask.
struct Col {
  const char* heading;
  int shown;
  int position;
  int width;
  const char* mask;
};

void PutText(std::vector<uint8_t>& image, size_t at, const char* text) {
  // Length-prefixed text: the first byte holds the length and the characters follow. There is no
  // capacity check, so callers keep text within its field; a heading, for example, has the 12
  // bytes before the shown field at +13.
  image[at] = static_cast<uint8_t>(std::strlen(text));
  std::memcpy(image.data() + at + 1, text, std::strlen(text));
}

void PutLong(std::vector<uint8_t>& image, size_t at, int value) {
  // Writes the low byte first; a negative int goes through uint32_t, so -1 becomes FF FF FF FF.
  for (int i = 0; i < 4; ++i) image[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// Builds the expected 440-byte image straight from the offsets of the record.
std::vector<uint8_t> Image(const char* kind, const char* device, int lines,
                           const std::array<Col, 11>& cols) {
  // Bytes that nothing below writes stay zero, and the encoder must leave them zero too.
  std::vector<uint8_t> image(440, 0);
  PutText(image, 0, kind);
  PutText(image, 9, device);
  image[17] = static_cast<uint8_t>(lines);
  // Every default layout stores 78 here, whatever the device.
  image[19] = 78;
  for (size_t i = 0; i < cols.size(); ++i) {
    // Column i starts at 22 + 38*i: heading at +0, shown at +13, position at +17, width at +21,
    // mask at +25. The last slot starts at 402, so its mask field runs from 427 to the record's
    // last byte at 439.
    size_t at = 22 + i * 38;
    PutText(image, at, cols[i].heading);
    PutLong(image, at + 13, cols[i].shown);
    PutLong(image, at + 17, cols[i].position);
    PutLong(image, at + 21, cols[i].width);
    PutText(image, at + 25, cols[i].mask);
  }
  return image;
}

constexpr const char* kSizeMask = "###,###,###";

std::array<Col, 11> VolumeCols() {
  return {{{"Volume", 1, 1, 11, ""}, {"    Size", 1, 14, 11, kSizeMask},
           {"Date", 1, 26, 8, "mm/dd/yy"}, {"Time", 1, 35, 8, "hh:mm te"},
           {"Directory", 0, 0, 36, ""}, {"Comment", 0, 0, 60, ""}, {"Category", 0, 0, 8, ""},
           {"Archive", 0, 0, 12, ""}, {"Vol Name", 1, 44, 11, ""}, {"Capacity", 0, 0, 8, ""},
           {" #Files", 0, 0, 4, ""}}};
}

// The size column's position is the only value that differs between the two archive layouts: 27 on
// screen and 25 on printer.
std::array<Col, 11> ArchiveCols(int size_position) {
  return {{{"Archive", 1, 13, 13, ""}, {"    Size", 1, size_position, 11, kSizeMask},
           {"Date", 1, 39, 8, "mm/dd/yy"}, {"Time", 1, 48, 8, "hh:mm te"},
           {"Directory", 1, 57, 36, ""}, {"Comment", 0, 0, 60, ""}, {"Category", 0, 0, 8, ""},
           {"Archive", 0, 0, 12, ""}, {"Volume", 1, 1, 11, ""}, {"Capacity", 0, 0, 8, ""},
           {" #Files", 0, 0, 4, ""}}};
}

std::array<Col, 11> FileCols() {
  return {{{"Name", 1, 26, 13, ""}, {"    Size", 1, 40, 11, kSizeMask},
           {"Date", 1, 52, 8, "mm/dd/yy"}, {"Time", 1, 61, 8, "hh:mm te"},
           {"Directory", 1, 70, 36, ""}, {"Comment", 0, 0, 60, ""}, {"Category", 0, 0, 8, ""},
           {"Archive", 1, 13, 12, ""}, {"Volume", 1, 1, 11, ""}, {"Capacity", 0, 0, 8, ""},
           {" #Files", 0, 0, 4, ""}}};
}

TEST(ColumnLayout, SixDefaultLayoutsAreByteExact) {
  struct Case {
    ListKind kind;
    Device device;
    std::vector<uint8_t> expected;
  };
  const Case cases[] = {
      {ListKind::kVolume, Device::kScreen, Image("Volume", "Screen", 24, VolumeCols())},
      {ListKind::kVolume, Device::kPrinter, Image("Volume", "Printer", 54, VolumeCols())},
      {ListKind::kArchive, Device::kScreen, Image("Archive", "Screen", 24, ArchiveCols(27))},
      {ListKind::kArchive, Device::kPrinter, Image("Archive", "Printer", 54, ArchiveCols(25))},
      {ListKind::kFile, Device::kScreen, Image("File", "Screen", 24, FileCols())},
      {ListKind::kFile, Device::kPrinter, Image("File", "Printer", 54, FileCols())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + "/" +
                 std::to_string(static_cast<int>(c.device)));
    EXPECT_EQ(testing::Bytes(Encode(DefaultColumnLayout(c.kind, c.device))), c.expected);
  }
}

TEST(ColumnLayout, EveryFieldSurvivesARoundTrip) {
  // Every field gets a value unlike the defaults, so a field that is swapped or dropped shows up
  // in the comparison.
  ColumnLayout layout;
  layout.kind = "Archive8";
  layout.device = "Printer";
  // A value above 255 shows that line_count keeps more than its low byte.
  layout.line_count = 0x1234;
  layout.columns = 255;
  layout.print_compressed = true;
  for (int i = 0; i < kLayoutColumnCount; ++i) {
    LayoutColumn& c = layout.column[i];
    // Twelve characters is the most a heading can hold before the shown field at +13.
    c.heading = std::string(12, static_cast<char>('A' + i));
    c.shown = i % 2;
    c.position = 200 + i;
    // Widths go negative as well, so they pass through PutLong-style two's-complement bytes and
    // back.
    c.width = -1 - i;  // signed fields keep their sign
    c.mask = "mask" + std::to_string(i);
  }
  ColumnLayoutImage image = Encode(layout);
  EXPECT_EQ(DecodeColumnLayout(image), layout);
  // Column 11 ends exactly at the end of the record.
  EXPECT_EQ(image[22 + 10 * 38 + 25], 6);
  EXPECT_EQ(image[439], 0);
}

}  // namespace
}  // namespace vorn::config
