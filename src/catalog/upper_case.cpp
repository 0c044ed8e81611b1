/*
 * Upper-cases text for keys. Bytes below 128 go through base::AsciiUpper, bytes 128 to 165 go
 * through a 38-entry table kept in one function-local static, and higher bytes pass unchanged. The
 * table starts as the default built here and can only be replaced as a whole. UpChar and Up both
 * read whichever table is in force at the time of the call.
 */
#include "catalog/upper_case.h"

#include "base/text.h"

namespace vorn::catalog {

namespace {

NationalUpperTable& TableInForce() {
  // Built on first use, so reads made before any SetNationalUpperTable see the default table.
  static NationalUpperTable table = DefaultNationalUpperTable();
  return table;
}

}  // namespace

NationalUpperTable DefaultNationalUpperTable() {
  NationalUpperTable table{};
  // Each entry first holds its own character (entry i is 128 + i), so characters not set below map
  // to themselves.
  for (int i = 0; i < kNationalTableSize; ++i)
    table[i] = static_cast<uint8_t>(kNationalTableFirst + i);
  // set takes the character, not the index: set(0x81, 0x9A) writes entry 0x81 - 128 = 1.
  auto set = [&table](int c, int upper) { table[c - kNationalTableFirst] = static_cast<uint8_t>(upper); };
  set(0x81, 0x9A);
  set(0x82, 'E');
  set(0x83, 'A');
  set(0x84, 0x8E);
  set(0x85, 'A');
  set(0x86, 0x8F);
  set(0x87, 0x80);
  for (int c = 0x88; c <= 0x8A; ++c) set(c, 'E');
  for (int c = 0x8B; c <= 0x8D; ++c) set(c, 'I');
  set(0x91, 0x92);
  set(0x93, 'O');
  set(0x94, 0x99);
  set(0x95, 'O');
  set(0x96, 'U');
  set(0x97, 'U');
  set(0x98, 'Y');
  set(0xA0, 'A');
  set(0xA1, 'I');
  set(0xA2, 'O');
  set(0xA3, 'U');
  set(0xA4, 0xA5);
  return table;
}

const NationalUpperTable& CurrentNationalUpperTable() { return TableInForce(); }

void SetNationalUpperTable(const NationalUpperTable& table) { TableInForce() = table; }

unsigned char UpChar(unsigned char c) {
  if (c < kNationalTableFirst)
    return static_cast<unsigned char>(base::AsciiUpper(static_cast<char>(c)));
  // The index is c - 128, so 0x82 reads entry 2, which holds 'E' in the default table.
  if (c < kNationalTableFirst + kNationalTableSize) return TableInForce()[c - kNationalTableFirst];
  return c;
}

// Every key is built through here: the table is looked up once per text.
std::string Up(std::string_view text) {
  // The static is fetched once for the whole text, and characters of 166 and up match neither
  // branch below.
  const NationalUpperTable& table = TableInForce();
  std::string result(text);
  for (char& ch : result) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < kNationalTableFirst)
      ch = base::AsciiUpper(ch);
    else if (c < kNationalTableFirst + kNationalTableSize)
      ch = static_cast<char>(table[c - kNationalTableFirst]);
  }
  return result;
}

}  // namespace vorn::catalog
