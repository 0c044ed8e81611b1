// The drive letters of the program and their media. VORN_DRIVES maps letters
// to host paths ("A=/srv/disks/a.img;D=/media/usb", letters in either case):
// a directory makes a folder drive, a regular file an image drive; which one
// is decided each time the drive is used, so a re-pointed link or newly
// mounted medium is seen at once. C: is the root directory "/" unless
// VORN_DRIVES maps it. The current drive is C:, its current directory that of
// the process when the process works inside C:'s folder.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dos_path.h"
#include "dos/drive.h"

namespace vorn::dos {

class DriveTable {
 public:
  // `mappings` is the value of VORN_DRIVES (null when unset), `host_cwd` the
  // process's current directory. `messages` receives one line for every
  // entry that cannot be used or names a path that does not exist; such a
  // drive stays in the table and is simply not ready.
  static DriveTable Build(const char* mappings, const std::string& host_cwd,
                          std::vector<std::string>& messages);
  static DriveTable FromEnvironment(std::vector<std::string>& messages);

  bool IsMapped(char letter) const;
  std::string HostPath(char letter) const;
  std::string MappedLetters() const;  // "ACD"

  char CurrentDrive() const { return current_drive_; }
  int SetCurrentDrive(char letter);  // 0 or kInvalidDrive
  DirPath CurrentDirectory(char letter) const;
  // Changes the current directory of the drive the path names (not the
  // current drive). 0 or kPathNotFound / kInvalidDrive / kNotReady.
  int ChangeDirectory(std::string_view path);

  DosPath Expand(std::string_view path) const;
  // The host file a DOS path names on a folder drive, for writing (a new
  // file when the directory holds none of that name). 0, kAccessDenied on
  // an image drive (images are never written but for their label), or the
  // error of a drive or directory that is not there.
  int HostFileForWriting(std::string_view path, std::string& host);

  // Ready when the medium can be read; a letter with no mapping counts as
  // ready so that the free-space call after it reports the invalid drive.
  bool DriveReady(char letter);
  int ReadLabel(char letter, std::string& label);
  int ReadLabel(char letter, std::string& label, DosStamp& stamp);
  int WriteLabel(char letter, const std::string& label);
  int GetFree(char letter, DiskFree& out);

  // The drive of a letter: 0, kInvalidDrive (no mapping) or kNotReady.
  int GetDrive(char letter, Drive*& out);

  // Lets the drive of a letter keep the directories it reads (see
  // Drive::HoldListings) until switched off.
  void HoldListings(char letter, bool on);

 private:
  struct Slot {
    bool mapped = false;
    std::string path;
    std::unique_ptr<Drive> drive;
    bool is_folder = false;
    DirPath cwd;
  };
  static int Index(char letter);

  std::array<Slot, 26> slots_;
  char current_drive_ = 'C';
};

// Holds the listings of one drive for as long as it lives: a walk over the
// drive reads each directory once.
class ListingHold {
 public:
  ListingHold(DriveTable& drives, char letter) : drives_(drives), letter_(letter) {
    drives_.HoldListings(letter_, true);
  }
  ~ListingHold() { drives_.HoldListings(letter_, false); }
  ListingHold(const ListingHold&) = delete;
  ListingHold& operator=(const ListingHold&) = delete;

 private:
  DriveTable& drives_;
  char letter_;
};

// The program's drive table, built from the environment on first use.
DriveTable& ProgramDrives();
// The start-up messages of ProgramDrives() (mappings that cannot be used).
const std::vector<std::string>& ProgramDriveMessages();

}  // namespace vorn::dos
