// Cataloging benchmark, run by hand: catalogues a folder through the real
// cataloging run (folder drive, walk, record writer, archive readers) and its
// screens on the headless display, and prints beside it the time `find` takes to
// walk the same tree and print each file's size, time and path (the walk's
// cost alone), the time of an update run over the unchanged folder and the
// peak memory of the process that catalogued.
//
// Without arguments it generates a folder of 100,000 files in 1,000
// directories, 1% of them small ZIP archives (stored members, written here),
// and measures it and /usr/share. Otherwise it measures the folders named.
// The find runs first, once to warm the cache, once timed; each folder is
// catalogued in a child process so that its peak memory is its own.
//
// Usage: cataloging_bench [FOLDER...]
//        cataloging_bench --generate FOLDER   (makes the generated folder only,
//                                              to profile runs over it)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/engine/isam.h"
#include "cataloging/cataloging_run.h"
#include "cataloging/kit_run_screen.h"
#include "dos/drive_table.h"
#include "kit/display.h"
#include "kit/headless_backend.h"
#include "kit/keys.h"
#include "kit/message_forms.h"
#include "kit/posted_command.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double CpuSeconds(int who) {
  struct rusage usage {};
  getrusage(who, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The part of the CPU time spent in the kernel (system calls).
double SystemSeconds(int who) {
  struct rusage usage {};
  getrusage(who, &usage);
  return static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) / 1e6;
}

// --- The generated folder ---------------------------------------------------

uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void Put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A ZIP archive of stored members: local headers, central directory, end record.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& members) {
  std::string zip, central;
  const uint32_t dos_time = (12u << 11) | (30u << 5), dos_date = ((2001u - 1980u) << 9) | (2u << 5) | 3u;
  for (const auto& [name, data] : members) {
    uint32_t offset = static_cast<uint32_t>(zip.size()), crc = Crc32(data);
    uint32_t size = static_cast<uint32_t>(data.size());
    Put32(zip, 0x04034B50); Put16(zip, 10); Put16(zip, 0); Put16(zip, 0);
    Put16(zip, dos_time); Put16(zip, dos_date); Put32(zip, crc); Put32(zip, size); Put32(zip, size);
    Put16(zip, static_cast<uint32_t>(name.size())); Put16(zip, 0);
    zip += name + data;
    Put32(central, 0x02014B50); Put16(central, 20); Put16(central, 10); Put16(central, 0);
    Put16(central, 0); Put16(central, dos_time); Put16(central, dos_date); Put32(central, crc);
    Put32(central, size); Put32(central, size); Put16(central, static_cast<uint32_t>(name.size()));
    Put16(central, 0); Put16(central, 0); Put16(central, 0); Put16(central, 0); Put32(central, 0);
    Put32(central, offset);
    central += name;
  }
  uint32_t start = static_cast<uint32_t>(zip.size());
  zip += central;
  Put32(zip, 0x06054B50); Put16(zip, 0); Put16(zip, 0);
  Put16(zip, static_cast<uint32_t>(members.size())); Put16(zip, static_cast<uint32_t>(members.size()));
  Put32(zip, static_cast<uint32_t>(central.size())); Put32(zip, start); Put16(zip, 0);
  return zip;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// 10 groups of 99 folders each, plus the groups: 1,000 folders of 100 files;
// every 100th file a ZIP of three members. Half the names are long ones that
// need aliases.
void Generate(const fs::path& root) {
  int made = 0;
  for (int group = 0; group < 10; ++group) {
    fs::path group_dir = root / ("group " + std::to_string(group) + " of folders");
    for (int sub = -1; sub < 99; ++sub) {
      fs::path dir = sub < 0 ? group_dir : group_dir / ("DIR" + std::to_string(sub));
      fs::create_directories(dir);
      for (int file = 0; file < 100; ++file, ++made) {
        std::string content(static_cast<size_t>((made * 37) % 400), 'x');
        if (file == 50) {
          WriteFile(dir / ("PACK" + std::to_string(file) + ".ZIP"),
                    StoredZip({{"README.TXT", content}, {"DATA.BIN", content + content},
                               {"sub/NOTES.TXT", "notes"}}));
        } else if (file % 2 == 0) {
          WriteFile(dir / ("F" + std::to_string(file) + ".TXT"), content);
        } else {
          WriteFile(dir / ("a longer file name number " + std::to_string(file) + ".text"), content);
        }
      }
    }
  }
}

// --- find -------------------------------------------------------------------

struct Timing {
  double seconds = 0;
  double cpu = 0;
  double sys = 0;  // of the cpu, that spent in the kernel
  double flush = 0;  // of the seconds, those spent making the catalog durable
};

Timing TimeFind(const std::string& folder) {
  const char* argv[] = {"find", folder.c_str(), "-printf", "%s %T@ %p\\n", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Timing timing;
  double cpu_before = CpuSeconds(RUSAGE_CHILDREN);
  double sys_before = SystemSeconds(RUSAGE_CHILDREN);
  auto start = Clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, "find", &actions, nullptr, const_cast<char**>(argv), environ) == 0) {
    int status = 0;
    waitpid(child, &status, 0);
  }
  timing.seconds = Since(start);
  timing.cpu = CpuSeconds(RUSAGE_CHILDREN) - cpu_before;
  timing.sys = SystemSeconds(RUSAGE_CHILDREN) - sys_before;
  posix_spawn_file_actions_destroy(&actions);
  return timing;
}

