#include "kit/file_names.h"

namespace vorn::kit {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

bool HasWildCards(std::string_view name) { return name.find_first_of("?*") != std::string_view::npos; }

std::string MakeAbsolute(std::string_view name, std::string_view directory) {
  if (name.find(':') != std::string_view::npos) return std::string(name);
  if (!name.empty() && IsSeparator(name.front())) {
    return std::string(directory.substr(0, 2)) + std::string(name);
  }
  return JoinPath(directory, name);
}

SplitName SplitFullPath(std::string_view path) {
  const size_t last = path.find_last_of("\\/");
  if (last == std::string_view::npos) return {"", std::string(path)};
  SplitName split{std::string(path.substr(0, last)), std::string(path.substr(last + 1))};
  // The root keeps its backslash: "A:" alone would mean A's current directory.
  if (split.directory.empty() || split.directory.back() == ':') split.directory += '\\';
  return split;
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string joined(directory);
  // "A:" stays a drive's current directory: "A:" and "X" give "A:X".
  if (!joined.empty() && !IsSeparator(joined.back()) && joined.back() != ':') joined += '\\';
  return joined + std::string(name);
}

}  // namespace vorn::kit
