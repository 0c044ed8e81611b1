// vorninfo: inspection tool beside VORN. Plain text output, one item per line,
// fields separated by tabs; errors on standard error with exit code 1.
#include <iostream>
#include <string>

#include "base/printable_text.h"
#include "vorninfo/commands.h"

int main(int argc, char** argv) {
  using namespace vorn::info;
  if (argc < 2) {
    std::cerr << "usage: vorninfo drive X: | archive PATH | catalog NAME | find NAME [--volumes|--archives] [--case] MASK...\n";
    return 1;
  }
  std::string command = argv[1];
  Args args(argv + 2, argv + argc);
  if (command == "drive") return RunDrive(args);
  if (command == "archive") return RunArchive(args);
  if (command == "catalog") return RunCatalog(args);
  if (command == "find") return RunFind(args);
  std::cerr << "vorninfo: unknown subcommand " << vorn::base::PrintableText(command) << "\n";
  return 1;
}
