// What the programs say about themselves on the command line: the version
// they share, and the answers to --help and --version that every Linux
// terminal program gives on standard output before it does anything else.
#pragma once

#include <string_view>

namespace vorn::base {

// The version of VORN, VORNTINT and vorninfo (also shown on VORN's status
// screen).
inline constexpr std::string_view kProgramVersion = "3.73";

// When an argument is --help or --version, prints the usage text or
// "<program> <version>" on standard output and returns 0 (the exit code);
// returns -1 when neither was asked for.
int AnswerHelpOrVersion(int argc, char** argv, std::string_view program, std::string_view usage);

}  // namespace vorn::base
