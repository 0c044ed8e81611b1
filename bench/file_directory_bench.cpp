// File Directory benchmark, run by hand: opens the File Open dialog on a
// folder drive holding many files (the file list's limit is 20,000) and on
// the demo diskette image, and prints how long the dialog takes to read and
// sort its lists, and to read them again for another mask.
//
// Without arguments it generates a folder of 20,000 files, half of them with
// valid 8.3 names and half with long names that need short aliases.
// Otherwise it measures the folders named.
//
// Usage: file_directory_bench [FOLDER...]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cataloging/drive_directory_source.h"
#include "cataloging/file_directory.h"
#include "config/colour_defaults.h"
#include "dos/drive_table.h"
#include "kit/display.h"
#include "kit/file_open_dialog.h"
#include "kit/headless_backend.h"
#include "kit/keys.h"
#include "kit/message_forms.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

fs::path MakeFolder(int files) {
  const fs::path folder = fs::temp_directory_path() / "vorn-file-directory-bench";
  fs::remove_all(folder);
  fs::create_directories(folder);
  char name[64];
  for (int i = 0; i < files; ++i) {
    if (i % 2 == 0) std::snprintf(name, sizeof name, "F%07d.TXT", i);
    else std::snprintf(name, sizeof name, "a long file name %d.text", i);
    std::ofstream(folder / name) << i;
  }
  for (int i = 0; i < 20; ++i) fs::create_directories(folder / ("DIR" + std::to_string(i)));
  return folder;
}

void Measure(const std::string& mapping, char drive, const std::string& what) {
  std::vector<std::string> messages;
  vorn::dos::DriveTable drives = vorn::dos::DriveTable::Build(mapping.c_str(), "/", messages);
  drives.SetCurrentDrive(drive);
  auto backend = std::make_unique<vorn::kit::HeadlessBackend>(80, 25);
  vorn::kit::HeadlessBackend* script = backend.get();
  vorn::kit::Display display(std::move(backend));
  vorn::kit::MessageForms forms(display);
  vorn::cataloging::DriveDirectorySource source(drives, forms);
  const auto options = vorn::cataloging::FileDirectoryOptions(
      vorn::config::DefaultColourSet(vorn::config::ColourRecord::kDialogBoxes),
      vorn::config::DefaultDialogColours());

  const Clock::time_point opened = Clock::now();
  vorn::kit::FileOpenDialog dialog(display, source, options);
  const double open_seconds = Since(opened);
  const size_t files = dialog.FileList().Items().size();

  // Another mask typed into the name field: both lists are read again.
  for (int i = 0; i < 5; ++i) script->PushKey(vorn::kit::keys::kBackspace);
  script->PushText("*.TXT");
  script->PushKey(vorn::kit::keys::kEnter);
  double reread_seconds = 0;
  Clock::time_point reread;
  script->PushAction([&](vorn::kit::HeadlessBackend&) {});
  script->PushKey(vorn::kit::keys::kEsc);
  reread = Clock::now();
  dialog.Run();
  reread_seconds = Since(reread);
  std::printf("%-40s %6zu files listed  open %.3f s  mask *.TXT and Esc %.3f s\n", what.c_str(),
              files, open_seconds, reread_seconds);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    for (int i = 1; i < argc; ++i) Measure(std::string("D=") + argv[i], 'D', argv[i]);
    return 0;
  }
  const fs::path folder = MakeFolder(20000);
  Measure("D=" + folder.string(), 'D', "folder of 20,000 files (half long names)");
  const fs::path demo = fs::path(VORN_BENCH_SOURCE_DIR) / "demo" / "SHAREWARE.IMG";
  Measure("A=" + demo.string(), 'A', "demo shareware diskette image");
  fs::remove_all(folder);
  return 0;
}
