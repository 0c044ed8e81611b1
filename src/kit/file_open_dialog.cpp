/*
 * Builds and drives the file-open dialog over a DirectorySource. The constructor adds the seven
 * controls in the order of the Control enum, which every FocusIndex check below relies on, and
 * then reads the start directory. ShowDirectory is the one place that commits a new directory_ and
 * mask_, refilling both lists, the directory field and the name field together. Run loops over the
 * dialog's own Run, turning kAccept into Select and kEnterDirectoryCommand into EnterDirectory,
 * while OnEvent, hooked into the dialog, copies a moved highlight into the name field. entries_
 * matches the directory list's items index for index.
 */
#include "kit/file_open_dialog.h"

#include <algorithm>

#include "base/text.h"
#include "kit/file_names.h"

namespace vorn::kit {
namespace {

// Names in the order the lists show them: by their upper-case form.
bool NameBefore(const std::string& a, const std::string& b) {
  // Names that differ only in case fall back to plain byte order, so the order stays strict: "abc"
  // and "ABC" both compare as "ABC", and then "ABC" comes before "abc".
  const std::string ua = base::AsciiUpper(a), ub = base::AsciiUpper(b);
  return ua != ub ? ua < ub : a < b;
}

}  // namespace

FileOpenDialog::FileOpenDialog(Display& display, DirectorySource& source,
                               const FileOpenOptions& options)
    : source_(source), opt_(options), dialog_(display, options.dialog) {
  // The add order must match the Control enum, because Select and OnEvent compare FocusIndex
  // against it.
  name_ = dialog_.AddTextField(opt_.name_field);
  directory_field_ = dialog_.AddTextField(opt_.directory_field);
  directory_field_->SetProtected(true);
  files_ = dialog_.AddPickList(opt_.file_list);
  PickListOptions directories = opt_.directory_list;
  // Enter in the directory list raises this command, and Run hands it to EnterDirectory.
  directories.enter_command = kEnterDirectoryCommand;
  directories_ = dialog_.AddPickList(directories);
  PushButtonOptions ok = opt_.ok_button;
  ok.command = cmd::kAccept;
  ok.is_default = true;
  dialog_.AddButton(ok);
  PushButtonOptions cancel = opt_.cancel_button;
  cancel.command = cmd::kCancel;
  dialog_.AddButton(cancel);
  dialog_.AddButton(opt_.help_button);
  dialog_.commands().EnableMouse(true);
  dialog_.SetEventHook([this](Dialog&, int) { OnEvent(); });

  const SplitName start = SplitFullPath(source_.FullPath(opt_.start_mask));
  // Set before ShowDirectory so that the fallback below still has a directory and mask to show if
  // the read fails.
  directory_ = start.directory;
  mask_ = start.name;
  // On failure only the drives are listed and the file list is left unfilled.
  if (!ShowDirectory(start.directory, start.name)) {
    // The drives still lead elsewhere.
    std::vector<DirectoryEntry> drives;
    AddDrives(drives);
    SetEntries(std::move(drives));
    directory_field_->SetText(directory_);
    ShowMask();
  }
  dialog_.SetFocus(kNameField);
}

int FileOpenDialog::Run() {
  // A dialog that did not fit ends at once, without being run.
  if (Status() != kit_status::kOk) return cmd::kKitEnded;
  for (;;) {
    const int command = dialog_.Run(HotKeys::Off());
    switch (command) {
      case cmd::kAccept:
        // A false Select keeps the loop going; a wild-card name, for example, rereads the lists
        // and the dialog runs again.
        if (Select()) return cmd::kAccept;
        break;
      case kEnterDirectoryCommand:
        EnterDirectory();
        break;
      case cmd::kCancel:
      case cmd::kKitEnded:
        return command;
      default:  // Help and anything else: the dialog goes on
        break;
    }
  }
}

std::vector<std::string> FileOpenDialog::ReadFiles(const std::string& directory,
                                                   const std::string& mask) {
  std::vector<DirectoryItem> found;
  const int error = source_.Search(JoinPath(directory, mask), opt_.file_attr, found);
  // The error is reported, but whatever the search found is still listed.
  if (error != 0) source_.ReportError(error, directory);
  std::vector<std::string> names;
  for (DirectoryItem& item : found) {
    if (item.directory) continue;
    if (names.size() >= opt_.file_limit) break;
    names.push_back(std::move(item.name));
  }
  // Sorting comes after the limit is applied, so the limit keeps the first names in search order,
  // not the first names alphabetically.
  std::sort(names.begin(), names.end(), NameBefore);
  return names;
}

int FileOpenDialog::ReadDirectories(const std::string& directory,
                                    std::vector<DirectoryEntry>& out) {
  std::vector<DirectoryItem> found;
  // "*.*" lists every subdirectory whatever the mask.
  const int error = source_.Search(JoinPath(directory, "*.*"), opt_.directory_attr, found);
  if (error != 0) return error;
  const size_t drives = source_.Drives().size();
  // Places are kept for the drives: a limit of 3000 with 4 drives leaves 2996 for ".." and
  // subdirectories, and more drives than the limit leaves 0.
  const size_t room = opt_.directory_limit > drives ? opt_.directory_limit - drives : 0;
  std::vector<std::string> names;
  bool parent = false;
  for (DirectoryItem& item : found) {
    if (!item.directory || item.name == ".") continue;
    if (item.name == "..") {
      parent = true;
      continue;
    }
    // A ".." already seen takes one place, so the names plus ".." stay within room.
    if (names.size() + (parent ? 1 : 0) >= room) break;
    names.push_back(std::move(item.name));
  }
  std::sort(names.begin(), names.end(), NameBefore);
  out.clear();
  if (parent && room > 0) out.push_back({EntryKind::kParent, ".."});
  for (std::string& name : names) out.push_back({EntryKind::kDirectory, std::move(name)});
  AddDrives(out);
  return 0;
}

// Appends drive letters only while out is below directory_limit, so drives after the limit are
// dropped.
void FileOpenDialog::AddDrives(std::vector<DirectoryEntry>& out) {
  for (const char drive : source_.Drives()) {
    if (out.size() >= opt_.directory_limit) break;
    out.push_back({EntryKind::kDrive, std::string(1, drive)});
  }
}

// Reads both lists of a directory; when the directory cannot be read the
// dialog keeps showing the one it showed.
bool FileOpenDialog::ShowDirectory(const std::string& directory, const std::string& mask) {
  std::vector<DirectoryEntry> entries;
  const int error = ReadDirectories(directory, entries);
  if (error != 0) {
    source_.ReportError(error, directory);
    return false;
  }
  // Committed only after a successful read, so a failed read leaves the old directory shown.
  directory_ = directory;
  mask_ = mask;
  SetEntries(std::move(entries));
  files_->SetItems(ReadFiles(directory_, mask_));
  directory_field_->SetText(directory_);
  ShowMask();
  return true;
}

void FileOpenDialog::SetEntries(std::vector<DirectoryEntry> entries) {
  entries_ = std::move(entries);
  std::vector<std::string> shown;
  for (const DirectoryEntry& entry : entries_) {
    // A drive shows the mark, its letter and a colon; the letter A gives the mark followed by
    // "A:".
    shown.push_back(entry.kind == EntryKind::kDrive
                        ? std::string(1, static_cast<char>(opt_.drive_mark)) + entry.name + ":"
                        : entry.name);
  }
  directories_->SetItems(std::move(shown));
}

bool FileOpenDialog::ShowFullPath(const std::string& full_path) {
  const SplitName split = SplitFullPath(full_path);
  // An empty last name, as in a path ending in a backslash, keeps the current mask.
  return ShowDirectory(split.directory, split.name.empty() ? mask_ : split.name);
}

void FileOpenDialog::ShowMask() {
  name_->SetText(mask_);
  // Recording the highlights here makes OnEvent react only to later moves, not to the refill
  // itself.
  shown_file_ = files_->Current();
  shown_directory_ = directories_->Current();
}

std::string FileOpenDialog::EntryText(const DirectoryEntry& entry) const {
  if (entry.kind == EntryKind::kDrive) return entry.name + ":" + mask_;
  return entry.name + "\\" + mask_;
}

// A move of a list's highlight puts its entry into the name field.
void FileOpenDialog::OnEvent() {
  const int focus = dialog_.FocusIndex();
  // Acts only while that list has the focus, is not empty and its highlight has moved since it was
  // last recorded.
  if (focus == kFileList && files_->Count() > 0 && files_->Current() != shown_file_) {
    shown_file_ = files_->Current();
    name_->SetText(files_->CurrentItem());
  }
  if (focus == kDirectoryList && !entries_.empty() && directories_->Current() != shown_directory_) {
    shown_directory_ = directories_->Current();
    name_->SetText(EntryText(entries_[static_cast<size_t>(shown_directory_)]));
  }
}

void FileOpenDialog::EnterDirectory() {
  if (entries_.empty()) return;
  const DirectoryEntry& entry = entries_[static_cast<size_t>(directories_->Current())];
  std::string target;
  switch (entry.kind) {
    case EntryKind::kParent:
      // Joining an empty name ends the path with a backslash, so the last name is empty and the
      // split's directory part is the target.
      target = SplitFullPath(source_.FullPath(JoinPath(JoinPath(directory_, ".."), ""))).directory;
      break;
    case EntryKind::kDirectory:
      target = SplitFullPath(source_.FullPath(JoinPath(JoinPath(directory_, entry.name), ""))).directory;
      break;
    case EntryKind::kDrive:
      target = source_.CurrentDirectory(entry.name[0]);
      break;
  }
  // If the target cannot be read, ShowDirectory reports it and the old directory stays.
  ShowDirectory(target, mask_);
}

bool FileOpenDialog::Select() {
  switch (dialog_.FocusIndex()) {
    case kNameField:
      return SelectName(false);
    case kFileList:
      if (files_->Count() == 0) return false;
      // A file list entry is made absolute against the shown directory, expanded by the source and
      // upper-cased.
      chosen_ = base::AsciiUpper(source_.FullPath(MakeAbsolute(files_->CurrentItem(), directory_)));
      return true;
    case kOk:
      return SelectName(true);
    default:
      return false;
  }
}

bool FileOpenDialog::SelectName(bool from_button) {
  // A name of blanks only counts as empty and does nothing.
  const std::string name(base::TrimBlanks(name_->Text()));
  if (name.empty()) return false;
  const std::string absolute = MakeAbsolute(name, directory_);
  // In "C:\WORK", "SRC\*.C" becomes "C:\WORK\SRC\*.C", which splits into the new directory
  // "C:\WORK\SRC" and the mask "*.C".
  if (HasWildCards(name)) {
    ShowFullPath(source_.FullPath(absolute));
  } else if (source_.IsDirectory(absolute)) {
    // The current mask is appended so that the split in ShowFullPath keeps it as the mask.
    ShowFullPath(source_.FullPath(JoinPath(absolute, mask_)));
  } else {
    chosen_ = base::AsciiUpper(source_.FullPath(absolute));
    return true;
  }
  // Only the OK button moves the focus to the file list; returning false keeps the dialog open.
  if (from_button) dialog_.SetFocus(kFileList);
  return false;
}

}  // namespace vorn::kit
