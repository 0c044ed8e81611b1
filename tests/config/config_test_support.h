// Helpers shared by the configuration tests: hex images written the way the
// tables of stored records are written ("70 0F 31*00 9F"), scratch folders.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "config/configuration.h"

namespace vorn::config::testing {

// Parses blank-separated hex bytes; "N*XX" stands for N copies of XX.
inline std::vector<uint8_t> Hex(const std::string& text) {
  std::vector<uint8_t> bytes;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    size_t star = token.find('*');
    // A token without a star counts once. The count is decimal and the value hexadecimal, so
    // "10*00" gives ten zero bytes, not sixteen.
    int count = star == std::string::npos ? 1 : std::stoi(token.substr(0, star));
    std::string value = star == std::string::npos ? token : token.substr(star + 1);
    // stoi and stoul throw on text that is not a number, and the cast keeps only the low byte of
    // the value.
    bytes.insert(bytes.end(), count, static_cast<uint8_t>(std::stoul(value, nullptr, 16)));
  }
  return bytes;
}

template <typename Container>
std::vector<uint8_t> Bytes(const Container& c) {
  // Copies any container with begin and end, such as a fixed-size image array, into a vector so
  // gtest compares and prints every image the same way.
  return std::vector<uint8_t>(std::begin(c), std::end(c));
}

// A fresh empty folder, removed with everything in it at the end of the test.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-config-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, which is why it is given the string's
    // writable buffer.
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchDir() {
    std::error_code ec;
    // Adds owner permissions first, so a folder that a test left read-only can still be emptied;
    // the error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // Directory iteration order is unspecified, so the tests compare Names only against single-entry
  // lists.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      names.push_back(entry.path().filename().string());
    return names;
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A path that cannot be opened yields an empty vector.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A configuration in which every field differs from the defaults.
inline Configuration Modified() {
  Configuration c;
  SystemDefaults& d = c.defaults;
  // Each flag is flipped, so it differs from its default whatever that default is.
  for (int i = 0; i < kArchiveTypeCount; ++i) d.expand[i] = !d.expand[i];
  d.request_disk_load = false;
  d.add_disk_letter = false;
  // Reserved fields get nonzero values too, so encode and decode must carry them through rather
  // than write zeros.
  d.reserved13 = 13;
  d.drive_letter = 'B';
  d.catalog_name = "DISKS";
  d.reserved24 = 24;
  d.printer_destination = kLpt3;
  // 517 is above 255, so both bytes of the stored number must be kept.
  d.chosen_printer = 517;
  d.printer_chosen_marker = 1;
  d.reserved29 = 29;
  d.print_file = "/tmp/list.prn";
  d.top_blank_lines = 5;
  d.lines_per_page = 60;
  for (int i = 0; i < kLayoutCount; ++i) {
    ColumnLayout& l = c.layouts[i];
    l.kind = "Kind" + std::to_string(i);
    l.device = "Dev" + std::to_string(i);
    // The values differ per layout, so layouts stored in the wrong section order would not compare
    // equal.
    l.line_count = static_cast<uint16_t>(100 + i);
    l.columns = static_cast<uint16_t>(200 + i);
    l.print_compressed = true;
    for (int k = 0; k < kLayoutColumnCount; ++k) {
      LayoutColumn& col = l.column[k];
      // Headings are 11 or 12 characters long (for example "H5-10xxxxxxx"), which fits within the
      // 12-byte heading field.
      col.heading = "H" + std::to_string(i) + "-" + std::to_string(k) + "xxxxxxx";
      col.shown = 7;
      col.position = 1000 * i + k;
      // 70000 does not fit in 16 bits, so the four-byte width field must keep all of it.
      col.width = 70000 + k;
      col.mask = "M" + std::to_string(i * 11 + k);
    }
  }
  for (int i = 0; i < kListKindCount; ++i) {
    ViewSelector& s = c.selectors[i];
    s.reserved0 = static_cast<uint8_t>(i + 1);
    s.mode = static_cast<uint8_t>(i + 2);
    s.reserved2 = 9;
    s.sequence = "VNT" + std::to_string(i);
    s.wild_card_mask = "A*.TXT B?.DOC";
    s.imbedded_mask = "EXE;COM";
    s.category_names = "GAMES,UTIL";
    s.comment_mask = "old disk;copy";
    s.ignore_case = true;
    s.volume_names = "DISK" + std::to_string(i);
  }
  for (int i = 0; i < kColourRecordCount; ++i)
    for (size_t b = 0; b < c.colours[i].bytes.size(); ++b)
      c.colours[i].bytes[b] = static_cast<uint8_t>(0x80 + i * 7 + b);
  for (size_t b = 0; b < c.dialog_colours.bytes.size(); ++b)
    c.dialog_colours.bytes[b] = static_cast<uint8_t>(0xC0 + b);
  return c;
}

}  // namespace vorn::config::testing
