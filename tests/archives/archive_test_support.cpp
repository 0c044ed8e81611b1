/*
 * Implements the archive test helpers. FixturePath and LoadFixture locate and read files under the
 * build-time VORN_FIXTURES directory. Put8, Put16 and Put32 build little-endian values from single
 * bytes, and DosDate and DosTime pack dates and times. ReadBytes wraps the bytes in a
 * MemorySource, runs ReadArchiveMembers, and collects each delivered entry and notice line in
 * order into a Listing.
 */
#include "archives/archive_test_support.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>

#include "cataloging/archives/byte_source.h"
#include "cataloging/archives/member_listing.h"
#include "cataloging/archives/read_archive.h"

namespace vorn::archives::testing {

std::string FixturePath(const std::string& name) {
  // VORN_FIXTURES must be defined as a string literal when this file is compiled.
  return std::string(VORN_FIXTURES) + "/archives/" + name;
}

Bytes LoadFixture(const std::string& name) {
  // A missing file gives an empty Bytes rather than an error.
  std::ifstream in(FixturePath(name), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put8(Bytes& out, uint32_t value) { out.push_back(static_cast<uint8_t>(value)); }

void Put16(Bytes& out, uint32_t value) {
  Put8(out, value);
  Put8(out, value >> 8);
}

// The low half is written first, so 0x12345678 becomes 78 56 34 12.
void Put32(Bytes& out, uint32_t value) {
  Put16(out, value);
  Put16(out, value >> 16);
}

void PutText(Bytes& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}

void PutZeros(Bytes& out, size_t count) { out.insert(out.end(), count, 0); }

uint16_t DosDate(int year, int month, int day) {
  // The fields are packed without range checks, so tests can build dates such as 2100-02-29 or
  // 1990-04-31 and check that the reader rejects them.
  return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

uint16_t DosTime(int hour, int minute, int second) {
  // An odd second is lost: 44 and 45 both pack as 22.
  return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

std::vector<std::string> Listing::Lines() const {
  std::vector<std::string> lines;
  for (const MemberEntry& entry : members) lines.push_back(ListingLine(entry));
  return lines;
}

std::vector<std::string> Listing::Names() const {
  std::vector<std::string> names;
  for (const MemberEntry& entry : members) names.push_back(entry.name);
  return names;
}

Listing ReadBytes(const Bytes& bytes, const std::string& file_name) {
  // The function-local static runs its initializer only on the first call, so the UTC zone is set
  // once per process before any stamp is converted.
  static bool utc = [] {
    setenv("TZ", "UTC0", 1);
    tzset();
    return true;
  }();
  (void)utc;
  Listing listing;
  MemorySource source(bytes);
  ReadArchiveMembers(
      source, file_name, [&](const MemberEntry& entry) { listing.members.push_back(entry); },
      [&](const std::string& line) { listing.notices.push_back(line); });
  return listing;
}

}  // namespace vorn::archives::testing
