// Subcommands of vorninfo. Each takes the arguments after the subcommand name,
// prints tab-separated lines on standard output, errors on standard error, and
// returns the exit code.
#pragma once

#include <string>
#include <vector>

namespace vorn::info {

using Args = std::vector<std::string>;

int RunDrive(const Args& args);    // vorninfo drive X:
int RunArchive(const Args& args);  // vorninfo archive PATH
int RunCatalog(const Args& args);  // vorninfo catalog NAME
int RunFind(const Args& args);     // vorninfo find NAME [--volumes|--archives] [--case] MASK...

}  // namespace vorn::info
