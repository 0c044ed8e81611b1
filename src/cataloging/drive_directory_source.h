// The file-open dialog's view of the disks: its directory source over the
// program's drive table (image drives and folder drives alike) and DOS
// directory searches.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dos/drive_table.h"
#include "kit/directory_source.h"
#include "kit/message_forms.h"

namespace vorn::cataloging {

class DriveDirectorySource : public kit::DirectorySource {
 public:
  // Errors are shown through `forms`.
  DriveDirectorySource(dos::DriveTable& drives, kit::MessageForms& forms);

  // Directories in their stored spelling when they exist.
  std::string FullPath(std::string_view name) override;
  int Search(std::string_view path_mask, uint8_t attr,
             std::vector<kit::DirectoryItem>& out) override;
  std::string Drives() override { return drives_.MappedLetters(); }
  std::string CurrentDirectory(char drive) override;
  // Tries to change into the directory and changes back: the current
  // directories of the drives are as they were afterwards.
  bool IsDirectory(std::string_view path) override;
  void ReportError(int error, std::string_view path) override;

 private:
  dos::DriveTable& drives_;
  kit::MessageForms& forms_;
};

// The message for a directory that cannot be read, at most 58 characters.
std::string DirectoryErrorText(int error, std::string_view path);

}  // namespace vorn::cataloging
