/*
 * Sends print output to one of three kinds of destination through a single file descriptor: a
 * character device for LPT1-LPT3, the write end of a pipe into a spawned `lp` for PRN, or a
 * regular disk file. Open first closes any earlier destination and clears the error state. Write,
 * WriteLine and NewPage then keep calling write until every byte is out. The first failure is kept
 * as a DOS error and makes Ready false. Close releases the descriptor, waits for the spooler and
 * reports whether everything arrived.
 */
#include "dos/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "dos/byte_source.h"
#include "dos/dos_errors.h"

// Passed to posix_spawn so that `lp` gets this process's environment.
extern char** environ;

namespace vorn::dos {
namespace {

// The DOS error of a failed write: a full disk (or a file grown past its
// limit) is "disk full", a device or pipe that stopped taking output a
// write fault.
int WriteError(int error_number) {
  // For example, ENOSPC becomes kDiskFull and EPIPE from an `lp` that already exited becomes
  // kWriteFault; any other errno goes through the general mapping.
  switch (error_number) {
    case ENOSPC: case EDQUOT: case EFBIG: return kDiskFull;
    case EPIPE: case EIO: case ENXIO: return kWriteFault;
    default: return DosErrorFromErrno(error_number);
  }
}

}  // namespace

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  // When PATH is unset, the search falls back to these two directories.
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t pos = 0;
  // The `<=` lets the last entry be read. For "/a:/b", the first pass takes "/a" and sets pos to
  // 3; the second finds no colon, takes "/b" and sets pos to 6, which ends the loop.
  while (pos <= dirs.size()) {
    size_t end = dirs.find(':', pos);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(pos, end - pos);
    pos = end + 1;
    // Skipping empty and relative entries means any path returned is absolute.
    if (dir.empty() || dir[0] != '/') continue;  // only absolute PATH entries
    std::string candidate = dir + "/" + program;
    struct stat st {};
    // The candidate must be a regular file that this process may execute.
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return "";
}

Printer::~Printer() { Close(); }

// `number` is the enum value 0-2, so LPT1 tries /dev/lp0 first and then /dev/usb/lp0.
bool Printer::OpenDevice(int number) {
  std::string candidates[] = {"/dev/lp" + std::to_string(number),
                              "/dev/usb/lp" + std::to_string(number)};
  for (const std::string& device : candidates) {
    int fd = open(device.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // Only a character device is kept; anything else of that name is closed and the next candidate
    // is tried.
    if (fstat(fd, &st) == 0 && S_ISCHR(st.st_mode)) {
      fd_ = fd;
      return true;
    }
    close(fd);
  }
  return false;
}

bool Printer::OpenSpooler() {
  std::string lp = FindOnPath("lp");
  if (lp.empty()) return false;
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Because of dup2, the read end becomes the child's stdin without close-on-exec, while both
  // original pipe ends close at exec.
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
  // The spooler's job messages would land on the full-screen display.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(lp.c_str()), nullptr};
  pid_t pid = -1;
  int rc = posix_spawn(&pid, lp.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // After this the only reader is `lp`, so a write after it exits fails with EPIPE instead of
  // blocking.
  close(pipe_fds[0]);
  if (rc != 0) {
    close(pipe_fds[1]);
    return false;
  }
  fd_ = pipe_fds[1];
  spooler_ = pid;
  return true;
}

bool Printer::IsGuarded(const std::string& path) const {
  struct stat target {};
  // Device and inode are compared, so a guarded file is found under any name or hard link.
  if (stat(path.c_str(), &target) != 0) return false;  // a new file is none of them
  for (const std::string& guarded : guarded_) {
    struct stat st {};
    if (stat(guarded.c_str(), &st) == 0 && st.st_dev == target.st_dev && st.st_ino == target.st_ino)
      return true;
  }
  return false;
}

bool Printer::OpenDiskFile(const std::string& path) {
  if (path.empty() || IsGuarded(path)) return false;
  // O_NONBLOCK: a FIFO without a reader must not hold the open. Only a regular
  // file is taken, and emptied once it is known to be one.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return false;
  struct stat st {};
  // The file is truncated only after it is known to be regular. Clearing O_NONBLOCK lets later
  // writes block rather than fail with EAGAIN.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ftruncate(fd, 0) != 0 ||
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void Printer::Fail(int dos_error) {
  // Only the first error is kept; later failures leave error_ as it is.
  if (!failed_) error_ = dos_error;
  failed_ = true;
}

bool Printer::Open(PrintDestination destination, const std::string& disk_file) {
  // Close may record a failure of the previous destination, so the state is reset only after it.
  Close();
  failed_ = false;
  error_ = 0;
  switch (destination) {
    case PrintDestination::kLpt1:
    case PrintDestination::kLpt2:
    case PrintDestination::kLpt3:
      return OpenDevice(static_cast<int>(destination));
    case PrintDestination::kPrn:
      return OpenSpooler();
    case PrintDestination::kDiskFile:
      return OpenDiskFile(disk_file);
  }
  // Reached only for a value outside the enum.
  return false;
}

bool Printer::Write(std::string_view bytes) {
  // After a failure every further write does nothing and returns false.
  if (!Ready()) return false;
  // A spooler that went away must not end the program with SIGPIPE.
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // The old SIGPIPE action is saved and restored below, so SIGPIPE is ignored only during this
  // call.
  sigaction(SIGPIPE, &ignore, &old);
  while (!bytes.empty()) {
    ssize_t put = write(fd_, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    // A write that returns zero bytes counts as a write fault.
    if (put <= 0) {
      Fail(put < 0 ? WriteError(errno) : kWriteFault);
      break;
    }
    // A partial write leaves the rest of the bytes for the next pass.
    bytes.remove_prefix(static_cast<size_t>(put));
  }
  sigaction(SIGPIPE, &old, nullptr);
  return !failed_;
}

bool Printer::WriteLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  return Write(line);
}

bool Printer::NewPage() { return Write("\f"); }

bool Printer::Close() {
  // An interrupted close is not counted as a failure; either way fd_ is reset.
  if (fd_ >= 0 && close(fd_) != 0 && errno != EINTR) Fail(WriteError(errno));
  fd_ = -1;
  if (spooler_ > 0) {
    int status = 0;
    while (waitpid(spooler_, &status, 0) < 0 && errno == EINTR) {
    }
    // A spooler that exits nonzero or dies from a signal makes the whole printout a write fault.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(kWriteFault);
    spooler_ = -1;
  }
  return !failed_;
}

}  // namespace vorn::dos
