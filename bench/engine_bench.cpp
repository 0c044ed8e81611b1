// Times the record engine against SQLite on the same workload, run by hand:
//   cmake -DVORN_BENCH=ON ... && build/bench/engine_bench [folder] [count]
// Steps (count = 1,000,000 by default): keys of 13..29 characters with
// duplicates inserted in random and in sorted order, walked forwards and
// backwards, half of them deleted; variable-length records of 112..533 bytes
// stored. Both engines get about 500,000 bytes of page cache; SQLite runs
// with one transaction per step, journal off and synchronous off, so the
// engine's file layer skips fsync too. Each engine runs in its own process so
// that its peak memory can be reported.
#include <sqlite3.h>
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

#include "catalog/engine/file_io.h"
#include "catalog/engine/isam.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace eng = vorn::engine;

struct Workload {
  std::vector<std::string> keys;  // key of reference i + 1
  std::vector<std::uint32_t> randomOrder;
  std::vector<std::uint32_t> sortedOrder;
  std::vector<std::uint32_t> deleteOrder;  // half of the references
  std::vector<std::uint16_t> recordLengths;
};

// The fixed seed makes every run build the same workload. Key lengths come from 13 + rng() % 17,
// so 13..29 characters. Record lengths come from 112 + rng() % 422, so 112..533 bytes, which the
// 533-byte record buffers in both runners cover.
Workload MakeWorkload(std::size_t count) {
  Workload w;
  std::mt19937 rng(42);
  const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.";
  w.keys.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The i > 0 guard avoids a modulo by zero. rng() % i may pick a position that is itself a
    // copy, so a key can appear more than twice.
    if (i > 0 && rng() % 5 == 0) {  // about a fifth repeat an earlier key
      w.keys[i] = w.keys[rng() % i];
      continue;
    }
    std::string k(13 + rng() % 17, 'A');
    // sizeof alphabet - 1 leaves out the terminating NUL, so only the 38 visible characters are
    // drawn.
    for (char& c : k) c = alphabet[rng() % (sizeof alphabet - 1)];
    w.keys[i] = k;
  }
  w.randomOrder.resize(count);
  for (std::size_t i = 0; i < count; ++i) w.randomOrder[i] = static_cast<std::uint32_t>(i);
  std::shuffle(w.randomOrder.begin(), w.randomOrder.end(), rng);
  w.sortedOrder = w.randomOrder;
  // Equal keys are ordered by position, so this order matches the (key, ref) order of the SQLite
  // primary key and of the walks.
  std::sort(w.sortedOrder.begin(), w.sortedOrder.end(), [&](std::uint32_t a, std::uint32_t b) {
    return w.keys[a] != w.keys[b] ? w.keys[a] < w.keys[b] : a < b;
  });
  // The first half of the shuffled order gives a random half to delete. With an odd count, count /
  // 2 rounds down: 5 references give 2 deletions.
  w.deleteOrder.assign(w.randomOrder.begin(), w.randomOrder.begin() + count / 2);
  w.recordLengths.resize(count);
  for (auto& l : w.recordLengths) l = static_cast<std::uint16_t>(112 + rng() % 422);
  return w;
}

// Slots 0..5 hold the six steps and slot 6 the total that InChild adds up. step holds CPU seconds
// and wall holds elapsed seconds.
struct Timings {
  double step[7] = {};
  double wall[7] = {};
  long peakKb = 0;
};
const char* kStepNames[7] = {"insert random", "insert sorted", "walk forwards", "walk backwards",
                             "delete half",   "store records", "total"};

// CLOCK_PROCESS_CPUTIME_ID counts the CPU time of every thread in this process, user and system
// together.
double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// CPU seconds (user + system) of the step: the machine is shared, so wall
// time also measures other processes. Wall time goes to g_wall.
double g_wall[7] = {};
// The parent never calls Time before forking, so each child starts with g_step at 0. A runner's
// six Time calls therefore fill slots 0..5 in order.
int g_step = 0;

template <typename F>
double Time(F&& f) {
  auto start = Clock::now();
  double cpu = CpuSeconds();
  f();
  // The modulo keeps the index among the six step slots, leaving slot 6 for the total.
  g_wall[g_step++ % 6] = std::chrono::duration<double>(Clock::now() - start).count();
  return CpuSeconds() - cpu;
}

// _exit ends a child at once, without exit handlers or stdio flushes. The parent then gets a short
// read on the pipe and stops as well.
void Die(const char* what) {
  std::fprintf(stderr, "%s failed\n", what);
  _exit(1);
}

// Only Sync is replaced: it reports success without writing to disk. Every other file operation
// comes from FileIo.
class NoSyncIo : public eng::FileIo {
 public:
  int Sync(int) override { return 0; }
};

// --- the record engine ------------------------------------------------------

