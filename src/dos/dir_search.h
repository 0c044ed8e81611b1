// Find-first / find-next: the entries of one directory that match a mask and
// a search attribute, in directory order.
//
// Attribute rules (as DOS): read-only and archive bits never matter; hidden,
// system and directory entries are found only when the search attribute has
// their bit; the label entry only when it has 0x08, and 0x08 alone finds the
// label and nothing else. So 0x20 gives ordinary files, 0x30 adds
// directories, 0x37 everything but the label.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dir_entry.h"
#include "dos/dos_path.h"
#include "dos/drive_table.h"

namespace vorn::dos {

bool SearchAttributeMatches(uint8_t search, uint8_t entry);

class DirSearch {
 public:
  // Searches `path_mask` ("A:\UTIL\*.*", relative names allowed). 0 with the
  // first entry in Found(), or: kNoMoreFiles when nothing matches a wild-card
  // mask (kFileNotFound for a plain name), kPathNotFound, kInvalidDrive,
  // kNotReady, or the code of a directory that broke off at once.
  int First(DriveTable& drives, std::string_view path_mask, uint8_t attr);
  // 0 with the next entry, kNoMoreFiles at the end, or the code of a
  // directory that broke off after the entries delivered so far.
  int Next();

  const DirEntry& Found() const { return found_; }
  // The directory part of the search path: "A:\UTIL\".
  std::string DirectoryText() const { return path_.DirectoryText(); }
  // The directory searched by the last First (unknown when it failed early).
  const DirIdentity& Identity() const { return identity_; }

 private:
  DosPath path_;
  std::vector<DirEntry> matches_;
  size_t next_ = 0;
  int tail_error_ = 0;
  DirEntry found_;
  DirIdentity identity_;
};

}  // namespace vorn::dos