// --- The cataloging runs ------------------------------------------------------

// The run's real screens on a headless display; counts the records shown and
// times the flush (the notice stands while the fileblocks are flushed).
class TimedScreen : public vorn::cataloging::KitRunScreen {
 public:
  using KitRunScreen::KitRunScreen;
  void ShowAddUpdate(const vorn::cataloging::AddUpdateRows& rows) override {
    ++records;
    KitRunScreen::ShowAddUpdate(rows);
  }
  int MessageBox(std::string_view text) override {
    std::fprintf(stderr, "  message: %.*s\n", static_cast<int>(text.size()), text.data());
    return 0x1C0D;
  }
  void ShowNotice(std::string_view text) override {
    notice_shown = Clock::now();
    KitRunScreen::ShowNotice(text);
  }
  void RemoveNotice() override {
    KitRunScreen::RemoveNotice();
    flush_seconds = Since(notice_shown);
  }
  long records = 0;
  Clock::time_point notice_shown;
  double flush_seconds = 0;
};

struct RunFigures {
  Timing first, update;
  long records = 0;
  long updated = 0;
  long peak_kib = 0;
  int unreadable = 0;
  bool ok = false;
};

bool Catalogue(const std::string& folder, const std::string& work, RunFigures& figures) {
  using namespace vorn;
  // The program's page pool is about 500,000 bytes; VORN_BENCH_POOL tries another size.
  const char* pool = std::getenv("VORN_BENCH_POOL");
  int64_t pool_bytes = pool ? std::atoll(pool) : 500000;
  engine::InitEngine(0, std::max<int64_t>(engine::FreeHeap() - pool_bytes, 0));
  config::Configuration config;
  config.defaults.catalog_name = work + "/CATALOG";
  config.defaults.drive_letter = 'D';
  catalog::CatalogOptions options;
  options.config_path = work + "/VORN.INI";
  catalog::Catalog catalog;
  if (!catalog::OpenCatalog(catalog, config, options)) return false;
  std::vector<std::string> messages;
  dos::DriveTable drives = dos::DriveTable::Build(("D=" + folder).c_str(), "/", messages);
  cataloging::RunState state;
  auto backend = std::make_unique<kit::HeadlessBackend>(80, 25);
  kit::HeadlessBackend& keys = *backend;
  kit::Display display(std::move(backend));
  kit::MessageForms forms(display);
  kit::PostedCommand posted;
  TimedScreen screen(forms, posted, [] {});
  cataloging::RunContext context{catalog, config.defaults, drives, state, screen};
  Timing* timings[] = {&figures.first, &figures.update};
  long* counts[] = {&figures.records, &figures.updated};
  for (int run = 0; run < 2; ++run) {
    // The folder has no label: its Alias Name is typed in the Catalog dialog.
    keys.PushKey(vorn::kit::keys::kTab);
    keys.PushText("BENCH");
    keys.PushKey(vorn::kit::keys::kEnter);
    screen.records = 0;
    double cpu = CpuSeconds(RUSAGE_SELF);
    double sys = SystemSeconds(RUSAGE_SELF);
    auto start = Clock::now();
    cataloging::RunReport report = cataloging::RunCataloging(context, false);
    timings[run]->seconds = Since(start);
    timings[run]->cpu = CpuSeconds(RUSAGE_SELF) - cpu;
    timings[run]->sys = SystemSeconds(RUSAGE_SELF) - sys;
    timings[run]->flush = screen.flush_seconds;
    *counts[run] = screen.records;
    figures.unreadable = report.walk.unreadable;
    if (!report.walked || report.update_mode != (run == 1)) return false;
  }
  catalog::CloseCatalog(catalog);
  return true;
}

