/*
 * Reads and writes the 8-byte section headers and copies section data into fixed-size targets.
 * SectionScanner keeps a read offset, so each Next call continues after the section before it.
 */
#include "config/config_sections.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace vorn::config {

namespace {
constexpr size_t kTagAt = 1;
constexpr size_t kLengthAt = 6;
}  // namespace

bool SectionScanner::Next(StoredSection& section) {
  // at_ never passes the end, so this subtraction cannot wrap. Setting at_ to the end makes later
  // calls fail too.
  if (file_.size() - at_ < kSectionHeaderSize) {
    at_ = file_.size();
    return false;
  }
  std::span<const uint8_t> header = file_.subspan(at_, kSectionHeaderSize);
  section.tag.assign(header.begin() + kTagAt, header.begin() + kTagAt + kTagLength);
  section.stated_length = base::ByteReader(header).U16(kLengthAt);
  at_ += kSectionHeaderSize;
  // Example: a stated length of 440 with 100 bytes left gives 100 bytes of data, which Truncated
  // then reports.
  size_t present = std::min<size_t>(section.stated_length, file_.size() - at_);
  section.data = file_.subspan(at_, present);
  at_ += present;
  return true;
}

void AppendSection(std::vector<uint8_t>& out, std::string_view tag,
                   std::span<const uint8_t> data) {
  uint8_t header[kSectionHeaderSize] = {kTagLength, ' ', ' ', ' ', ' ', ' ', 0, 0};
  std::copy_n(tag.begin(), std::min(tag.size(), kTagLength), header + kTagAt);
  // The header field is 16-bit, so data past 65535 bytes is left out and the header agrees with
  // the bytes copied.
  uint16_t length = static_cast<uint16_t>(std::min<size_t>(data.size(), 65535));
  base::ByteWriter(header).PutU16(kLengthAt, length);
  out.insert(out.end(), header, header + kSectionHeaderSize);
  out.insert(out.end(), data.begin(), data.begin() + length);
}

void OverlaySection(const StoredSection& section, std::span<uint8_t> target) {
  size_t count = std::min(section.data.size(), target.size());
  std::copy_n(section.data.begin(), count, target.begin());
}

}  // namespace vorn::config
