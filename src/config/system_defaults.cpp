#include "config/system_defaults.h"

#include "config/byte_image.h"

namespace vorn::config {

namespace {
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

constexpr int kArchiveTypeArj = 2;
}  // namespace

SystemDefaults DefaultSystemDefaults() {
  SystemDefaults d;
  d.expand.fill(true);
  d.expand[0] = false;               // no archive
  d.expand[kArchiveTypeArj] = false;  // recognised, never opened
  d.request_disk_load = true;
  d.add_disk_letter = true;
  d.drive_letter = 'A';
  d.catalog_name = "CATALOG";
  d.printer_destination = kDiskFile;
  d.chosen_printer = 1;
  d.printer_chosen_marker = kPrinterChosen;
  d.print_file = "VORN.PRN";
  d.top_blank_lines = 3;
  d.lines_per_page = 49;
  return d;
}

SystemDefaultsImage Encode(const SystemDefaults& d) {
  SystemDefaultsImage image{};
  for (int i = 0; i < kArchiveTypeCount; ++i) PutBool(image, kExpandAt + i, d.expand[i]);
  PutBool(image, kRequestDiskLoadAt, d.request_disk_load);
  PutBool(image, kAddDiskLetterAt, d.add_disk_letter);
  image[kReserved13At] = d.reserved13;
  image[kDriveLetterAt] = d.drive_letter;
  PutString(image, kCatalogNameAt, kCatalogNameCapacity, d.catalog_name);
  image[kReserved24At] = d.reserved24;
  image[kDestinationAt] = d.printer_destination;
  PutU16(image, kChosenPrinterAt, d.chosen_printer);
  image[kChosenMarkerAt] = d.printer_chosen_marker;
  image[kReserved29At] = d.reserved29;
  PutString(image, kPrintFileAt, kPrintFileCapacity, d.print_file);
  image[kTopBlankLinesAt] = d.top_blank_lines;
  image[kLinesPerPageAt] = d.lines_per_page;
  return image;
}

SystemDefaults DecodeSystemDefaults(const SystemDefaultsImage& image) {
  SystemDefaults d;
  for (int i = 0; i < kArchiveTypeCount; ++i) d.expand[i] = GetBool(image, kExpandAt + i);
  d.request_disk_load = GetBool(image, kRequestDiskLoadAt);
  d.add_disk_letter = GetBool(image, kAddDiskLetterAt);
  d.reserved13 = image[kReserved13At];
  d.drive_letter = image[kDriveLetterAt];
  d.catalog_name = GetString(image, kCatalogNameAt, kCatalogNameCapacity);
  d.reserved24 = image[kReserved24At];
  d.printer_destination = image[kDestinationAt];
  d.chosen_printer = GetU16(image, kChosenPrinterAt);
  d.printer_chosen_marker = image[kChosenMarkerAt];
  d.reserved29 = image[kReserved29At];
  d.print_file = GetString(image, kPrintFileAt, kPrintFileCapacity);
  d.top_blank_lines = image[kTopBlankLinesAt];
  d.lines_per_page = image[kLinesPerPageAt];
  return d;
}

}  // namespace vorn::config
