// Catalog-level benchmark, run by hand: 1,000,000 file records with realistic
// names, directories and sizes added through the file fileblock (five
// indexes, sequence letters NST), the list order changed to DNSTV, then the
// whole fileblock rebuilt. The same load goes into SQLite: one table with the
// same five indexes, the same page cache size (about 500,000 bytes), one
// transaction, journal and synchronous writes off; the order change drops
// and recreates the user index. The rebuild copies every record into a new
// data file and builds all five indexes anew from the records' keys; its
// SQLite counterpart does the same work: the table is copied into a new
// one, the old one dropped, and the five indexes created on the copy.
// (VACUUM would do less: it copies each index in its existing order and
// never computes or sorts a key.) Our side also makes its files durable
// (fsync) at the flushes and the rebuild, which SQLite with synchronous
// writes off never does.
//
// Each side runs in its own child process so that its peak memory is its
// own. Usage: catalog_bench [RECORDS] [FOLDER]
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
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

namespace {

using vorn::catalog::CatalogRecord;
using Clock = std::chrono::steady_clock;

constexpr int64_t kPoolBytes = 500000;
constexpr int kSteps = 3;
const char* const kStepNames[kSteps] = {"AddRecord", "ChangeSequence DNSTV", "rebuild"};

// Deterministic, catalog-like records.
class RecordMaker {
 public:
  RecordMaker() : random_(1993) {
    for (int i = 0; i < 4000; ++i) directories_.push_back(MakeDirectory());
    for (int i = 0; i < 300; ++i) volumes_.push_back("DISK" + std::to_string(i));
  }

  CatalogRecord Make() {
    CatalogRecord r;
    r.in_use = 1;
    r.kind = 0;
    r.name = Word(1 + Pick(8)) + "." + Pick({"EXE", "COM", "TXT", "DOC", "DAT", "BAT", "SYS", "C", "H", "PAS", "ZIP", "BAK"});
    r.size = static_cast<int32_t>(std::min(2147483647.0, std::exp(4 + Real() * 11)));
    r.date = 141000 + static_cast<int32_t>(Pick(3650));
    r.time = static_cast<int32_t>(Pick(86400));
    r.volume_name = volumes_[Pick(volumes_.size())];
    r.directory = directories_[Pick(directories_.size())];
    if (Pick(10) == 0) {
      r.archive_name = Word(3 + Pick(6));
      r.archive_type = static_cast<uint8_t>(1 + Pick(10));
      r.second_size = r.size / 2;
    }
    if (Pick(5) == 0) r.category = Pick({"GAMES", "UTIL", "DOCS", "SOURCE", "BACKUP"});
    if (Pick(50) == 0) r.notes = "kept for the " + Word(6) + " project" + '\x1a';
    return r;
  }

 private:
  size_t Pick(size_t n) { return random_() % n; }
  double Real() { return std::uniform_real_distribution<double>(0, 1)(random_); }
  std::string Pick(std::initializer_list<const char*> words) {
    return *(words.begin() + Pick(words.size()));
  }
  std::string Word(size_t length) {
    static const char* const syllables[] = {"PRO", "GRA", "M", "DAT", "A", "INS", "TAL", "L", "SET",
                                            "UP", "RE", "AD", "ME", "CON", "FIG", "X", "WIN", "DOS"};
    std::string word;
    while (word.size() < length) word += syllables[Pick(std::size(syllables))];
    word.resize(length);
    return word;
  }
  std::string MakeDirectory() {
    std::string path = "\\";
    for (size_t depth = Pick(4); depth > 0 && path.size() < 27; --depth) path += Word(2 + Pick(7)) + "\\";
    return path;
  }

  std::mt19937 random_;
  std::vector<std::string> directories_;
  std::vector<std::string> volumes_;
};

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Processor time (user and system) of this process so far: steadier than
// the elapsed time on a shared machine, and blind to waiting for the disk.
double CpuSeconds() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The kernel's high-water mark of resident memory, reset at the start of
// each step so that every step reports its own peak.
long PeakKib() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
  std::fclose(f);
  return kib;
}

