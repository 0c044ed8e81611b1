// The small interface behind which each archive format's reader sits. A reader
// has an optional start step that locates the archive's directory and a next
// step that delivers one member at a time.
#pragma once

#include <functional>
#include <string>

#include "cataloging/archives/member_entry.h"

namespace vorn::archives {

enum class StepResult {
  kMember,  // a member was delivered
  kEnd,     // the archive has no more members
  kError,   // the archive is damaged here; members already delivered stay
};

// Receives a notice line (without its line end) that a reader writes.
using NoticeWriter = std::function<void(const std::string&)>;

class ArchiveReader {
 public:
  virtual ~ArchiveReader() = default;
  // Locates the directory; false means the archive delivers no members.
  virtual bool Start() { return true; }
  // Fills the member fields of `entry` (all but the archive name).
  virtual StepResult Next(MemberEntry& entry) = 0;
};

}  // namespace vorn::archives
