#include "dos/short_names.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <numeric>

#include "base/cp437.h"
#include "base/text.h"

namespace vorn::dos {
namespace {

// Bytes allowed in a DOS name: letters, digits, the punctuation DOS allows
// and CP437 bytes 0x80-0xFF.
constexpr std::array<bool, 256> kNameChars = [] {
  std::array<bool, 256> table{};
  for (int c = 0x80; c < 0x100; ++c) table[c] = true;
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = true;
  for (int c = 'a'; c <= 'z'; ++c) table[c] = true;
  for (int c = '0'; c <= '9'; ++c) table[c] = true;
  for (char c : std::string_view("!#$%&'()-@^_`{}~")) table[static_cast<unsigned char>(c)] = true;
  return table;
}();

bool IsNameChar(char c) { return kNameChars[static_cast<unsigned char>(c)]; }

bool AllNameChars(std::string_view part) { return std::all_of(part.begin(), part.end(), IsNameChar); }

// The first `most` characters of a name part made fit for an alias: blanks
// and dots dropped, anything else DOS would refuse as '_', upper case.
std::string CleanPart(std::string_view part, size_t most) {
  std::string out;
  for (char c : part) {
    if (out.size() == most) break;
    if (c == ' ' || c == '.') continue;
    out += base::AsciiUpper(IsNameChar(c) ? c : '_');
  }
  return out;
}

uint32_t NameHash(std::string_view name, uint32_t salt) {
  uint32_t h = 2166136261u ^ salt;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return (h ^ (h >> 16)) & 0xFFFF;
}

// Base and extension for an alias: leading dots are dropped, the extension
// is what follows the last remaining dot.
void SplitForAlias(std::string_view cp437, std::string& base, std::string& ext) {
  size_t start = cp437.find_first_not_of('.');
  std::string_view rest = start == std::string_view::npos ? std::string_view() : cp437.substr(start);
  size_t dot = rest.rfind('.');
  base = CleanPart(dot == std::string_view::npos ? rest : rest.substr(0, dot), 3);
  ext = dot == std::string_view::npos ? std::string() : CleanPart(rest.substr(dot + 1), 3);
  if (base.empty()) base.assign(1, '_');
}

// The upper-cased DOS names of one directory taken so far. DOS names are
// at most 12 bytes (8.3) and never hold a NUL, so each is kept as a
// zero-padded 16-byte slot of an open-addressing table sized for all the
// directory's names at once.
class TakenNames {
 public:
  explicit TakenNames(size_t names) {
    size_t capacity = 16;
    while (capacity < names * 2) capacity *= 2;
    slots_.resize(capacity);
  }
  // Adds the name; false when it was taken already.
  bool Insert(std::string_view name) {
    const Slot key = Pack(name);
    Slot& slot = slots_[Find(key)];
    if (!slot.Empty()) return false;
    slot = key;
    return true;
  }
  bool Contains(std::string_view name) const { return !slots_[Find(Pack(name))].Empty(); }

 private:
  struct Slot {
    uint64_t low = 0, high = 0;
    bool Empty() const { return low == 0; }
    bool operator==(const Slot&) const = default;
  };

  static Slot Pack(std::string_view name) {
    unsigned char bytes[16] = {};
    for (size_t i = 0; i < name.size() && i < sizeof bytes; ++i)
      bytes[i] = static_cast<unsigned char>(base::AsciiUpper(name[i]));
    Slot slot;
    std::memcpy(&slot.low, bytes, 8);
    std::memcpy(&slot.high, bytes + 8, 8);
    return slot;
  }
  // The slot holding `key`, or the empty one where it belongs.
  size_t Find(const Slot& key) const {
    const size_t mask = slots_.size() - 1;
    uint64_t h = (key.low ^ (key.high * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    for (size_t i = static_cast<size_t>(h >> 32) & mask;; i = (i + 1) & mask)
      if (slots_[i].Empty() || slots_[i] == key) return i;
  }

  std::vector<Slot> slots_;
};

std::string MakeAlias(const std::string& host, const std::string& cp437, const TakenNames& taken) {
  std::string base, ext;
  SplitForAlias(cp437, base, ext);
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (uint32_t salt = 0;; ++salt) {
    const uint32_t hash = NameHash(host, salt);
    std::string alias = base;
    alias += '~';
    for (int shift = 12; shift >= 0; shift -= 4) alias += kHex[(hash >> shift) & 0xF];
    if (!ext.empty()) alias += '.' + ext;
    if (!taken.Contains(alias)) return alias;
  }
}

}  // namespace

bool IsValidShortName(std::string_view name) {
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  if (base.empty() || base.size() > 8 || !AllNameChars(base)) return false;
  if (dot == std::string_view::npos) return true;
  std::string_view ext = name.substr(dot + 1);
  return !ext.empty() && ext.size() <= 3 && AllNameChars(ext);
}

bool SameDosName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (base::AsciiUpper(a[i]) != base::AsciiUpper(b[i])) return false;
  return true;
}

std::vector<std::string> AssignShortNames(const std::vector<std::string>& host_names) {
  size_t n = host_names.size();
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  if (!std::is_sorted(host_names.begin(), host_names.end()))
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return host_names[a] < host_names[b]; });

  std::vector<std::string> converted(n), result(n);
  std::vector<bool> keep(n, false);
  TakenNames taken(n);
  for (size_t i : order) {
    bool whole = base::Utf8ToCp437(host_names[i], converted[i]);
    if (whole && IsValidShortName(converted[i]) && taken.Insert(converted[i])) {
      keep[i] = true;
      result[i] = converted[i];
    }
  }
  for (size_t i : order) {
    if (keep[i]) continue;
    result[i] = MakeAlias(host_names[i], converted[i], taken);
    taken.Insert(result[i]);
  }
  return result;
}

}  // namespace vorn::dos
