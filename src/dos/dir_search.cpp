/*
 * Implements find-first/find-next by listing the whole directory once in First, filtering it into
 * a vector by attribute and mask, and handing out one kept entry per Next call. A listing that
 * broke off still yields its matching entries before its error code.
 */
#include "dos/dir_search.h"

#include "dos/dos_errors.h"
#include "dos/dos_mask.h"

namespace vorn::dos {

bool SearchAttributeMatches(uint8_t search, uint8_t entry) {
  if (entry & kAttrLabel) return (search & kAttrLabel) != 0;
  if (search == kAttrLabel) return false;
  uint8_t special = entry & (kAttrHidden | kAttrSystem | kAttrDirectory);
  // Each hidden, system or directory bit of the entry must be in the search: search 0x20 with
  // entry 0x10 leaves 0x10, so the entry is rejected.
  return (special & ~search) == 0;
}

int DirSearch::First(DriveTable& drives, std::string_view path_mask, uint8_t attr) {
  matches_.clear();
  next_ = 0;
  tail_error_ = kOk;
  identity_ = {};
  path_ = drives.Expand(path_mask);
  if (path_.name.empty()) return kPathNotFound;
  Drive* drive = nullptr;
  int rc = drives.GetDrive(path_.drive, drive);
  if (rc != kOk) return rc;
  DirListing listing;
  rc = drive->ListDirectory(path_.dirs, listing);
  if (rc != kOk) return rc;
  identity_ = listing.identity;
  // "*.*" and the like match every name: no need to compare each.
  const bool every_name = ToElevenChars(path_.name).find_first_not_of('?') == std::string::npos;
  for (DirEntry& e : listing.entries)
    if (SearchAttributeMatches(attr, e.attr) && (every_name || MatchesMask(path_.name, e.name)))
      matches_.push_back(std::move(e));
  tail_error_ = listing.error;
  // Only an empty result from a clean listing ends here; a broken listing with no matches gives
  // its error through Next.
  if (matches_.empty() && tail_error_ == kOk)
    return HasWildcards(path_.name) ? kNoMoreFiles : kFileNotFound;
  return Next();
}

int DirSearch::Next() {
  if (next_ < matches_.size()) {
    found_ = matches_[next_++];
    return kOk;
  }
  return tail_error_ != kOk ? tail_error_ : kNoMoreFiles;
}

}  // namespace vorn::dos
