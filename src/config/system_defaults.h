// The settings record (section [DEF] of VORN.INI): drive, catalog name,
// cataloging options, Expand flags per archive type and the printer fields.
//
// Byte image, 102 bytes (booleans one byte, 0 or 1; strings length-prefixed):
//   0-10   Expand flag per archive type code 0-10 (0 none, 1 ARC, 2 ARJ, 3 DWC,
//          4 LBR, 5 LZH, 6 LZS, 7 MD, 8 PAK, 9 ZIP, 10 ZOO)
//   11     request disk load          12     add disk letter
//   13     reserved                   14     disk drive letter (ASCII)
//   15-23  catalog name, string[8]    24     reserved
//   25     printer destination (0 LPT1, 1 LPT2, 2 LPT3, 3 PRN, 4 disk file)
//   26-27  chosen printer, 16-bit     28     printer-chosen marker (2 once chosen)
//   29     reserved                   30-99  print file name, string[69]
//   100    blank lines above each page heading
//   101    printed lines per page
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/archive_type.h"

namespace vorn::config {

constexpr size_t kSystemDefaultsSize = 102;
using base::kArchiveTypeCount;
constexpr size_t kCatalogNameCapacity = 8;
constexpr size_t kPrintFileCapacity = 69;

enum PrinterDestination : uint8_t {
  kLpt1 = 0,
  kLpt2 = 1,
  kLpt3 = 2,
  kPrn = 3,
  kDiskFile = 4,
};

// Value the printer-chosen marker takes whenever a printer is chosen.
constexpr uint8_t kPrinterChosen = 2;

struct SystemDefaults {
  std::array<bool, kArchiveTypeCount> expand{};  // indexed by archive type code
  bool request_disk_load = false;
  bool add_disk_letter = false;
  uint8_t reserved13 = 0;
  uint8_t drive_letter = 0;
  std::string catalog_name;
  uint8_t reserved24 = 0;
  uint8_t printer_destination = 0;
  uint16_t chosen_printer = 0;
  uint8_t printer_chosen_marker = 0;
  uint8_t reserved29 = 0;
  std::string print_file;
  uint8_t top_blank_lines = 0;
  uint8_t lines_per_page = 0;

  bool operator==(const SystemDefaults&) const = default;
};

using SystemDefaultsImage = std::array<uint8_t, kSystemDefaultsSize>;

// The settings the program starts with when VORN.INI does not exist.
SystemDefaults DefaultSystemDefaults();

SystemDefaultsImage Encode(const SystemDefaults& defaults);
SystemDefaults DecodeSystemDefaults(const SystemDefaultsImage& image);

}  // namespace vorn::config
