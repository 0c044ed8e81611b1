// Runs a program or a command for the DOS shell. The command processor is
// COMSPEC, else SHELL, else /bin/sh; DOS's "/C text" becomes the shell's
// "-c" "text", the text passed as one argument (never pasted into a shell
// line). A program named without the processor is found on PATH and gets
// the rest of the text, split at blanks, as its arguments; no shell sees it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vorn::dos {

// Hands the terminal to the child and takes it back (the kit's backend
// Suspend/Resume); either may be empty.
struct TerminalHandover {
  std::function<void()> suspend;
  std::function<void()> resume;
};

// Progress actions: 0 before the start, 2 after the end when a command text
// was given or the start failed, 3 after the end in every case.
using RunProgress = std::function<void(int action)>;

// The program and arguments that would be started.
std::vector<std::string> CommandLine(const std::string& command, bool use_processor);

// Calls progress(0), suspends the terminal, starts the program and waits for
// it (a child that stops is continued; the terminal's foreground, which a
// killed interactive shell cannot give back, is taken back at the end),
// calls progress(2) when due (still with the child's output on the
// terminal), resumes the terminal, calls progress(3). Returns 0, or the DOS
// error of a failed start (2 not found, 5 access denied, 8 no memory,
// 11 not executable). The child's own exit status does not matter, as on DOS.
uint16_t RunCommand(const std::string& command, bool use_processor,
                    const RunProgress& progress, const TerminalHandover& terminal);

}  // namespace vorn::dos
