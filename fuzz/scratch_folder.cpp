#include "scratch_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vorn::fuzzing {
namespace {

// Forks a process that holds the read end of a pipe whose write end only this
// process has: the read returns when this process ends, in whatever way, and
// the helper then runs rm on `folder`. Between fork and exec it does only
// plain system calls (the target may have threads). Its standard streams go
// to /dev/null, so it holds no pipe of whoever ran the target.
void RemoveAtEnd(const std::string& folder) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return;  // no program the target starts keeps them
  const char* path = folder.c_str();
  pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGINT, SIG_IGN);  // a Ctrl-C to the group ends the target, not the helper
    int null = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
    ::close(fds[1]);
    char byte;
    while (::read(fds[0], &byte, 1) != 0) {
    }
    ::execl("/bin/rm", "rm", "-rf", "--", path, static_cast<char*>(nullptr));
    ::_exit(1);
  }
  ::close(fds[0]);
  if (pid < 0) ::close(fds[1]);
}

}  // namespace

std::string ScratchFolder(const char* tag) {
  char dir[128];
  const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::snprintf(dir, sizeof dir, "%s/vorn_%s_XXXXXX", base, tag);
  if (!::mkdtemp(dir)) std::abort();
  RemoveAtEnd(dir);
  static std::string made;
  made = dir;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(made, ec);
  });
  return dir;
}

}  // namespace vorn::fuzzing
