// VORN: the disk cataloguer. It takes no arguments; --help and --version are
// answered on standard output without touching the terminal, anything else
// on the command line is ignored.
#include "base/program_info.h"
#include "shell/program.h"

namespace {

constexpr char kUsage[] =
    "Usage: VORN [--help | --version]\n"
    "\n"
    "VORN is a disk cataloguer for the terminal. It records volumes (diskette\n"
    "images, mounted media, folders), every file on them and every member of\n"
    "the archives it finds in a catalog in the current folder, to browse,\n"
    "filter, order, annotate and print.\n"
    "\n"
    "Drive letters are mapped with VORN_DRIVES, for example\n"
    "  VORN_DRIVES='A=/srv/disks/a.img;D=/media/usb' VORN\n"
    "Without it, C: is the root folder /.\n"
    "\n"
    "Files in the current folder: VORN.INI and the catalog CATALOG.DAV,\n"
    "CATALOG.IXV, CATALOG.DAA, CATALOG.IXA, CATALOG.DAF, CATALOG.IXF.\n"
    "Keys: F5 catalogues the default drive, Alt-X quits. See VORN(1).\n";

}  // namespace

int main(int argc, char** argv) {
  const int answered = vorn::base::AnswerHelpOrVersion(argc, argv, "VORN", kUsage);
  if (answered >= 0) return answered;
  return vorn::shell::RunProgramOnTerminal();
}
