// The file-open dialog: a name field, a directory field, the file list and
// the directory list (subdirectories and drives) of one directory, and the
// OK, Cancel and Help buttons, over a DirectorySource.
//
// Controls, in tab order: 0 name field, 1 directory field (shown, never
// editable), 2 file list, 3 directory list, 4 OK (the default button),
// 5 Cancel, 6 Help. The caller places them through the options.
//
// The lists: the file list holds the entries of the directory that match
// the mask and the file search attribute, sorted by name, at most
// file_limit of them; the directory list holds the subdirectories (search
// attribute directory_attr; ".." first), then the drives, each drive marked
// with drive_mark before its letter ("\xF0A:"), at most directory_limit
// entries in all.
//
// Moving the highlight: in the file list the file's name goes into the
// name field; in the directory list the entry followed by the mask does
// ("DOCS\*.*", "..\*.*", a drive as "A:*.*"). Enter (or a click on the
// highlighted entry) in the directory list enters that directory, goes up,
// or goes to the drive's current directory: both lists are read again and
// the name field shows the mask.
//
// Select (Enter, or OK) acts by the control that has the focus:
//   name field  empty: nothing. With '?' or '*': the name made absolute
//               gives the new directory and mask, both lists are read
//               again and the dialog stays. Else the absolute name, when
//               it is an existing directory, becomes the directory; when it
//               is not, the dialog ends with it.
//   file list   the highlighted file ends the dialog (nothing in an empty list).
//   OK button   as the name field, but when the dialog stays the file list
//               gets the focus.
// The name the dialog ends with is the upper-cased full path. Cancel, Esc
// and the kit ending the dialog end it without a name; Help and any other
// command go on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/dialog.h"
#include "kit/directory_source.h"
#include "kit/display.h"

namespace vorn::kit {

struct FileOpenOptions {
  DialogOptions dialog;
  TextFieldOptions name_field;
  TextFieldOptions directory_field;
  PickListOptions file_list;
  PickListOptions directory_list;
  PushButtonOptions ok_button;
  PushButtonOptions cancel_button;
  PushButtonOptions help_button;
  uint8_t file_attr = 0x2F;
  size_t file_limit = 20000;
  uint8_t directory_attr = 0x10;
  size_t directory_limit = 3000;
  uint8_t drive_mark = 240;
  std::string start_mask = "*.*";
};

// The command the directory list raises to enter its highlighted entry.
constexpr int kEnterDirectoryCommand = 140;

class FileOpenDialog {
 public:
  enum Control { kNameField = 0, kDirectoryField, kFileList, kDirectoryList, kOk, kCancel, kHelp };

  // Reads the lists for the start mask in the current directory.
  FileOpenDialog(Display& display, DirectorySource& source, const FileOpenOptions& options);

  // 0 when the dialog and its controls fit; a kit_status number otherwise.
  int Status() const { return dialog_.Status(); }
  // Runs until the dialog ends: cmd::kAccept with a name (Chosen()),
  // cmd::kCancel or cmd::kKitEnded. The dialog stays on the screen until
  // Hide() or the destructor.
  int Run();
  void Hide() { dialog_.Hide(); }
  const std::string& Chosen() const { return chosen_; }

  // What the dialog shows, for its callers' checks.
  const std::string& Directory() const { return directory_; }
  const std::string& Mask() const { return mask_; }
  const PickList& FileList() const { return *files_; }
  const PickList& DirectoryList() const { return *directories_; }
  const TextField& NameField() const { return *name_; }
  const TextField& DirectoryField() const { return *directory_field_; }
  Dialog& dialog() { return dialog_; }

 private:
  enum class EntryKind { kParent, kDirectory, kDrive };
  struct DirectoryEntry {
    EntryKind kind;
    std::string name;  // the directory's name, or the drive letter
  };

  bool ShowDirectory(const std::string& directory, const std::string& mask);
  bool ShowFullPath(const std::string& full_path);
  std::vector<std::string> ReadFiles(const std::string& directory, const std::string& mask);
  int ReadDirectories(const std::string& directory, std::vector<DirectoryEntry>& out);
  void AddDrives(std::vector<DirectoryEntry>& out);
  void SetEntries(std::vector<DirectoryEntry> entries);
  void OnEvent();
  bool Select();
  bool SelectName(bool from_button);
  void EnterDirectory();
  std::string EntryText(const DirectoryEntry& entry) const;
  void ShowMask();

  DirectorySource& source_;
  FileOpenOptions opt_;
  Dialog dialog_;
  TextField* name_ = nullptr;
  TextField* directory_field_ = nullptr;
  PickList* files_ = nullptr;
  PickList* directories_ = nullptr;
  std::string directory_;
  std::string mask_;
  std::string chosen_;
  std::vector<DirectoryEntry> entries_;
  int shown_file_ = -1;
  int shown_directory_ = -1;
};

}  // namespace vorn::kit
