// vorninfo drive X: the label, the free-space figures and a depth-first
// listing of the ordinary files of a drive, in directory order, as the
// cataloguing walk sees them (with VORN_DRIVES as VORN would read it).
#include <cstdio>
#include <iostream>
#include <string>

#include "base/cp437.h"
#include "base/text.h"
#include "dos/dir_search.h"
#include "dos/dos_errors.h"
#include "dos/drive_table.h"
#include "vorninfo/commands.h"

namespace vorn::info {
namespace {

using dos::DirSearch;
using dos::DriveTable;

// Directory paths as the catalogue stores them are at most 79 characters;
// deeper trees (or a corrupt image that seems to nest without end) stop here.
constexpr size_t kMaxPath = 79;

struct Walk {
  DriveTable& drives;
  bool failed = false;

  void Failed(const std::string& dir, int code) {
    std::cerr << "vorninfo: " << base::Cp437ToUtf8(dir) << ": DOS error " << code << "\n";
    failed = true;
  }

  void PrintFile(const std::string& dir, const dos::DirEntry& e) {
    char line[128];
    std::snprintf(line, sizeof line, "\t%u\t%04d-%02d-%02d\t%02d:%02d:%02d\t%02X", e.size,
                  1980 + (e.stamp.date >> 9), (e.stamp.date >> 5) & 15, e.stamp.date & 31,
                  e.stamp.time >> 11, (e.stamp.time >> 5) & 63, (e.stamp.time & 31) * 2, e.attr);
    std::cout << base::Cp437ToUtf8(dir) << '\t' << base::Cp437ToUtf8(e.name) << line << '\n';
  }

  // One directory: its files (attribute 0x20), then its subdirectories
  // (0x30, names starting with '.' skipped), each followed by its content.
  void Directory(const std::string& dir) {
    DirSearch files;
    int rc = files.First(drives, dir + "*.*", 0x20);
    for (; rc == dos::kOk; rc = files.Next()) PrintFile(dir, files.Found());
    if (rc != dos::kNoMoreFiles) return Failed(dir, rc);
    DirSearch subdirs;
    rc = subdirs.First(drives, dir + "*.*", 0x30);
    for (; rc == dos::kOk; rc = subdirs.Next()) {
      const dos::DirEntry& e = subdirs.Found();
      if (!(e.attr & dos::kAttrDirectory) || e.name.empty() || e.name[0] == '.') continue;
      std::string sub = dir + e.name + "\\";
      if (sub.size() > kMaxPath) {
        Failed(sub, dos::kPathNotFound);
        continue;
      }
      Directory(sub);
    }
    if (rc != dos::kNoMoreFiles) Failed(dir, rc);
  }
};

bool ParseDrive(const Args& args, char& letter) {
  if (args.size() != 1) return false;
  const std::string& a = args[0];
  if (a.empty() || a.size() > 2 || (a.size() == 2 && a[1] != ':')) return false;
  letter = base::AsciiUpper(a[0]);
  return letter >= 'A' && letter <= 'Z';
}

}  // namespace

int RunDrive(const Args& args) {
  char letter = 0;
  if (!ParseDrive(args, letter)) {
    std::cerr << "usage: vorninfo drive X:\n";
    return 1;
  }
  std::vector<std::string> messages;
  DriveTable drives = DriveTable::FromEnvironment(messages);
  for (const std::string& m : messages) std::cerr << "vorninfo: " << m << "\n";
  if (!drives.IsMapped(letter)) {
    std::cerr << "vorninfo: drive " << letter << ": is not mapped (DOS error " << dos::kInvalidDrive
              << ")\n";
    return 1;
  }
  std::string label;
  dos::DiskFree free;
  int rc = drives.ReadLabel(letter, label);
  if (rc == dos::kOk) rc = drives.GetFree(letter, free);
  if (rc != dos::kOk) {
    std::cerr << "vorninfo: drive " << letter << ": DOS error " << rc << "\n";
    return 1;
  }
  std::cout << base::Cp437ToUtf8(label) << '\n'
            << free.free_clusters << '\t' << free.total_clusters << '\t' << free.bytes_per_sector
            << '\t' << free.sectors_per_cluster << '\t' << free.Capacity() << '\t'
            << free.FreeBytes() << '\n';
  Walk walk{drives};
  dos::ListingHold hold(drives, letter);  // each directory read once
  walk.Directory(std::string{letter, ':', '\\'});
  return walk.failed ? 1 : 0;
}

}  // namespace vorn::info
