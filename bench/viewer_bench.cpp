// Viewer benchmark, run by hand: a catalog of RECORDS file records (default
// 1,000,000) is built with the catalog layer (records stored without keys,
// then every index built by the rebuild from sorted keys), one name in 1,000
// having the extension ZZZ. Measured:
//   - the filtered view: the record filter in wild-card mode (*.ZZZ) over
//     the user index from its first key until a screen of rows (20) is
//     accepted, as the list window pays before its first screen; and the
//     same filter over the whole index;
//   - the search of `vorninfo find` for the same mask (in process, output
//     written to /dev/null; and the program itself when VORNINFO names it);
//   - grep over a text listing of the same records (the lines `vorninfo
//     find` would print for every record), for the same records.
//   - the viewer itself through the headless backend (a scripted key
//     after each step; the time between two keys is one step): opening View
//     Files (the Viewer Options dialog accepted, the first page read and
//     drawn), 100 PgDn, End, Home; and the wild-card view's first screen.
//
// Usage: viewer_bench [RECORDS] [FOLDER]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/catalog_fileblock.h"
#include "catalog/engine/isam.h"
#include "catalog/fileblock_kinds.h"
#include "catalog/keys.h"
#include "catalog/rebuild.h"
#include "config/configuration.h"
#include "kit/display.h"
#include "kit/headless_backend.h"
#include "kit/message_forms.h"
#include "kit/posted_command.h"
#include "viewing/catalog_find.h"
#include "viewing/catalog_viewer.h"
#include "viewing/record_filter.h"
#include "viewing/viewing_context.h"

