// Upper-casing for keys and for comparisons that ignore case: a-z become A-Z,
// the characters 128-165 go through the national upper-case table, every
// other character stays as it is.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn::catalog {

// First character and number of entries of the national upper-case table.
constexpr int kNationalTableFirst = 128;
constexpr int kNationalTableSize = 38;

using NationalUpperTable = std::array<uint8_t, kNationalTableSize>;

// The table as it stands before any country information refills it.
NationalUpperTable DefaultNationalUpperTable();

// The table in force (the default one unless replaced).
const NationalUpperTable& CurrentNationalUpperTable();
void SetNationalUpperTable(const NationalUpperTable& table);

unsigned char UpChar(unsigned char c);
std::string Up(std::string_view text);

}  // namespace vorn::catalog
