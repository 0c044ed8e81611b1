/*
 * Holds the starting settings and converts the settings record between its struct and its 102-byte
 * image at fixed offsets. Encode and DecodeSystemDefaults share one offset table. The reserved
 * bytes are carried across, so a read followed by a write keeps them.
 */
#include "config/system_defaults.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace vorn::config {

namespace {
// The Expand flags take one byte per archive type code, starting at offset 0, and end just before
// the request flag at 11.
constexpr size_t kExpandAt = 0;
constexpr size_t kRequestDiskLoadAt = 11;
constexpr size_t kAddDiskLetterAt = 12;
constexpr size_t kReserved13At = 13;
constexpr size_t kDriveLetterAt = 14;
constexpr size_t kCatalogNameAt = 15;
constexpr size_t kReserved24At = 24;
constexpr size_t kDestinationAt = 25;
constexpr size_t kChosenPrinterAt = 26;
constexpr size_t kChosenMarkerAt = 28;
constexpr size_t kReserved29At = 29;
constexpr size_t kPrintFileAt = 30;
constexpr size_t kTopBlankLinesAt = 100;
constexpr size_t kLinesPerPageAt = 101;
}  // namespace

SystemDefaults DefaultSystemDefaults() {
  // Fields not set below, such as the reserved bytes, keep the struct's zero values.
  SystemDefaults d;
  d.expand.fill(true);
  d.expand[0] = false;               // no archive
  d.expand[base::ArchiveCode(base::ArchiveType::kArj)] = false;  // recognised, never opened
  d.request_disk_load = true;
  d.add_disk_letter = true;
  d.drive_letter = 'A';
  d.catalog_name = "CATALOG";
  d.printer_destination = kDiskFile;
  d.chosen_printer = 1;
  // The marker carries the chosen value because a printer is already chosen here.
  d.printer_chosen_marker = kPrinterChosen;
  d.print_file = "VORN.PRN";
  d.top_blank_lines = 3;
  d.lines_per_page = 49;
  return d;
}

SystemDefaultsImage Encode(const SystemDefaults& d) {
  // The image is zero-initialised, so any byte that no field writes stays zero.
  SystemDefaultsImage image{};
  base::ByteWriter out(image);
  for (int i = 0; i < kArchiveTypeCount; ++i) out.PutBool(kExpandAt + i, d.expand[i]);
  out.PutBool(kRequestDiskLoadAt, d.request_disk_load);
  out.PutBool(kAddDiskLetterAt, d.add_disk_letter);
  image[kReserved13At] = d.reserved13;
  image[kDriveLetterAt] = d.drive_letter;
  // The catalog name slot is a length byte at 15 plus eight characters up to 23, just before the
  // reserved byte at 24.
  out.PutLengthPrefixed(kCatalogNameAt, kCatalogNameCapacity, d.catalog_name);
  image[kReserved24At] = d.reserved24;
  image[kDestinationAt] = d.printer_destination;
  out.PutU16(kChosenPrinterAt, d.chosen_printer);
  image[kChosenMarkerAt] = d.printer_chosen_marker;
  image[kReserved29At] = d.reserved29;
  out.PutLengthPrefixed(kPrintFileAt, kPrintFileCapacity, d.print_file);
  image[kTopBlankLinesAt] = d.top_blank_lines;
  image[kLinesPerPageAt] = d.lines_per_page;
  return image;
}

SystemDefaults DecodeSystemDefaults(const SystemDefaultsImage& image) {
  const base::ByteReader in(image);
  SystemDefaults d;
  // Every value is taken as stored, with no range check on the destination, drive letter or line
  // counts.
  for (int i = 0; i < kArchiveTypeCount; ++i) d.expand[i] = in.Bool(kExpandAt + i);
  d.request_disk_load = in.Bool(kRequestDiskLoadAt);
  d.add_disk_letter = in.Bool(kAddDiskLetterAt);
  d.reserved13 = image[kReserved13At];
  d.drive_letter = image[kDriveLetterAt];
  d.catalog_name = in.LengthPrefixed(kCatalogNameAt, kCatalogNameCapacity);
  d.reserved24 = image[kReserved24At];
  d.printer_destination = image[kDestinationAt];
  d.chosen_printer = in.U16(kChosenPrinterAt);
  d.printer_chosen_marker = image[kChosenMarkerAt];
  d.reserved29 = image[kReserved29At];
  d.print_file = in.LengthPrefixed(kPrintFileAt, kPrintFileCapacity);
  d.top_blank_lines = image[kTopBlankLinesAt];
  d.lines_per_page = image[kLinesPerPageAt];
  return d;
}

}  // namespace vorn::config