void ResetPeak() {
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

// Each child writes its step times and peaks to a pipe and exits; the
// parent reads them and the child's peak memory over the whole run.
struct Result {
  double seconds[kSteps] = {};
  double cpu_seconds[kSteps] = {};
  long step_peak_kib[kSteps] = {};
  long peak_kib = 0;
  bool ok = false;

  void Begin() {
    ResetPeak();
    start = Clock::now();
    cpu_start = CpuSeconds();
  }
  void End(int step) {
    seconds[step] = Seconds(start);
    cpu_seconds[step] = CpuSeconds() - cpu_start;
    step_peak_kib[step] = PeakKib();
  }
  Clock::time_point start;
  double cpu_start = 0;
};

template <typename Run>
Result InChild(Run run) {
  int ends[2];
  if (pipe(ends) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    Result result;
    result.ok = run(result);
    if (write(ends[1], &result, sizeof result) != sizeof result) _exit(3);
    _exit(0);
  }
  close(ends[1]);
  Result result;
  if (read(ends[0], &result, sizeof result) != sizeof result) result.ok = false;
  close(ends[0]);
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
  result.peak_kib = usage.ru_maxrss;
  return result;
}

bool RunCatalog(const std::string& folder, long count, Result& steps) {
  using namespace vorn;
  engine::InitEngine(0, std::max<int64_t>(engine::FreeHeap() - kPoolBytes, 0));
  catalog::FileFileblock files;
  if (!files.Open(folder + "/BENCH") || !files.AddStatistics()) return false;
  RecordMaker maker;
  steps.Begin();
  int32_t ref = 0;
  for (long i = 0; i < count; ++i) {
    if (!files.AddRecord(maker.Make(), ref)) {
      std::fprintf(stderr, "AddRecord failed: %d\n", engine::IsamError);
      return false;
    }
  }
  if (!files.FlushCatalogFileblock()) return false;
  steps.End(0);
  steps.Begin();
  if (!files.ChangeSequence("DNSTV") || !files.FlushCatalogFileblock()) return false;
  steps.End(1);
  steps.Begin();
  if (!catalog::RebuildFileblock(files)) return false;
  steps.End(2);
  files.WriteStatistics();
  files.Done();
  return engine::IsamOK;
}

bool Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
  std::fprintf(stderr, "sqlite: %s\n", error ? error : "?");
  sqlite3_free(error);
  return false;
}

