// What the file-open dialog asks of the disks. The dialog knows DOS path
// names only ("A:\DOCS\*.TXT"); whoever runs it supplies a source that
// reads them from real drives (or, in tests, from a table).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::kit {

// One entry found by a search: its name and whether it is a directory.
struct DirectoryItem {
  std::string name;
  bool directory = false;
};

class DirectorySource {
 public:
  virtual ~DirectorySource() = default;

  // The full form of a path name against the current drive and directories:
  // drive letter, directories from the root, last name ("A:\DOCS\*.TXT"),
  // with "." and ".." resolved; "A:\DOCS\" when the last name is empty.
  virtual std::string FullPath(std::string_view name) = 0;
  // The entries matching `path_mask` with the search attribute `attr`, in
  // directory order. 0 (also when nothing matches), or a DOS error number;
  // entries found before an error are kept.
  virtual int Search(std::string_view path_mask, uint8_t attr, std::vector<DirectoryItem>& out) = 0;
  // The drive letters there are ("AC").
  virtual std::string Drives() = 0;
  // A drive's current directory: "A:\DOCS", "A:\" for the root.
  virtual std::string CurrentDirectory(char drive) = 0;
  // Whether a full path names an existing directory.
  virtual bool IsDirectory(std::string_view path) = 0;
  // Tells the user that `path` could not be read (a DOS error number).
  virtual void ReportError(int error, std::string_view path) = 0;
};

}  // namespace vorn::kit
