/*
 * Keeps the program's 26 drive letters, each mapped to a host path, and hands out Drive objects
 * for them. Build parses the mapping text into slots, falls back to "/" for C:, and seeds C:'s
 * current directory; FromEnvironment feeds it the environment variable and the host's current
 * directory. Every operation that touches a medium goes through GetDrive, which stats the host
 * path on each call and creates or replaces the slot's folder or image drive to match what is
 * there now. Path operations first expand a DOS path against the current drive and each drive's
 * stored current directory. One program-wide table and its start-up messages are built on first
 * access.
 */
#include "dos/drive_table.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "base/text.h"
#include "dos/dos_errors.h"
#include "dos/folder_drive.h"
#include "dos/image_drive.h"
#include "base/printable_text.h"

namespace vorn::dos {
namespace {

// Characters trimmed around each entry, and around its letter and its path.
constexpr std::string_view kBlanks = " \t";

// Makes a host path absolute against cwd and strips trailing slashes, keeping a lone "/". With cwd
// "/home/u", "disks/a.img/" becomes "/home/u/disks/a.img"; with cwd "/" it becomes "/disks/a.img";
// an empty path stays empty.
std::string Absolute(std::string path, const std::string& cwd) {
  // A root cwd adds nothing, so the join does not produce "//".
  if (!path.empty() && path[0] != '/') path = (cwd == "/" ? "" : cwd) + "/" + path;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Resolves links and dot parts with realpath; when that fails, for example on a missing path, the
// path comes back unchanged.
std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

}  // namespace

// Maps a letter in either case to 0..25; -1 marks anything else, and every caller checks for it
// before indexing slots_.
int DriveTable::Index(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  return -1;
}

DriveTable DriveTable::Build(const char* mappings, const std::string& host_cwd,
                             std::vector<std::string>& messages) {
  DriveTable table;
  std::string text = mappings ? mappings : "";
  size_t pos = 0;
  // Using <= lets the last entry, which has no trailing ';', be parsed; an empty or null mapping
  // gives a single empty entry, which is skipped.
  while (pos <= text.size()) {
    size_t end = text.find(';', pos);
    if (end == std::string::npos) end = text.size();
    std::string entry(base::Trim(std::string_view(text).substr(pos, end - pos), kBlanks));
    pos = end + 1;
    if (entry.empty()) continue;
    size_t eq = entry.find('=');
    std::string_view rest(entry);
    // With no '=' the letter is empty, so the entry is rejected below. " d = media/usb " gives
    // letter "d" and path "media/usb".
    std::string letter(base::Trim(rest.substr(0, eq == std::string::npos ? 0 : eq), kBlanks));
    std::string path(eq == std::string::npos ? "" : base::Trim(rest.substr(eq + 1), kBlanks));
    if (letter.size() != 1 || Index(letter[0]) < 0 || path.empty()) {
      messages.push_back("VORN_DRIVES: cannot use the entry \"" + base::PrintableText(entry) +
                         "\" (write X=/path)");
      continue;
    }
    Slot& slot = table.slots_[Index(letter[0])];
    const char up = static_cast<char>(Index(letter[0]) + 'A');
    // A repeated letter is reported, then the slot is reset, so the later mapping replaces the
    // earlier one entirely, its drive object and cwd included.
    if (slot.mapped)
      messages.push_back(std::string("VORN_DRIVES: drive ") + up +
                         ": is mapped more than once; the last mapping is used");
    slot = Slot();
    slot.mapped = true;
    // Relative paths are taken from the process's directory: "D=media/usb" run in /home/u maps to
    // /home/u/media/usb.
    slot.path = Absolute(path, host_cwd);
    struct stat st {};
    // A missing path only adds a message; the drive stays mapped and GetDrive reports it not ready
    // until the path appears.
    if (stat(slot.path.c_str(), &st) != 0)
      messages.push_back(std::string("Drive ") + up + ": is mapped to " + base::PrintableText(slot.path) +
                         ", which does not exist");
  }
  // C: is the default current drive, so an unmapped C: falls back to the host root.
  Slot& c = table.slots_[Index('C')];
  if (!c.mapped) {
    c.mapped = true;
    c.path = std::string(1, '/');
  }
  // The process's own directory is C:'s current directory when it lies on C:.
  FolderDrive root(RealPath(c.path));
  DirPath cwd;
  // Both sides go through realpath so that links do not stop the match; when the host directory
  // lies outside C:'s folder, C:'s cwd keeps its default.
  if (root.DosDirectoryOf(RealPath(host_cwd), cwd) == kOk) c.cwd = cwd;
  return table;
}

DriveTable DriveTable::FromEnvironment(std::vector<std::string>& messages) {
  char buffer[PATH_MAX];
  // A failing getcwd falls back to "/".
  std::string cwd = getcwd(buffer, sizeof buffer) ? buffer : "/";
  return Build(std::getenv("VORN_DRIVES"), cwd, messages);
}

bool DriveTable::IsMapped(char letter) const {
  int i = Index(letter);
  return i >= 0 && slots_[i].mapped;
}

std::string DriveTable::HostPath(char letter) const {
  return IsMapped(letter) ? slots_[Index(letter)].path : "";
}

std::string DriveTable::MappedLetters() const {
  std::string out;
  for (int i = 0; i < 26; ++i)
    if (slots_[i].mapped) out += static_cast<char>('A' + i);
  return out;
}

int DriveTable::SetCurrentDrive(char letter) {
  if (!IsMapped(letter)) return kInvalidDrive;
  // Stored upper-case whatever case the caller passed.
  current_drive_ = static_cast<char>('A' + Index(letter));
  return kOk;
}

DirPath DriveTable::CurrentDirectory(char letter) const {
  return IsMapped(letter) ? slots_[Index(letter)].cwd : DirPath();
}

DosPath DriveTable::Expand(std::string_view path) const {
  // Paths without a letter, or relative ones, are completed from the current drive and from the
  // named drive's stored current directory.
  return ExpandDosPath(path, current_drive_, [this](char d) { return CurrentDirectory(d); });
}

// Stats the host path on every call, so the kind of medium is decided afresh each time.
int DriveTable::GetDrive(char letter, Drive*& out) {
  out = nullptr;
  if (!IsMapped(letter)) return kInvalidDrive;
  Slot& slot = slots_[Index(letter)];
  struct stat st {};
  if (stat(slot.path.c_str(), &st) != 0) return kNotReady;
  bool folder = S_ISDIR(st.st_mode);
  // Anything but a directory or a regular file, such as a device node, counts as not ready.
  if (!folder && !S_ISREG(st.st_mode)) return kNotReady;
  // An existing drive object is reused only while the medium keeps its kind; a directory replaced
  // by an image file, or the reverse, gets a new object and the old state is dropped.
  if (!slot.drive || slot.is_folder != folder) {
    if (folder)
      slot.drive = std::make_unique<FolderDrive>(slot.path);
    else
      slot.drive = std::make_unique<ImageDrive>(slot.path);
    slot.is_folder = folder;
  }
  out = slot.drive.get();
  return kOk;
}

void DriveTable::HoldListings(char letter, bool on) {
  Drive* drive = nullptr;
  // The result is ignored: on failure drive stays null and the slot check below decides.
  GetDrive(letter, drive);  // makes the drive when its medium is there
  // Switching off reaches a drive whose medium has gone too, so that
  // nothing stale is kept for when it comes back.
  int i = Index(letter);
  if (i >= 0 && slots_[i].drive) slots_[i].drive->HoldListings(on);
}

int DriveTable::ChangeDirectory(std::string_view path) {
  DosPath full = Expand(path);
  Drive* drive = nullptr;
  int rc = GetDrive(full.drive, drive);
  if (rc != kOk) return rc;
  DirPath canonical;
  rc = drive->ResolveDirectory(full.AsDirectory(), canonical);
  // Any resolution error other than a missing medium is reported as kPathNotFound.
  if (rc != kOk) return rc == kNotReady ? rc : kPathNotFound;
  // Stored on the drive the path named, which may differ from the current drive.
  slots_[Index(full.drive)].cwd = canonical;
  return kOk;
}

int DriveTable::HostFileForWriting(std::string_view path, std::string& host) {
  host.clear();
  DosPath full = Expand(path);
  // An empty name means the path names a directory rather than a file.
  if (full.name.empty()) return kPathNotFound;
  Drive* drive = nullptr;
  int rc = GetDrive(full.drive, drive);
  if (rc != kOk) return rc;
  // GetDrive has just refreshed is_folder, so the cast below happens only when the object is a
  // FolderDrive.
  if (!slots_[Index(full.drive)].is_folder) return kAccessDenied;
  return static_cast<FolderDrive*>(drive)->HostFilePath(full.dirs, full.name, host);
}

bool DriveTable::DriveReady(char letter) {
  if (!IsMapped(letter)) return true;
  Drive* drive = nullptr;
  return GetDrive(letter, drive) == kOk && drive->Ready();
}

int DriveTable::ReadLabel(char letter, std::string& label) {
  DosStamp ignored;
  // The stamp is read and discarded.
  return ReadLabel(letter, label, ignored);
}

int DriveTable::ReadLabel(char letter, std::string& label, DosStamp& stamp) {
  label.clear();
  Drive* drive = nullptr;
  int rc = GetDrive(letter, drive);
  return rc != kOk ? rc : drive->ReadLabel(label, stamp);
}

int DriveTable::WriteLabel(char letter, const std::string& label) {
  Drive* drive = nullptr;
  int rc = GetDrive(letter, drive);
  return rc != kOk ? rc : drive->WriteLabel(label);
}

int DriveTable::GetFree(char letter, DiskFree& out) {
  // Cleared first so a failing call leaves no stale figures.
  out = DiskFree();
  Drive* drive = nullptr;
  int rc = GetDrive(letter, drive);
  return rc != kOk ? rc : drive->GetFree(out);
}

namespace {
// messages is declared before table, so it is constructed first; table's initializer writes into
// it.
struct ProgramTable {
  std::vector<std::string> messages;
  DriveTable table = DriveTable::FromEnvironment(messages);
};
ProgramTable& Program() {
  // Built on the first call to either accessor (a function-local static, initialized once even
  // across threads), so the environment is read only once.
  static ProgramTable program;
  return program;
}
}  // namespace

DriveTable& ProgramDrives() { return Program().table; }
const std::vector<std::string>& ProgramDriveMessages() { return Program().messages; }

}  // namespace vorn::dos
