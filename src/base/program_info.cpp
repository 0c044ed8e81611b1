/*
 * Scans the arguments and answers the first --help or --version found by writing its text to
 * standard output.
 */
#include "base/program_info.h"

#include <cstdio>
#include <string>

namespace vorn::base {

int AnswerHelpOrVersion(int argc, char** argv, std::string_view program, std::string_view usage) {
  // argv[0] is skipped, and the first match wins: "--version --help" prints only the version.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::string text;
    if (arg == "--help") {
      text = usage;
    } else if (arg == "--version") {
      text = std::string(program) + " " + std::string(kProgramVersion) + "\n";
    } else {
      continue;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return 0;
  }
  return -1;
}

}  // namespace vorn::base
