/*
 * Builds DosPath values from typed text, splitting at either separator and applying "." and ".."
 * against the drive's current directory, and renders paths back in the two DOS text forms.
 */
#include "dos/dos_path.h"

#include "base/text.h"

namespace vorn::dos {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string DirectoryText(char drive, const DirPath& dirs) {
  std::string out{drive, ':'};
  for (const std::string& d : dirs) out += "\\" + d;
  // The root alone gets a backslash; otherwise there is none at the end: {"UTIL"} gives "A:\UTIL".
  if (dirs.empty()) out += '\\';
  return out;
}

std::string DosPath::DirectoryText() const {
  std::string out{drive, ':', '\\'};
  for (const std::string& d : dirs) out += d + "\\";
  return out;
}

std::string DosPath::Text() const { return DirectoryText() + name; }

DirPath DosPath::AsDirectory() const {
  DirPath out = dirs;
  if (!name.empty()) out.push_back(name);
  return out;
}

DosPath ExpandDosPath(std::string_view text, char current_drive,
                      const std::function<DirPath(char)>& current_dir) {
  DosPath out;
  out.drive = base::AsciiUpper(current_drive);
  // A drive is taken only when the second character is ':'; "B:README" becomes relative to drive
  // B's current directory.
  if (text.size() >= 2 && text[1] == ':') {
    out.drive = base::AsciiUpper(text[0]);
    text.remove_prefix(2);
  }
  bool absolute = !text.empty() && IsSeparator(text[0]);
  if (!absolute) out.dirs = current_dir(out.drive);
  DirPath parts;
  size_t pos = 0;
  // The <= makes one more pass at the end, so a trailing separator or empty text adds an empty
  // last part; parts is never empty, which keeps parts.back() valid.
  while (pos <= text.size()) {
    size_t end = pos;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    parts.emplace_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  // The last part is the name; empty after a trailing separator.
  std::string last = parts.back();
  parts.pop_back();
  if (last == "." || last == "..") {
    parts.push_back(last);
    last.clear();
  }
  for (const std::string& part : parts) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // A ".." at the root is dropped silently.
      if (!out.dirs.empty()) out.dirs.pop_back();
      continue;
    }
    out.dirs.push_back(part);
  }
  out.name = last;
  return out;
}

}  // namespace vorn::dos
