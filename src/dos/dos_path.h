// DOS path names ("A:\UTIL\*.*", "..\DOCS", "B:README") expanded to full
// paths: a drive, the directories from the root and a last name.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "dos/drive.h"

namespace vorn::dos {

struct DosPath {
  char drive = 'C';
  DirPath dirs;       // directory names from the root
  std::string name;   // last part: a file name or mask; empty after a trailing '\'

  // "A:\UTIL\NAME.EXT"; "A:\UTIL\" when the name is empty.
  std::string Text() const;
  // The directory part with its trailing backslash: "A:\UTIL\", "A:\".
  std::string DirectoryText() const;
  // dirs followed by name (when not empty): the path as a directory.
  DirPath AsDirectory() const;
};

// Expands `text` against the current drive and that drive's current
// directory (given by `current_dir`). Accepts '\' and '/', drops "." parts,
// goes up for ".." (never above the root), keeps the case of what is typed.
// A trailing "." or ".." makes the result a directory (empty name).
DosPath ExpandDosPath(std::string_view text, char current_drive,
                      const std::function<DirPath(char)>& current_dir);

// "A:\UTIL" as DOS shows a drive's current directory ("A:\" for the root).
std::string DirectoryText(char drive, const DirPath& dirs);

}  // namespace vorn::dos