void RunEngine(const Workload& w, const std::string& dir, double* t) {
  // The object is static so that it outlives every engine call made through the pointer given to
  // SetFileIo.
  static NoSyncIo io;
  eng::SetFileIo(&io);
  // The second argument is the free heap less 500,000 bytes, the same figure SQLite gets as cache.
  // Errors here, as after every engine call, are read from IsamOK.
  eng::InitEngine(0, eng::FreeHeap() - 500000);
  if (!eng::IsamOK) Die("InitEngine");
  const std::vector<eng::IndexDefinition> defs{{30, true}};
  // A failed create is only noticed through the IsamOK check after the open.
  auto fresh = [&](const char* name) {
    eng::CreateFileblock(dir + "/" + name, 112, defs);
    eng::Fileblock* fb = eng::OpenFileblock(dir + "/" + name);
    if (!eng::IsamOK) Die("open");
    return fb;
  };
  // The flush sits inside the timed region, so writing pages back counts toward the insert step.
  auto insert = [&](eng::Fileblock* fb, const std::vector<std::uint32_t>& order) {
    for (std::uint32_t i : order) {
      eng::AddKey(fb, 1, static_cast<std::int32_t>(i + 1), w.keys[i]);
      if (!eng::IsamOK) Die("AddKey");
    }
    eng::FlushFileblock(fb);
  };
  eng::Fileblock* random = fresh("RANDOM");
  t[0] = Time([&] { insert(random, w.randomOrder); });
  eng::Fileblock* sorted = fresh("SORTED");
  t[1] = Time([&] { insert(sorted, w.sortedOrder); });
  // Only the build of SORTED is timed. The walks and the deletions work on RANDOM.
  eng::CloseFileblock(sorted);
  std::size_t seen = 0;
  // seen accumulates over both walks, and each loop stops when a call leaves IsamOK false. The
  // check after the second walk expects every key to have been visited twice, which is 2,000,000
  // for the default count.
  t[2] = Time([&] {
    std::int32_t ref = 0;
    std::string key;
    eng::ClearKey(random, 1);
    for (eng::NextKey(random, 1, ref, key); eng::IsamOK; eng::NextKey(random, 1, ref, key)) ++seen;
  });
  t[3] = Time([&] {
    std::int32_t ref = 0;
    std::string key;
    eng::ClearKey(random, 1);
    for (eng::PrevKey(random, 1, ref, key); eng::IsamOK; eng::PrevKey(random, 1, ref, key)) ++seen;
  });
  if (seen != 2 * w.keys.size()) Die("walk");
  t[4] = Time([&] {
    for (std::uint32_t i : w.deleteOrder) {
      eng::DeleteKey(random, 1, static_cast<std::int32_t>(i + 1), w.keys[i]);
      if (!eng::IsamOK) Die("DeleteKey");
    }
    eng::FlushFileblock(random);
  });
  eng::CloseFileblock(random);
  eng::Fileblock* records = fresh("RECORDS");
  // Bytes 0..3 stay zero and the rest cycle through a..z. Each store passes the first length bytes
  // of this one buffer.
  std::vector<std::uint8_t> record(533);
  for (std::size_t i = 4; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>('a' + i % 26);
  t[5] = Time([&] {
    for (std::uint16_t length : w.recordLengths) {
      eng::AddVariableRec(records, record.data(), length);
      if (!eng::IsamOK) Die("AddVariableRec");
    }
    eng::FlushFileblock(records);
  });
  eng::CloseFileblock(records);
  eng::ExitEngine();
}

// --- SQLite -------------------------------------------------------------------

void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  // The error text is never freed because the child exits right away.
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql, error);
    _exit(1);
  }
}

sqlite3* OpenSqlite(const std::string& path) {
  // Removing any earlier database makes each run start from an empty file.
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) Die("sqlite3_open");
  Exec(db, "PRAGMA journal_mode=OFF");
  Exec(db, "PRAGMA synchronous=OFF");
  // A negative cache_size is read as KiB: 488 × 1024 = 499,712 bytes.
  Exec(db, "PRAGMA cache_size=-488");  // KiB: about 500,000 bytes
  return db;
}