RunFigures CatalogueInChild(const std::string& folder) {
  RunFigures figures;
  std::string work = (fs::temp_directory_path() / ("vorn_cataloging_bench_" + std::to_string(getpid()))).string();
  fs::create_directories(work);
  int ends[2];
  if (pipe(ends) != 0) return figures;
  pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    figures.ok = Catalogue(folder, work, figures);
    if (write(ends[1], &figures, sizeof figures) != sizeof figures) _exit(3);
    _exit(0);
  }
  close(ends[1]);
  if (read(ends[0], &figures, sizeof figures) != sizeof figures) figures.ok = false;
  close(ends[0]);
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
  figures.peak_kib = usage.ru_maxrss;
  fs::remove_all(work);
  return figures;
}

void Measure(const std::string& folder) {
  TimeFind(folder);  // the cache is warm for both sides
  Timing find = TimeFind(folder);
  RunFigures run = CatalogueInChild(folder);
  std::printf("\n%s\n", folder.c_str());
  if (!run.ok) {
    std::printf("  the cataloging run failed\n");
    return;
  }
  std::printf("  records written %ld (update run: %ld), unreadable directories %d\n", run.records,
              run.updated, run.unreadable);
  std::printf("  %-14s %8s %8s %8s %8s %8s %10s\n", "", "wall s", "cpu s", "sys s", "flush s",
              "ratio", "cpu ratio");
  std::printf("  %-14s %8.2f %8.2f %8.2f\n", "find -printf", find.seconds, find.cpu, find.sys);
  std::printf("  %-14s %8.2f %8.2f %8.2f %8.2f %8.2f %10.2f  (goal: 2x find)\n", "first run",
              run.first.seconds, run.first.cpu, run.first.sys, run.first.flush,
              run.first.seconds / find.seconds, run.first.cpu / find.cpu);
  std::printf("  %-14s %8.2f %8.2f %8.2f %8.2f %8.2f %10.2f  (goal: 1.5x first run)\n", "update run",
              run.update.seconds, run.update.cpu, run.update.sys, run.update.flush,
              run.update.seconds / run.first.seconds, run.update.cpu / run.first.cpu);
  std::printf("  peak memory %.1f MiB (goal: under 64 MiB)\n", static_cast<double>(run.peak_kib) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> folders(argv + 1, argv + argc);
  if (folders.size() == 2 && folders[0] == "--generate") {
    Generate(folders[1]);
    return 0;
  }
  fs::path generated;
  if (folders.empty()) {
    generated = fs::temp_directory_path() / ("vorn_cataloging_tree_" + std::to_string(getpid()));
    auto start = Clock::now();
    Generate(generated);
    std::printf("generated %s in %.1f s\n", generated.c_str(), Since(start));
    folders = {generated.string(), "/usr/share"};
  }
  for (const std::string& folder : folders) Measure(folder);
  if (!generated.empty()) fs::remove_all(generated);
  return 0;
}
