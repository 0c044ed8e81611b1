#include "dos/command_runner.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "dos/dos_errors.h"

extern char** environ;

namespace vorn::dos {
namespace {

std::string CommandProcessor() {
  for (const char* name : {"COMSPEC", "SHELL"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "/bin/sh";
}

uint16_t SpawnError(int error_number) {
  switch (error_number) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EACCES: case EPERM: case EISDIR: return kAccessDenied;
    case ENOMEM: case E2BIG: case EAGAIN: return kInsufficientMemory;
    case ENOEXEC: return kBadFormat;
    default: return kGeneralFailure;
  }
}

// The terminal's foreground process group, or -1 when the input is no
// terminal.
pid_t ForegroundGroup() { return isatty(STDIN_FILENO) ? tcgetpgrp(STDIN_FILENO) : -1; }

// Makes `group` the terminal's foreground process group (SIGTTOU blocked:
// the call may come from what is now a background group).
void SetForegroundGroup(pid_t group) {
  if (group <= 0 || ForegroundGroup() == group) return;
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);
  tcsetpgrp(STDIN_FILENO, group);
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

// Waits until the child has ended. A child that stops (the shell's
// "suspend", a stop signal) is given the terminal and continued at once:
// nothing else could ever continue it, and VORN would wait for it for ever.
void WaitForEnd(pid_t pid) {
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WUNTRACED) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (!WIFSTOPPED(status)) return;
    const pid_t group = getpgid(pid);
    if (group > 0 && group != getpgrp()) {
      SetForegroundGroup(group);
      killpg(group, SIGCONT);
    } else {
      kill(pid, SIGCONT);
    }
  }
}

// Starts argv with default signal handling in the child and waits for it,
// ignoring Ctrl-C and Ctrl-\ meanwhile as the shell's parent should.
uint16_t SpawnAndWait(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  struct sigaction ignore {}, old_int {}, old_quit {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &old_int);
  sigaction(SIGQUIT, &ignore, &old_quit);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

  const pid_t foreground = ForegroundGroup();
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  uint16_t result = 0;
  if (rc != 0) {
    result = SpawnError(rc);
  } else {
    WaitForEnd(pid);
    // An interactive shell makes its own process group the foreground and
    // gives it back when it exits; one that was killed cannot, and every
    // read of the keyboard would then fail.
    SetForegroundGroup(foreground);
  }
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  return result;
}

}  // namespace

std::vector<std::string> CommandLine(const std::string& command, bool use_processor) {
  if (command.empty() || use_processor) {
    std::vector<std::string> args{CommandProcessor()};
    if (!command.empty()) {
      args.push_back("-c");
      args.push_back(command);
    }
    return args;
  }
  std::vector<std::string> args;
  size_t pos = 0;
  while (pos < command.size()) {
    size_t start = command.find_first_not_of(' ', pos);
    if (start == std::string::npos) break;
    size_t end = command.find(' ', start);
    if (end == std::string::npos) end = command.size();
    args.push_back(command.substr(start, end - start));
    pos = end;
  }
  return args;
}

uint16_t RunCommand(const std::string& command, bool use_processor,
                    const RunProgress& progress, const TerminalHandover& terminal) {
  std::vector<std::string> args = CommandLine(command, use_processor);
  if (progress) progress(0);
  if (terminal.suspend) terminal.suspend();
  uint16_t result = args.empty() ? kFileNotFound : SpawnAndWait(args);
  if ((!command.empty() || result != 0) && progress) progress(2);
  if (terminal.resume) terminal.resume();
  if (progress) progress(3);
  return result;
}

}  // namespace vorn::dos