bool RunSqlite(const std::string& folder, long count, Result& steps) {
  sqlite3* db = nullptr;
  std::string path = folder + "/bench.sqlite";
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
  std::string cache = "PRAGMA cache_size=-" + std::to_string(kPoolBytes / 1024) + ";";
  bool ok = Exec(db, cache.c_str()) && Exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;") &&
            Exec(db,
                 "CREATE TABLE files(name TEXT, category TEXT, size INT, date INT, time INT,"
                 " second INT, volume TEXT, archive TEXT, type INT, directory TEXT, notes BLOB);"
                 "CREATE INDEX by_name ON files(name);"
                 "CREATE INDEX by_user ON files(name, size, date, time);"
                 "CREATE INDEX by_category ON files(category);"
                 "CREATE INDEX by_volume ON files(volume);"
                 "CREATE INDEX by_update ON files(archive, type, name);");
  sqlite3_stmt* insert = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT INTO files VALUES(?,?,?,?,?,?,?,?,?,?,?)", -1, &insert,
                                nullptr) == SQLITE_OK;
  RecordMaker maker;
  steps.Begin();
  ok = ok && Exec(db, "BEGIN");
  for (long i = 0; ok && i < count; ++i) {
    CatalogRecord r = maker.Make();
    sqlite3_bind_text(insert, 1, r.name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, r.category.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 3, r.size);
    sqlite3_bind_int(insert, 4, r.date);
    sqlite3_bind_int(insert, 5, r.time);
    sqlite3_bind_int(insert, 6, r.second_size);
    sqlite3_bind_text(insert, 7, r.volume_name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 8, r.archive_name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 9, r.archive_type);
    sqlite3_bind_text(insert, 10, r.directory.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert, 11, r.notes.data(), static_cast<int>(r.notes.size()), SQLITE_TRANSIENT);
    ok = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_reset(insert);
  }
  ok = ok && Exec(db, "COMMIT");
  sqlite3_finalize(insert);
  steps.End(0);
  steps.Begin();
  ok = ok && Exec(db, "BEGIN; DROP INDEX by_user;"
                      " CREATE INDEX by_user ON files(directory, name, size, date, time, volume); COMMIT;");
  steps.End(1);
  steps.Begin();
  ok = ok && Exec(db,
                  "BEGIN;"
                  "CREATE TABLE copied(name TEXT, category TEXT, size INT, date INT, time INT,"
                  " second INT, volume TEXT, archive TEXT, type INT, directory TEXT, notes BLOB);"
                  "INSERT INTO copied SELECT * FROM files;"
                  "DROP TABLE files;"
                  "ALTER TABLE copied RENAME TO files;"
                  "CREATE INDEX by_name ON files(name);"
                  "CREATE INDEX by_user ON files(directory, name, size, date, time, volume);"
                  "CREATE INDEX by_category ON files(category);"
                  "CREATE INDEX by_volume ON files(volume);"
                  "CREATE INDEX by_update ON files(archive, type, name);"
                  "COMMIT;");
  steps.End(2);
  sqlite3_close(db);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  long count = argc > 1 ? std::atol(argv[1]) : 1000000;
  std::string base = argc > 2 ? argv[2] : std::filesystem::temp_directory_path().string();
  std::string folder = base + "/vorn_catalog_bench_" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  Result ours = InChild([&](Result& r) { return RunCatalog(folder, count, r); });
  Result theirs = InChild([&](Result& r) { return RunSqlite(folder, count, r); });
  std::filesystem::remove_all(folder);
  if (!ours.ok || !theirs.ok) {
    std::fprintf(stderr, "benchmark failed (catalog %d, sqlite %d)\n", ours.ok, theirs.ok);
    return 1;
  }
  std::printf("%ld file records, page cache about %lld bytes\n", count, static_cast<long long>(kPoolBytes));
  std::printf("%-22s %10s %10s %10s %10s %10s %10s %7s\n", "step", "catalog s", "us/record",
              "peak KiB", "sqlite s", "us/record", "peak KiB", "ratio");
  for (int i = 0; i < kSteps; ++i)
    std::printf("%-22s %10.2f %10.2f %10ld %10.2f %10.2f %10ld %7.2f\n", kStepNames[i],
                ours.seconds[i], ours.seconds[i] * 1e6 / count, ours.step_peak_kib[i],
                theirs.seconds[i], theirs.seconds[i] * 1e6 / count, theirs.step_peak_kib[i],
                ours.seconds[i] / theirs.seconds[i]);
  std::printf("%-22s %21s %10ld %21s %10ld\n", "peak memory (run)", "", ours.peak_kib, "", theirs.peak_kib);
  std::printf("\nprocessor time (user + system)\n");
  std::printf("%-22s %10s %10s %10s %10s %7s\n", "step", "catalog s", "us/record", "sqlite s",
              "us/record", "ratio");
  for (int i = 0; i < kSteps; ++i)
    std::printf("%-22s %10.2f %10.2f %10.2f %10.2f %7.2f\n", kStepNames[i], ours.cpu_seconds[i],
                ours.cpu_seconds[i] * 1e6 / count, theirs.cpu_seconds[i],
                theirs.cpu_seconds[i] * 1e6 / count, ours.cpu_seconds[i] / theirs.cpu_seconds[i]);
  return 0;
}
