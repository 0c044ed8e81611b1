/*
 * Converts column layouts to and from their 440-byte stored images and builds the starting
 * layouts. Encode and DecodeColumnLayout handle the header fields at fixed offsets, then each of
 * the eleven 38-byte column slices through EncodeColumn and DecodeColumn. DefaultColumnLayout
 * starts from the columns the three lists share and then sets the name, directory, archive and
 * volume columns for the list kind.
 */
#include "config/column_layout.h"

#include <span>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace vorn::config {

namespace {

// Each string takes its capacity plus one length byte, so kind (string[8]) spans bytes 0-8 and
// device (string[7]) spans 9-16.
constexpr size_t kKindAt = 0;
constexpr size_t kDeviceAt = 9;
constexpr size_t kLineCountAt = 17;
constexpr size_t kColumnsAt = 19;
constexpr size_t kCompressedAt = 21;
constexpr size_t kFirstColumnAt = 22;

// Offsets inside one column slice: the heading string[12] takes 13 bytes, three 4-byte integers
// start at 13, 17 and 21, and the mask fills 25 to 37.
constexpr size_t kHeadingAt = 0;
constexpr size_t kShownAt = 13;
constexpr size_t kPositionAt = 17;
constexpr size_t kWidthAt = 21;
constexpr size_t kMaskAt = 25;

// Lines per screen, lines per printed page, and the line width that every default layout gets.
constexpr uint16_t kScreenLines = 24;
constexpr uint16_t kPrinterLines = 54;
constexpr uint16_t kLineWidth = 78;

// Writes into the 38-byte slice that Encode passes, so these offsets count from the slice's start.
void EncodeColumn(const LayoutColumn& c, std::span<uint8_t> image) {
  base::ByteWriter out(image);
  out.PutLengthPrefixed(kHeadingAt, kColumnHeadingCapacity, c.heading);
  out.PutI32(kShownAt, c.shown);
  out.PutI32(kPositionAt, c.position);
  out.PutI32(kWidthAt, c.width);
  out.PutLengthPrefixed(kMaskAt, kColumnMaskCapacity, c.mask);
}

LayoutColumn DecodeColumn(std::span<const uint8_t> image) {
  const base::ByteReader in(image);
  LayoutColumn c;
  c.heading = in.LengthPrefixed(kHeadingAt, kColumnHeadingCapacity);
  c.shown = in.I32(kShownAt);
  c.position = in.I32(kPositionAt);
  c.width = in.I32(kWidthAt);
  c.mask = in.LengthPrefixed(kMaskAt, kColumnMaskCapacity);
  return c;
}

// A column that is shown: shown flag 1 at the given position.
LayoutColumn Shown(const char* heading, int32_t position, int32_t width, const char* mask = "") {
  return LayoutColumn{heading, 1, position, width, mask};
}

// A hidden column: shown flag 0, position 0.
LayoutColumn Hidden(const char* heading, int32_t width) {
  return LayoutColumn{heading, 0, 0, width, ""};
}

// Columns 2 to 4 and 6, 7, 10, 11 are the same in every default layout, apart
// from their positions.
std::array<LayoutColumn, kLayoutColumnCount> CommonColumns(int32_t size, int32_t date,
                                                           int32_t time) {
  // Name, Directory, Archive and Volume stay default-built here; each list's builder fills them
  // in.
  std::array<LayoutColumn, kLayoutColumnCount> c;
  c[kSizeColumn] = Shown("    Size", size, 11, "###,###,###");
  c[kDateColumn] = Shown("Date", date, 8, "mm/dd/yy");
  c[kTimeColumn] = Shown("Time", time, 8, "hh:mm te");
  c[kCommentColumn] = Hidden("Comment", 60);
  c[kCategoryColumn] = Hidden("Category", 8);
  c[kCapacityColumn] = Hidden("Capacity", 8);
  c[kNrFilesColumn] = Hidden(" #Files", 4);
  return c;
}

std::array<LayoutColumn, kLayoutColumnCount> VolumeColumns() {
  // Positions chain from left to right: Volume 1-11, Size 14-24, Date 26-33, Time 35-42, Vol Name
  // 44-54.
  auto c = CommonColumns(14, 26, 35);
  c[kNameColumn] = Shown("Volume", 1, 11);
  c[kDirectoryColumn] = Hidden("Directory", 36);
  c[kArchiveColumn] = Hidden("Archive", 12);
  c[kVolumeColumn] = Shown("Vol Name", 44, 11);
  return c;
}

std::array<LayoutColumn, kLayoutColumnCount> ArchiveColumns(Device device) {
  // Size starts at 27 on the screen and at 25 on the printer; the other positions are the same for
  // both devices.
  auto c = CommonColumns(device == Device::kScreen ? 27 : 25, 39, 48);
  c[kNameColumn] = Shown("Archive", 13, 13);
  c[kDirectoryColumn] = Shown("Directory", 57, 36);
  c[kArchiveColumn] = Hidden("Archive", 12);
  c[kVolumeColumn] = Shown("Volume", 1, 11);
  return c;
}

std::array<LayoutColumn, kLayoutColumnCount> FileColumns() {
  auto c = CommonColumns(40, 52, 61);
  // File list order: Volume 1, Archive 13, Name 26, Size 40, Date 52, Time 61, Directory 70.
  c[kNameColumn] = Shown("Name", 26, 13);
  c[kDirectoryColumn] = Shown("Directory", 70, 36);
  c[kArchiveColumn] = Shown("Archive", 13, 12);
  c[kVolumeColumn] = Shown("Volume", 1, 11);
  return c;
}

}  // namespace

