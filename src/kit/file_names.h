// DOS path names as the file-open dialog handles them, on text only:
// wild cards, making a name absolute against a directory, and splitting a
// full path into its directory and its last name.
#pragma once

#include <string>
#include <string_view>

namespace vorn::kit {

// True when the name holds '?' or '*'.
bool HasWildCards(std::string_view name);

// A name whose path holds a colon is used unchanged; a name with a leading
// backslash gets the drive of `directory` (its first two characters) in
// front; any other name is appended to `directory` (see JoinPath).
std::string MakeAbsolute(std::string_view name, std::string_view directory);

// "A:\DOCS\*.TXT" gives "A:\DOCS" and "*.TXT"; "A:\X" gives "A:\" and "X".
struct SplitName {
  std::string directory;
  std::string name;
};
SplitName SplitFullPath(std::string_view path);

// `directory` and `name` joined with one backslash (none after a bare
// drive "A:", which stands for that drive's current directory).
std::string JoinPath(std::string_view directory, std::string_view name);

}  // namespace vorn::kit
