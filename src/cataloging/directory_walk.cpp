/*
 * Walks a drive depth-first: each directory's files are searched and handed to the file step, then
 * its subdirectories are searched and descended into through SubdirectoryEntry. Loop runs one DOS
 * search, calling a member-function step per entry and asking the abort check after each.
 * Directory identities seen on file searches go into walked_, so a directory reached twice is
 * refused. Run resets the outcome and that set first.
 */
#include "cataloging/directory_walk.h"

#include "dos/dir_search.h"
#include "dos/dos_errors.h"

namespace vorn::cataloging {

namespace {

constexpr uint8_t kFilesAttribute = dos::kAttrArchive;                             // 0x20
// The subdirectory search adds the directory bit, so it also finds ordinary files;
// SubdirectoryEntry skips those.
constexpr uint8_t kDirectoriesAttribute = dos::kAttrArchive | dos::kAttrDirectory;  // 0x30

bool Finished(int result) { return result == dos::kOk || result == dos::kNoMoreFiles; }

}  // namespace

WalkOutcome DirectoryWalk::Run(char drive) {
  outcome_ = {};
  walked_.clear();
  // The start path splits into the root directory and the walk mask.
  dos::DosPath start = drives_.Expand(std::string{drive, ':', '\\'} + "*.*");
  mask_ = start.name;
  attr_ = kFilesAttribute;
  const std::string root = start.DirectoryText();
  int result = Loop(root + mask_, attr_, &DirectoryWalk::FileEntry, true);
  // A root whose file search ends with anything other than 0 or no-more-files skips the
  // subdirectory search.
  if (Finished(result))
    result = Loop(root + "*.*", kDirectoriesAttribute, &DirectoryWalk::SubdirectoryEntry, false);
  // kLoopFound never reaches the caller as a result; it turns into 0.
  outcome_.result = result == kLoopFound ? dos::kOk : result;
  return outcome_;
}

int DirectoryWalk::Loop(const std::string& path_mask, uint8_t attr, EntryStep step,
                        bool first_visit) {
  bool abort = false;
  dos::DirSearch search;
  int rc = search.First(drives_, path_mask, attr);
  const dos::DirIdentity& identity = search.Identity();
  // Identity is checked before the search result, so a directory walked before is refused even
  // when its search finds nothing; one without a known identity is never refused.
  if (first_visit && identity.Known() && !walked_.emplace(identity.device, identity.node).second)
    return kLoopFound;
  if (rc != dos::kOk) return rc;
  const std::string directory = search.DirectoryText();
  for (;;) {
    (this->*step)(search.Found(), directory);
    rc = search.Next();
    if (abort_check_()) {
      abort = true;
      outcome_.aborted = true;
    }
    // The step runs before the abort check, so the last entry found is still handled; a Next error
    // wins over an abort, and an aborted loop still returns 0.
    if (rc != dos::kOk) return rc == dos::kNoMoreFiles ? dos::kOk : rc;
    if (abort) return dos::kOk;
  }
}

void DirectoryWalk::FileEntry(const dos::DirEntry& entry, const std::string& directory) {
  file_step_(entry, directory);
}

// The directory path grows without limit: a folder drive's trees may be
// deeper than a DOS path can name, and are walked all the same.
void DirectoryWalk::SubdirectoryEntry(const dos::DirEntry& entry, const std::string& directory) {
  // Skips ".", "..", any other name starting with a dot, and plain files found by the 0x30 search.
  if (entry.name.empty() || entry.name[0] == '.' || !(entry.attr & dos::kAttrDirectory)) return;
  const std::string path = directory + entry.name;
  int files = Loop(path + "\\" + mask_, attr_, &DirectoryWalk::FileEntry, true);
  // A directory met again counts as unreadable and is not descended a second time.
  if (files == kLoopFound) {
    ++outcome_.unreadable;
    return;
  }
  int subdirectories =
      Loop(path + "\\*.*", kDirectoriesAttribute, &DirectoryWalk::SubdirectoryEntry, false);
  // At most one unreadable count per directory, even when both of its searches fail.
  if (!Finished(files) || !Finished(subdirectories)) ++outcome_.unreadable;
}

}  // namespace vorn::cataloging
