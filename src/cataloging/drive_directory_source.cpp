/*
 * Answers the file-open dialog's questions through the drive table: full paths, directory
 * searches, current directories and directory tests. It also turns DOS error codes into
 * message-box text of at most 58 characters.
 */
#include "cataloging/drive_directory_source.h"

#include "dos/dir_search.h"
#include "dos/dos_errors.h"
#include "dos/dos_path.h"

namespace vorn::cataloging {
namespace {

constexpr size_t kLongestMessage = 58;

// The path cut from the left to fit a message.
std::string Shortened(std::string_view path, size_t room) {
  // Example: a 70-character path with room 37 keeps its last 34 characters after "...", 37 in all.
  if (path.size() <= room) return std::string(path);
  return "..." + std::string(path.substr(path.size() - (room - 3)));
}

}  // namespace

DriveDirectorySource::DriveDirectorySource(dos::DriveTable& drives, kit::MessageForms& forms)
    : drives_(drives), forms_(forms) {}

std::string DriveDirectorySource::FullPath(std::string_view name) {
  dos::DosPath path = drives_.Expand(name);
  dos::Drive* drive = nullptr;
  dos::DirPath canonical;
  // When the drive or the directory cannot be resolved, the expanded path comes back with its
  // directories as typed.
  if (drives_.GetDrive(path.drive, drive) == dos::kOk &&
      drive->ResolveDirectory(path.dirs, canonical) == dos::kOk) {
    path.dirs = canonical;
  }
  return path.Text();
}

int DriveDirectorySource::Search(std::string_view path_mask, uint8_t attr,
                                 std::vector<kit::DirectoryItem>& out) {
  dos::DirSearch search;
  int rc = search.First(drives_, path_mask, attr);
  while (rc == dos::kOk) {
    const dos::DirEntry& found = search.Found();
    // Volume labels never count as directories, even with their directory bit set.
    out.push_back({found.name, (found.attr & dos::kAttrDirectory) != 0 &&
                                   (found.attr & dos::kAttrLabel) == 0});
    rc = search.Next();
  }
  // An empty search (no more files, or file not found) is success with nothing added; other codes
  // pass through.
  return rc == dos::kNoMoreFiles || rc == dos::kFileNotFound ? 0 : rc;
}

std::string DriveDirectorySource::CurrentDirectory(char drive) {
  return dos::DirectoryText(drive, drives_.CurrentDirectory(drive));
}

bool DriveDirectorySource::IsDirectory(std::string_view path) {
  const char drive = drives_.Expand(path).drive;
  // The drive's current directory is saved first so the trial change can be undone; a failed
  // change moved nothing.
  const dos::DirPath before = drives_.CurrentDirectory(drive);
  const bool changed = drives_.ChangeDirectory(path) == dos::kOk;
  if (changed) drives_.ChangeDirectory(dos::DirectoryText(drive, before));
  return changed;
}

void DriveDirectorySource::ReportError(int error, std::string_view path) {
  forms_.MessageBox(DirectoryErrorText(error, path));
}

std::string DirectoryErrorText(int error, std::string_view path) {
  std::string text;
  switch (error) {
    case dos::kNotReady:
      // Drive errors name only the drive part, the path's first two characters.
      return "Drive " + std::string(path.substr(0, 2)) + " is not ready";
    case dos::kInvalidDrive:
      return "There is no drive " + std::string(path.substr(0, 2));
    case dos::kPathNotFound:
      text = "Directory not found: ";
      break;
    default:
      text = "Error " + std::to_string(error) + " reading ";
      break;
  }
  // Example: "Directory not found: " is 21 characters, leaving 37 for the path, so the message
  // stays within 58.
  return text + Shortened(path, kLongestMessage - text.size());
}

}  // namespace vorn::cataloging
