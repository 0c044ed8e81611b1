#include "dos/short_names.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <unordered_set>

#include "base/cp437.h"
#include "base/text.h"

namespace vorn::dos {
namespace {

bool IsNameChar(unsigned char c) {
  if (c >= 0x80) return true;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool AllNameChars(std::string_view part) {
  return std::all_of(part.begin(), part.end(),
                     [](char c) { return IsNameChar(static_cast<unsigned char>(c)); });
}

// Upper-case name characters; anything else DOS would refuse becomes '_'.
std::string CleanPart(std::string_view part) {
  std::string out;
  for (char c : part) {
    if (c == ' ' || c == '.') continue;
    out += IsNameChar(static_cast<unsigned char>(c)) ? c : '_';
  }
  return base::AsciiUpper(out);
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
  base = CleanPart(dot == std::string_view::npos ? rest : rest.substr(0, dot));
  ext = dot == std::string_view::npos ? std::string() : CleanPart(rest.substr(dot + 1));
  if (base.empty()) base = "_";
  base.resize(std::min<size_t>(base.size(), 3));
  ext.resize(std::min<size_t>(ext.size(), 3));
}

std::string MakeAlias(const std::string& host, const std::string& cp437,
                      const std::unordered_set<std::string>& taken) {
  std::string base, ext;
  SplitForAlias(cp437, base, ext);
  for (uint32_t salt = 0;; ++salt) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(NameHash(host, salt)));
    std::string alias = base + "~" + hex + (ext.empty() ? "" : "." + ext);
    if (!taken.count(base::AsciiUpper(alias))) return alias;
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
  return a.size() == b.size() && base::AsciiUpper(a) == base::AsciiUpper(b);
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
  std::unordered_set<std::string> taken;
  taken.reserve(n);
  for (size_t i : order) {
    bool whole = base::Utf8ToCp437(host_names[i], converted[i]);
    if (whole && IsValidShortName(converted[i]) && taken.insert(base::AsciiUpper(converted[i])).second) {
      keep[i] = true;
      result[i] = converted[i];
    }
  }
  for (size_t i : order) {
    if (keep[i]) continue;
    result[i] = MakeAlias(host_names[i], converted[i], taken);
    taken.insert(base::AsciiUpper(result[i]));
  }
  return result;
}

}  // namespace vorn::dos
