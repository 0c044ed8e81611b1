// The cataloging walk over a drive: depth-first and pre-order, in directory
// order (nothing is sorted). Every directory is searched twice: with
// attribute 0x20 for its ordinary files, each handed to the file step, then
// with 0x30 for its subdirectories, each walked in turn. Hidden and system
// entries are not found by those searches, so they are neither recorded nor
// entered; neither are "." and "..".
//
// After every entry the abort check is asked; once it says yes the directory
// loop running ends after that entry (a waiting key stays waiting, so every
// later loop ends after its first entry too).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>

#include "dos/dir_entry.h"
#include "dos/drive_table.h"

namespace vorn::cataloging {

struct WalkOutcome {
  // The walk's result code: 0, or the DOS error that ended the root's
  // searches (18 when the root holds nothing to walk).
  int result = 0;
  // A directory loop ended early because the abort check said so.
  bool aborted = false;
  // Directories below the root that could not be read to their end (or that
  // led back to a directory already walked).
  int unreadable = 0;

  // Whether the walk met everything on the drive that it should have.
  bool Complete() const {
    return !aborted && unreadable == 0 && (result == 0 || result == 18);
  }
};

class DirectoryWalk {
 public:
  // The file step gets the entry and the directory part of its search path
  // ("A:\UTIL\").
  using FileStep = std::function<void(const dos::DirEntry& entry, const std::string& directory)>;
  using AbortCheck = std::function<bool()>;

  DirectoryWalk(dos::DriveTable& drives, FileStep file_step, AbortCheck abort_check)
      : drives_(drives), file_step_(std::move(file_step)), abort_check_(std::move(abort_check)) {}

  // Walks the drive from its root ("X:\*.*").
  WalkOutcome Run(char drive);

 private:
  using EntryStep = void (DirectoryWalk::*)(const dos::DirEntry&, const std::string&);

  // One search over a directory, calling `step` for each entry found; the
  // loop's result (0 at the end of the entries or after an abort). With
  // `first_visit` the directory's identity is checked against those walked.
  int Loop(const std::string& path_mask, uint8_t attr, EntryStep step, bool first_visit);
  void FileEntry(const dos::DirEntry& entry, const std::string& directory);
  void SubdirectoryEntry(const dos::DirEntry& entry, const std::string& directory);

  static constexpr int kLoopFound = -1;  // a directory walked before

  dos::DriveTable& drives_;
  FileStep file_step_;
  AbortCheck abort_check_;
  std::string mask_ = "*.*";
  uint8_t attr_ = 0x20;
  WalkOutcome outcome_;
  std::set<std::pair<uint64_t, uint64_t>> walked_;
};

}  // namespace vorn::cataloging