ColumnLayoutImage Encode(const ColumnLayout& layout) {
  ColumnLayoutImage image{};
  base::ByteWriter out(image);
  out.PutLengthPrefixed(kKindAt, kLayoutKindCapacity, layout.kind);
  out.PutLengthPrefixed(kDeviceAt, kLayoutDeviceCapacity, layout.device);
  out.PutU16(kLineCountAt, layout.line_count);
  out.PutU16(kColumnsAt, layout.columns);
  out.PutBool(kCompressedAt, layout.print_compressed);
  // Column i occupies bytes 22 + 38*i to 59 + 38*i, so the last one, i = 10, ends at byte 439, the
  // image's final byte.
  for (int i = 0; i < kLayoutColumnCount; ++i) {
    EncodeColumn(layout.column[i],
                 std::span(image).subspan(kFirstColumnAt + i * kLayoutColumnSize, kLayoutColumnSize));
  }
  return image;
}

ColumnLayout DecodeColumnLayout(const ColumnLayoutImage& image) {
  const base::ByteReader in(image);
  ColumnLayout layout;
  layout.kind = in.LengthPrefixed(kKindAt, kLayoutKindCapacity);
  layout.device = in.LengthPrefixed(kDeviceAt, kLayoutDeviceCapacity);
  layout.line_count = in.U16(kLineCountAt);
  layout.columns = in.U16(kColumnsAt);
  layout.print_compressed = in.Bool(kCompressedAt);
  for (int i = 0; i < kLayoutColumnCount; ++i) {
    layout.column[i] = DecodeColumn(
        std::span(image).subspan(kFirstColumnAt + i * kLayoutColumnSize, kLayoutColumnSize));
  }
  return layout;
}

ColumnLayout DefaultColumnLayout(ListKind kind, Device device) {
  ColumnLayout layout;
  // Any device other than kScreen gets the printer's name and page length.
  layout.device = device == Device::kScreen ? "Screen" : "Printer";
  layout.line_count = device == Device::kScreen ? kScreenLines : kPrinterLines;
  layout.columns = kLineWidth;
  layout.print_compressed = false;
  // A kind outside the three cases leaves kind empty and all the columns default-constructed.
  switch (kind) {
    case ListKind::kVolume:
      layout.kind = "Volume";
      layout.column = VolumeColumns();
      break;
    case ListKind::kArchive:
      layout.kind = "Archive";
      layout.column = ArchiveColumns(device);
      break;
    case ListKind::kFile:
      layout.kind = "File";
      layout.column = FileColumns();
      break;
  }
  return layout;
}

}  // namespace vorn::config
