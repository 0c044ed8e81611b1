// Column layouts of the volume, archive and file lists on the screen and on
// the printer: for each of eleven columns a heading, a position, a width and a
// mask. Stored raw in the sections [VVT] [VAT] [VFT] [PVT] [PAT] [PFT].
//
// ColumnLayout image, 440 bytes (strings length-prefixed, numbers little-endian):
//   0    kind, string[8]      "Volume", "Archive" or "File"
//   9    device, string[7]    "Screen" or "Printer"
//   17   line count, 16-bit   lines per screen or page
//   19   columns, 16-bit      line width in characters
//   21   print compressed     boolean
//   22   11 x LayoutColumn, in the order of `LayoutColumnId`
//
// LayoutColumn image, 38 bytes:
//   0    heading, string[12]
//   13   shown flag, 32-bit signed (kept, not consulted)
//   17   position, 32-bit signed (1 = leftmost; 0 hides the column)
//   21   width, 32-bit signed (cuts the comment column)
//   25   mask, string[12]     format picture or option of the column
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/list_kind.h"

namespace vorn::config {

constexpr size_t kColumnLayoutSize = 440;
constexpr size_t kLayoutColumnSize = 38;
constexpr int kLayoutColumnCount = 11;
constexpr size_t kLayoutKindCapacity = 8;
constexpr size_t kLayoutDeviceCapacity = 7;
constexpr size_t kColumnHeadingCapacity = 12;
constexpr size_t kColumnMaskCapacity = 12;

// Stored order of the columns.
enum LayoutColumnId : int {
  kNameColumn = 0,
  kSizeColumn,
  kDateColumn,
  kTimeColumn,
  kDirectoryColumn,
  kCommentColumn,
  kCategoryColumn,
  kArchiveColumn,
  kVolumeColumn,
  kCapacityColumn,
  kNrFilesColumn,
};

// The layout editor's fixed name of each column and its upper bound for the width.
constexpr std::array<const char*, kLayoutColumnCount> kLayoutColumnNames = {
    "Name", "Size", "Date", "Time", "Directory", "Comment",
    "Category", "Archive", "Volume", "Capacity", "NrFiles"};
constexpr std::array<int, kLayoutColumnCount> kLayoutColumnWidthBounds = {
    13, 11, 12, 10, 72, 60, 8, 12, 11, 8, 4};

struct LayoutColumn {
  std::string heading;
  int32_t shown = 0;
  int32_t position = 0;
  int32_t width = 0;
  std::string mask;

  bool operator==(const LayoutColumn&) const = default;
};

struct ColumnLayout {
  std::string kind;
  std::string device;
  uint16_t line_count = 0;
  uint16_t columns = 0;
  bool print_compressed = false;
  std::array<LayoutColumn, kLayoutColumnCount> column{};

  bool operator==(const ColumnLayout&) const = default;
};

using ColumnLayoutImage = std::array<uint8_t, kColumnLayoutSize>;

ColumnLayoutImage Encode(const ColumnLayout& layout);
ColumnLayout DecodeColumnLayout(const ColumnLayoutImage& image);

// The layout the program starts with for a list on a device.
ColumnLayout DefaultColumnLayout(ListKind kind, Device device);

}  // namespace vorn::config