namespace {

using vorn::catalog::CatalogRecord;
using Clock = std::chrono::steady_clock;

constexpr int64_t kPoolBytes = 500000;
constexpr int kScreenRows = 20;  // list rows of a 25-line screen
constexpr const char* kMask = "*.ZZZ";

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Processor time (user + system) of this process or of its waited-for
// children: steadier than elapsed time on a shared machine.
double CpuSeconds(int who) {
  struct rusage usage {};
  getrusage(who, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Timing {
  double seconds = 1e9;
  double cpu = 1e9;
};

// Deterministic, catalog-like file records; every 1,000th has extension ZZZ.
class RecordMaker {
 public:
  CatalogRecord Make(long i) {
    CatalogRecord r;
    r.in_use = 1;
    r.kind = 0;
    static const char* const kExtensions[] = {"EXE", "COM", "TXT", "DOC", "DAT", "BAT", "SYS", "C", "H", "PAS"};
    r.name = Word(1 + Pick(8)) + "." + (i % 1000 == 999 ? "ZZZ" : kExtensions[Pick(std::size(kExtensions))]);
    r.size = static_cast<int32_t>(Pick(5000000));
    r.date = 141000 + static_cast<int32_t>(Pick(3650));
    r.time = static_cast<int32_t>(Pick(86400));
    r.volume_name = "DISK" + std::to_string(Pick(300));
    r.directory = "\\" + Word(2 + Pick(7)) + "\\";
    if (Pick(10) == 0) {
      r.archive_name = Word(3 + Pick(6));
      r.archive_type = static_cast<uint8_t>(1 + Pick(10));
    }
    return r;
  }

 private:
  size_t Pick(size_t n) { return random_() % n; }
  std::string Word(size_t length) {
    std::string word;
    while (word.size() < length) word += static_cast<char>('A' + Pick(26));
    return word;
  }
  std::mt19937 random_{1993};
};

bool BuildCatalog(vorn::catalog::FileFileblock& files, const std::string& name, long count) {
  using namespace vorn;
  if (!files.Open(name) || !files.AddStatistics()) return false;
  RecordMaker maker;
  for (long i = 0; i < count; ++i)
    if (files.InsertRec(maker.Make(i)) == 0 || !engine::IsamOK) return false;
  if (!files.FlushCatalogFileblock()) return false;
  return catalog::RebuildFileblock(files) && files.FlushCatalogFileblock();
}

// Walks the user index from the viewer's low key, filtering, until `rows`
// records are accepted (0: the whole index). Returns the records read.
long FilterPass(vorn::catalog::CatalogFileblock& files, int rows, int& accepted) {
  using namespace vorn;
  viewing::ViewerState state(files);
  state.selector().mode = config::kSelectWildcard;
  state.selector().wild_card_mask = kMask;
  state.PrepareMatchList();
  std::string key(1, '\0');
  int32_t ref = 0;
  long read = 0;
  accepted = 0;
  bool found = files.SearchKey(catalog::kUserIndex, key, ref);
  while (found && (rows == 0 || accepted < rows)) {
    ++read;
    if (state.AcceptRecord(ref, key)) ++accepted;
    found = files.NextKey(catalog::kUserIndex, ref, key);
  }
  return read;
}

Timing FindInProcess(const std::string& name, long& lines) {
  vorn::viewing::FindRequest request{name, vorn::catalog::RecordKind::kFile, false, {kMask}};
  std::FILE* out = std::fopen("/dev/null", "w");
  std::string error;
  lines = 0;
  auto start = Clock::now();
  double cpu = CpuSeconds(RUSAGE_SELF);
  vorn::viewing::FindInCatalog(request, [&](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    ++lines;
  }, error);
  Timing timing{Seconds(start), CpuSeconds(RUSAGE_SELF) - cpu};
  std::fclose(out);
  return timing;
}

// Best of three runs of a shell command, its output written to a file (grep
// stops at the first match when its output is /dev/null).
Timing BestOfThree(const std::string& command, const std::string& output) {
  Timing best;
  for (int i = 0; i < 3; ++i) {
    auto start = Clock::now();
    double cpu = CpuSeconds(RUSAGE_CHILDREN);
    if (std::system((command + " >" + output).c_str()) == -1) return {};
    best.seconds = std::min(best.seconds, Seconds(start));
    best.cpu = std::min(best.cpu, CpuSeconds(RUSAGE_CHILDREN) - cpu);
  }
  return best;
}

void PrintTiming(const char* what, const Timing& timing, const Timing* grep = nullptr) {
  std::printf("%-44s %8.3f s  cpu %6.3f s", what, timing.seconds, timing.cpu);
  if (grep) std::printf("  (find / grep: %.2f, cpu %.2f)", timing.seconds / grep->seconds, timing.cpu / grep->cpu);
  std::printf("\n");
}

void WriteListing(const std::string& path, long count) {
  std::FILE* out = std::fopen(path.c_str(), "w");
  RecordMaker maker;
  for (long i = 0; i < count; ++i) {
    std::string line = vorn::viewing::FoundLine(maker.Make(i));
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
  }
  std::fclose(out);
}

// The viewer on the file list of the catalog `name`, driven by a key script
// on the headless backend. The script pushes the keys; each Stamp() it
// pushes records the time when the viewer asks for the key after it. Run
// returns the stamps, the viewer's start first.
class ScreenRun {
 public:
  explicit ScreenRun(const std::string& name) {
    settings_.defaults.catalog_name = name;
    options_.config_path = name + ".INI";
  }
  bool Open() { return vorn::catalog::OpenCatalog(catalog_, settings_, options_); }
  void Close() { vorn::catalog::CloseCatalog(catalog_); }
  vorn::catalog::Catalog& catalog() { return catalog_; }

  template <typename Script>
  std::vector<Clock::time_point> Run(Script script) {
    using namespace vorn;
    auto owned = std::make_unique<kit::HeadlessBackend>(80, 25);
    backend_ = owned.get();
    kit::Display display(std::move(owned));
    kit::MessageForms forms(display);
    kit::PostedCommand posted;
    viewing::ViewingContext context(display, forms, catalog_, settings_, posted);
    script(*this);  // the stamps are taken while the viewer runs
    stamps_.assign(1, Clock::now());
    viewing::RunCatalogViewer(context, catalog::RecordKind::kFile,
                              settings_.Layout(config::ListKind::kFile, config::Device::kScreen));
    return stamps_;
  }
  void Key(vorn::kit::KeyCode key) { backend_->PushKey(key); }
  void Stamp() {
    backend_->PushAction([this](vorn::kit::HeadlessBackend&) { stamps_.push_back(Clock::now()); });
  }
  void Timeouts(int count) {
    for (int i = 0; i < count; ++i) backend_->PushTimeout();
  }

 private:
  vorn::config::Configuration settings_;
  vorn::catalog::CatalogOptions options_;
  vorn::catalog::Catalog catalog_;
  vorn::kit::HeadlessBackend* backend_ = nullptr;
  std::vector<Clock::time_point> stamps_;
};

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Opening View Files, 100 page steps, End and Home, each the time from the
// key to the screen that waits for the next key; then the wild-card view's
// first screen.
void PagingFigures(const std::string& name) {
  using namespace vorn;
  namespace keys = kit::keys;
  constexpr int kPages = 100;
  ScreenRun run(name);
  if (!run.Open()) {
    std::printf("paging: the catalog cannot be opened (%d)\n", engine::IsamError);
    return;
  }
  // The stamps: the start, after the dialog (the first page shown), after
  // each PgDn, after End, after Home.
  std::vector<Clock::time_point> t = run.Run([&](ScreenRun& r) {
    r.Key(keys::kEnter);
    r.Stamp();
    for (int i = 0; i < kPages; ++i) {
      r.Key(keys::kPgDn);
      r.Stamp();
    }
    r.Key(keys::kEnd);
    r.Stamp();
    r.Key(keys::kHome);
    r.Stamp();
    r.Key(keys::kEsc);
  });
  if (t.size() != kPages + 4) {
    std::printf("paging: the script did not run through (%zu stamps)\n", t.size());
  } else {
    double total = 0, worst = 0;
    for (int i = 2; i <= kPages + 1; ++i) {
      const double step = Ms(t[i - 1], t[i]);
      total += step;
      worst = std::max(worst, step);
    }
    std::printf("%-44s %8.1f ms\n", "View Files: open (dialog accepted, first page)", Ms(t[0], t[1]));
    std::printf("%-44s %8.2f ms  (worst %.2f ms)\n", "View Files: PgDn, mean of 100", total / kPages, worst);
    std::printf("%-44s %8.2f ms\n", "View Files: End", Ms(t[kPages + 1], t[kPages + 2]));
    std::printf("%-44s %8.2f ms\n", "View Files: Home", Ms(t[kPages + 2], t[kPages + 3]));
  }

  config::ViewSelector& selector = run.catalog().files.selector();
  selector.mode = config::kSelectWildcard;
  selector.wild_card_mask = kMask;
  t = run.Run([&](ScreenRun& r) {
    r.Key(keys::kEnter);
    r.Timeouts(100000);  // the list searches between reads that time out
    r.Stamp();
    r.Key(keys::kEsc);
  });
  if (t.size() == 2)
    std::printf("%-44s %8.1f ms\n", "wild-card view *.ZZZ: first screen", Ms(t[0], t[1]));
  run.Close();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vorn;
  long count = argc > 1 ? std::atol(argv[1]) : 1000000;
  std::string base = argc > 2 ? argv[2] : std::filesystem::temp_directory_path().string();
  std::string folder = base + "/vorn_viewer_bench_" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  std::string name = folder + "/BENCH";
  engine::InitEngine(0, std::max<int64_t>(engine::FreeHeap() - kPoolBytes, 0));

  catalog::FileFileblock files;
  auto start = Clock::now();
  if (!BuildCatalog(files, name, count)) {
    std::fprintf(stderr, "building the catalog failed: %d\n", engine::IsamError);
    return 1;
  }
  std::printf("%ld file records, mask %s, page cache about %lld bytes\n", count, kMask,
              static_cast<long long>(kPoolBytes));
  std::printf("%-44s %8.2f s\n", "building the catalog (store + rebuild)", Seconds(start));

  int accepted = 0;
  start = Clock::now();
  long read = FilterPass(files, kScreenRows, accepted);
  std::printf("%-44s %8.3f s  (%ld records read, %d rows)\n", "filtered view: first screen", Seconds(start),
              read, accepted);
  start = Clock::now();
  read = FilterPass(files, 0, accepted);
  std::printf("%-44s %8.3f s  (%ld records read, %d accepted)\n", "filtered view: whole user index",
              Seconds(start), read, accepted);
  files.Done();
  PagingFigures(name);

  long lines = 0;
  FindInProcess(name, lines);  // warms the page cache
  Timing find;
  for (int i = 0; i < 3; ++i) {
    Timing run = FindInProcess(name, lines);
    find.seconds = std::min(find.seconds, run.seconds);
    find.cpu = std::min(find.cpu, run.cpu);
  }
  Timing program = find;
  if (const char* vorninfo = std::getenv("VORNINFO"))
    program = BestOfThree(std::string(vorninfo) + " find " + name + " '" + kMask + "'", folder + "/found.txt");

  std::string listing = folder + "/listing.txt";
  WriteListing(listing, count);
  std::string found = folder + "/found.txt";
  BestOfThree("cat " + listing, found);  // warms the page cache
  Timing fixed = BestOfThree("LC_ALL=C grep -F .ZZZ " + listing, found);
  Timing fields = BestOfThree("LC_ALL=C grep -E '^([^\t]*\t){2}[^\t]*[.]ZZZ\t' " + listing, found);
  std::printf("\nbest of 3 runs; %ld lines found\n", lines);
  PrintTiming("find *.ZZZ in process", find, &fixed);
  if (std::getenv("VORNINFO")) PrintTiming("vorninfo find *.ZZZ", program, &fixed);
  PrintTiming("grep -F .ZZZ over the listing", fixed);
  PrintTiming("grep -E on the name field", fields);
  if (std::getenv("VORN_BENCH_KEEP")) std::printf("catalog kept in %s\n", folder.c_str());
  else std::filesystem::remove_all(folder);
  return 0;
}