void RunSqlite(const Workload& w, const std::string& dir, double* t) {
  sqlite3* db = OpenSqlite(dir + "/bench.sqlite");
  // WITHOUT ROWID stores the table as a B-tree ordered by (key, ref). Duplicate keys stay distinct
  // by ref, as they do in the engine's index.
  Exec(db, "CREATE TABLE random(key TEXT, ref INTEGER, PRIMARY KEY(key, ref)) WITHOUT ROWID");
  Exec(db, "CREATE TABLE sorted(key TEXT, ref INTEGER, PRIMARY KEY(key, ref)) WITHOUT ROWID");
  Exec(db, "CREATE TABLE records(id INTEGER PRIMARY KEY, data BLOB)");
  auto insert = [&](const char* sql, const std::vector<std::uint32_t>& order) {
    Exec(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (std::uint32_t i : order) {
      // SQLITE_STATIC tells SQLite not to copy the text. The strings in w.keys live for the whole
      // run.
      sqlite3_bind_text(st, 1, w.keys[i].data(), static_cast<int>(w.keys[i].size()), SQLITE_STATIC);
      sqlite3_bind_int(st, 2, static_cast<int>(i + 1));
      if (sqlite3_step(st) != SQLITE_DONE) Die("sqlite insert");
      // reset readies the statement for the next row, and the next bind calls replace both values.
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Exec(db, "COMMIT");
  };
  t[0] = Time([&] { insert("INSERT INTO random VALUES(?, ?)", w.randomOrder); });
  t[1] = Time([&] { insert("INSERT INTO sorted VALUES(?, ?)", w.sortedOrder); });
  auto walk = [&](const char* sql) {
    std::size_t n = 0;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    std::string key;
    while (sqlite3_step(st) == SQLITE_ROW) {
      key.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                 static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
      // Reading key and ref makes SQLite hand over each row's values, as NextKey does. Refs start
      // at 1, so every row is counted.
      n += static_cast<std::size_t>(sqlite3_column_int(st, 1) != 0);
    }
    sqlite3_finalize(st);
    if (n != w.keys.size()) Die("sqlite walk");
  };
  t[2] = Time([&] { walk("SELECT key, ref FROM random ORDER BY key, ref"); });
  t[3] = Time([&] { walk("SELECT key, ref FROM random ORDER BY key DESC, ref DESC"); });
  t[4] = Time([&] {
    Exec(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "DELETE FROM random WHERE key = ? AND ref = ?", -1, &st, nullptr);
    for (std::uint32_t i : w.deleteOrder) {
      sqlite3_bind_text(st, 1, w.keys[i].data(), static_cast<int>(w.keys[i].size()), SQLITE_STATIC);
      sqlite3_bind_int(st, 2, static_cast<int>(i + 1));
      if (sqlite3_step(st) != SQLITE_DONE) Die("sqlite delete");
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Exec(db, "COMMIT");
  });
  std::vector<std::uint8_t> record(533);
  for (std::size_t i = 4; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>('a' + i % 26);
  t[5] = Time([&] {
    Exec(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    // id is left to SQLite, so each insert gets the next rowid.
    sqlite3_prepare_v2(db, "INSERT INTO records(data) VALUES(?)", -1, &st, nullptr);
    for (std::uint16_t length : w.recordLengths) {
      sqlite3_bind_blob(st, 1, record.data(), length, SQLITE_STATIC);
      if (sqlite3_step(st) != SQLITE_DONE) Die("sqlite store");
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Exec(db, "COMMIT");
  });
  sqlite3_close(db);
}

// Runs one engine in a child process; its timings come back through a pipe.
Timings InChild(void (*run)(const Workload&, const std::string&, double*), const Workload& w,
                const std::string& dir) {
  int fds[2];
  if (pipe(fds) != 0) Die("pipe");
  pid_t child = fork();
  if (child == 0) {
    // Slots 0..6 carry the CPU times from run and slots 7..13 the wall times from g_wall. One
    // fixed-size write lets the parent check for a single full read.
    double t[14] = {};
    run(w, dir, t);
    std::copy(g_wall, g_wall + 7, t + 7);
    if (write(fds[1], t, sizeof t) != static_cast<ssize_t>(sizeof t)) _exit(1);
    _exit(0);
  }
  Timings out;
  double t[14] = {};
  if (read(fds[0], t, sizeof t) != static_cast<ssize_t>(sizeof t)) Die("child");
  std::copy(t, t + 7, out.step);
  std::copy(t + 7, t + 14, out.wall);
  int status = 0;
  struct rusage usage {};
  // ru_maxrss from wait4 is the child's peak resident memory, in KiB on Linux.
  wait4(child, &status, 0, &usage);
  out.peakKb = usage.ru_maxrss;
  for (int i = 0; i < 6; ++i) out.step[6] += out.step[i], out.wall[6] += out.wall[i];
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : "/tmp/vorn_engine_bench";
  std::size_t count = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1000000;
  std::filesystem::create_directories(dir);
  Workload w = MakeWorkload(count);
  // This is measured after MakeWorkload, so it includes the workload. Each forked child inherits
  // that memory, so it also counts in both peaks.
  struct rusage base {};
  getrusage(RUSAGE_SELF, &base);
  Timings engine = InChild(RunEngine, w, dir);
  Timings sqlite = InChild(RunSqlite, w, dir);
  std::printf("%zu keys / records, about 500,000 bytes of cache each\n", count);
  std::printf("%-16s %10s %10s %7s %10s %10s %7s\n", "step", "engine cpu", "sqlite cpu", "ratio",
              "engine wall", "sqlite wall", "ratio");
  for (int i = 0; i < 7; ++i)
    std::printf("%-16s %10.3f %10.3f %7.2f %10.3f %10.3f %7.2f\n", kStepNames[i], engine.step[i],
                sqlite.step[i], engine.step[i] / sqlite.step[i], engine.wall[i], sqlite.wall[i],
                engine.wall[i] / sqlite.wall[i]);
  std::printf("peak memory (KiB, includes the workload of %ld KiB): engine %ld, sqlite %ld\n",
              base.ru_maxrss, engine.peakKb, sqlite.peakKb);
  std::filesystem::remove_all(dir);
  return 0;
}
