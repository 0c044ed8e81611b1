// Helpers for the archive reader tests: loading fixtures, building archive
// bytes in memory, and collecting what a reader delivers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cataloging/archives/member_entry.h"

namespace vorn::archives::testing {

using Bytes = std::vector<uint8_t>;

// Contents of tests/fixtures/archives/<name>.
Bytes LoadFixture(const std::string& name);
std::string FixturePath(const std::string& name);

// Little-endian appends.
void Put8(Bytes& out, uint32_t value);
void Put16(Bytes& out, uint32_t value);
void Put32(Bytes& out, uint32_t value);
void PutText(Bytes& out, const std::string& text);
void PutZeros(Bytes& out, size_t count);

uint16_t DosDate(int year, int month, int day);
uint16_t DosTime(int hour, int minute, int second);

// What one reading of an archive gave.
struct Listing {
  std::vector<MemberEntry> members;
  std::vector<std::string> notices;
  // The members as vorninfo prints them, one line each.
  std::vector<std::string> Lines() const;
  std::vector<std::string> Names() const;
};

// Reads `bytes` as the archive file `file_name` (its extension picks the
// reader). Time stamps are converted in UTC.
Listing ReadBytes(const Bytes& bytes, const std::string& file_name);

}  // namespace vorn::archives::testing
