/*
 * Finds the label of the block device a host folder is mounted from. It resolves the folder's real
 * path, looks up that mount point's device numbers in /proc/self/mountinfo, then searches
 * /dev/disk/by-label for a block device with the same numbers. The matching link name is decoded,
 * converted to code page 437, and cut to 11 bytes. A failure at any step gives "".
 */
#include "dos/mount_label.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "base/cp437.h"

namespace vorn::dos {
namespace {

// Returns -1 for any character that is not a hex digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An unreadable file gives an empty string.
std::string ReadWholeFile(const char* path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Decodes a backslash followed by three octal digits, the first limited to 0-3 so the value stays
// within one byte. "\040" gives 0×64 + 4×8 + 0 = 32, a space; anything else is copied as it
// stands.
std::string DecodeMountPath(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size()) {
      int a = text[i + 1] - '0', b = text[i + 2] - '0', c = text[i + 3] - '0';
      if (a >= 0 && a < 4 && b >= 0 && b < 8 && c >= 0 && c < 8) {
        out += static_cast<char>(a * 64 + b * 8 + c);
        i += 3;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Decodes "\xHH" escapes: "\x20" gives 2×16 + 0 = 32. A backslash not followed by two hex digits
// is kept.
std::string DecodeUdevName(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
      int hi = HexValue(text[i + 2]), lo = HexValue(text[i + 3]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 3;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

bool FindMountDevice(std::string_view mountinfo, const std::string& mount_point,
                     unsigned& major, unsigned& minor) {
  bool found = false;
  std::istringstream lines{std::string(mountinfo)};
  std::string line;
  while (std::getline(lines, line)) {
    // id parent major:minor root mount-point ...
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    // Lines with fewer than five fields, or with a device field that is not two numbers, are
    // skipped.
    if (!(fields >> id >> parent >> device >> root >> point)) continue;
    if (DecodeMountPath(point) != mount_point) continue;
    unsigned ma = 0, mi = 0;
    if (std::sscanf(device.c_str(), "%u:%u", &ma, &mi) != 2) continue;
    major = ma;
    minor = mi;
    found = true;  // the last mount at a point hides the earlier ones
  }
  return found;
}

std::string MountedDeviceLabel(const std::string& folder) {
  char resolved[PATH_MAX];
  // realpath gives an absolute path free of links, to compare with mountinfo's mount points. Only
  // a folder that is itself a mount point matches; a folder below one gives "".
  if (realpath(folder.c_str(), resolved) == nullptr) return "";
  unsigned major = 0, minor = 0;
  if (!FindMountDevice(ReadWholeFile("/proc/self/mountinfo"), resolved, major, minor)) return "";
  const char* by_label = "/dev/disk/by-label";
  DIR* dir = opendir(by_label);
  if (dir == nullptr) return "";
  std::string label;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    std::string link = std::string(by_label) + "/" + name;
    // stat follows each by-label link to its device node; entries that are not block devices are
    // skipped.
    if (stat(link.c_str(), &st) != 0 || !S_ISBLK(st.st_mode)) continue;
    if (::major(st.st_rdev) != major || ::minor(st.st_rdev) != minor) continue;
    base::Utf8ToCp437(DecodeUdevName(name), label);
    break;
  }
  closedir(dir);
  // The label is cut to 11 bytes, the length of a DOS label.
  return label.substr(0, 11);
}

}  // namespace vorn::dos
