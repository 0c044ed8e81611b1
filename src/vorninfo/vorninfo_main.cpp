// vorninfo: inspection tool beside VORN. Plain text output, one item per line,
// fields separated by tabs; errors on standard error with exit code 1, a
// command line it does not understand with its usage and exit code 2.
#include <iostream>
#include <string>

#include "base/printable_text.h"
#include "base/program_info.h"
#include "vorninfo/commands.h"

namespace {

constexpr char kUsage[] =
    "Usage: vorninfo drive X:\n"
    "       vorninfo archive PATH\n"
    "       vorninfo catalog NAME\n"
    "       vorninfo find NAME [--volumes|--archives] [--case] MASK...\n"
    "       vorninfo --help | --version\n"
    "\n"
    "Plain-text, tab-separated inspection of a drive (as VORN_DRIVES maps it),\n"
    "an archive, and the catalog NAME in the current folder (read-only).\n"
    "See vorninfo(1).\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace vorn::info;
  const int answered = vorn::base::AnswerHelpOrVersion(argc < 2 ? 0 : 2, argv, "vorninfo", kUsage);
  if (answered >= 0) return answered;
  if (argc < 2) {
    std::cerr << kUsage;
    return 2;
  }
  std::string command = argv[1];
  Args args(argv + 2, argv + argc);
  if (command == "drive") return RunDrive(args);
  if (command == "archive") return RunArchive(args);
  if (command == "catalog") return RunCatalog(args);
  if (command == "find") return RunFind(args);
  std::cerr << "vorninfo: unknown subcommand " << vorn::base::PrintableText(command) << "\n\n" << kUsage;
  return 2;
}
