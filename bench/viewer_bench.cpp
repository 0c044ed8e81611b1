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
// Paging figures (open, 100 page steps, End, Home) need the list screen;
// PagingFigures is the place for them.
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
#include <random>
#include <string>
#include <vector>

#include "catalog/catalog_fileblock.h"
#include "catalog/engine/isam.h"
#include "catalog/fileblock_kinds.h"
#include "catalog/keys.h"
#include "catalog/rebuild.h"
#include "viewing/catalog_find.h"
#include "viewing/record_filter.h"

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

// Opening the list, 100 page steps, End and Home: to be measured through
// the headless backend once the list screen exists.
void PagingFigures(vorn::catalog::CatalogFileblock&) {
  std::printf("%-44s %s\n", "paging (open, 100 pages, End, Home)", "needs the list screen");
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
  PagingFigures(files);
  files.Done();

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
