// A process killed in the middle of updates leaves files that the next open
// reports as 10010; the rebuild then restores records and keys that agree.
// A fault of the program itself writes nothing back; a request to end it
// closes its files cleanly, records held in memory written first.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "catalog/engine/isam.h"
#include "catalog/engine/rebuild_files.h"
#include "engine/engine_fixture.h"
#include "engine/format_reader.h"

namespace vorn::engine::testing {
namespace {

constexpr std::int32_t kLength = 112;

std::vector<std::uint8_t> CounterRecord(int i) {
  std::string text = "record " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 300), '.');
  std::vector<std::uint8_t> r(4 + text.size(), 0);
  std::copy(text.begin(), text.end(), r.begin() + 4);
  return r;
}

std::string KeyOfRecord(RecordBytes r) {
  std::string text(r.begin() + 4, r.end());
  return text.substr(7, text.find('.') == std::string::npos ? std::string::npos : text.find('.') - 7);
}

// Runs in the child: inserts records with their keys until killed. Each
// record and its key form one guarded update. With `hold` the records added
// are held in memory and written a megabyte at a time.
[[noreturn]] void InsertForever(const std::string& name, int ready, bool hold) {
  ExitEngine();
  InitEngine(0, FreeHeap() - 100000);
  Fileblock* fb = OpenFileblock(name);
  if (!IsamOK) _exit(2);
  HoldAppends(fb, hold);
  std::vector<std::int32_t> heads{0};
  for (int i = 1;; ++i) {
    TerminationGuard guard;
    auto r = CounterRecord(i);
    heads.push_back(AddVariableRec(fb, r.data(), r.size()));
    AddKey(fb, 1, heads.back(), std::to_string(i));
    if (!IsamOK) _exit(3);
    if (i == 1 && write(ready, "x", 1) != 1) _exit(4);
    if (i % 7 == 0) {  // leave deleted sections to reuse
      DeleteKey(fb, 1, heads[static_cast<std::size_t>(i / 2)], std::to_string(i / 2));
      if (IsamOK) DeleteVariableRec(fb, heads[static_cast<std::size_t>(i / 2)]);
    }
  }
}

// Runs in the child: adds one record with its key, which marks the files in
// use, then raises `sig` outside any engine call.
[[noreturn]] void ChangeThenRaise(const std::string& name, int sig) {
  ExitEngine();
  InitEngine(0, FreeHeap() - 100000);
  Fileblock* fb = OpenFileblock(name);
  if (!IsamOK) _exit(2);
  auto r = CounterRecord(1);
  AddKey(fb, 1, AddVariableRec(fb, r.data(), r.size()), "1");
  if (!IsamOK) _exit(3);
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  raise(sig);
  _exit(4);
}

class CrashTest : public EngineTest {
 protected:
  // Starts a child inserting into a fresh fileblock and sends it `sig` after
  // a random delay (0..15 ms) once it has made its first change.
  void RunAndKill(int sig, bool hold) {
    std::vector<IndexDefinition> defs{{10, false}};
    CreateFileblock(Name(), kLength, defs);
    ASSERT_TRUE(IsamOK);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      InsertForever(Name(), fds[1], hold);
    }
    close(fds[1]);
    char byte = 0;
    ASSERT_EQ(read(fds[0], &byte, 1), 1);
    close(fds[0]);
    usleep(static_cast<useconds_t>(rng_() % 15000));
    kill(child, sig);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
  }

  // The records and the keys agree: one key per active record, built from it.
  void ExpectConsistent(Fileblock* fb) {
    ASSERT_NE(fb, nullptr);
    std::int32_t ref = 0;
    std::string key;
    std::int32_t keys = 0;
    ClearKey(fb, 1);
    for (NextKey(fb, 1, ref, key); IsamOK; NextKey(fb, 1, ref, key)) {
      std::vector<std::uint8_t> r(1000);
      r.resize(GetVariableRec(fb, ref, r.data(), r.size()));
      ASSERT_TRUE(IsamOK) << IsamError;
      ASSERT_EQ(KeyOfRecord(r), key);
      ++keys;
    }
    FlushFileblock(fb);
    auto heads = ActiveHeads(ReadFileBytes(DataPath()));
    EXPECT_EQ(static_cast<std::int32_t>(heads.size()), keys);
    EXPECT_EQ(UsedKeys(fb, 1), keys);
  }

  std::mt19937 rng_{7};
};

TEST_F(CrashTest, KilledWriterLeavesFilesMarkedInUseAndRebuildRestoresThem) {
  for (int round = 0; round < 16; ++round) {
    SCOPED_TRACE(round);
    RunAndKill(SIGKILL, round % 2 == 1);
    if (HasFatalFailure()) return;
    EXPECT_EQ(OpenFileblock(Name()), nullptr);
    ASSERT_EQ(IsamError, kIsamFileblockDefective);
    RebuildHooks hooks;
    hooks.buildKey = [](RecordBytes r, int) { return KeyOfRecord(r); };
    std::vector<IndexDefinition> defs{{10, false}};
    RebuildFiles(Name(), kLength, defs, hooks);
    ASSERT_TRUE(IsamOK) << IsamError;
    Fileblock* fb = OpenFileblock(Name());
    ASSERT_TRUE(IsamOK) << IsamError;
    ExpectConsistent(fb);
    CloseFileblock(fb);
  }
}

TEST_F(CrashTest, TerminatedWriterClosesCleanlyOrLeavesFilesInUse) {
  int clean = 0;
  int clean_held = 0;
  for (int round = 0; round < 16; ++round) {
    SCOPED_TRACE(round);
    const bool hold = round % 2 == 1;
    RunAndKill(SIGTERM, hold);
    if (HasFatalFailure()) return;
    Fileblock* fb = OpenFileblock(Name());
    if (!IsamOK) {
      ASSERT_EQ(IsamError, kIsamFileblockDefective);
      continue;
    }
    ++(hold ? clean_held : clean);
    ExpectConsistent(fb);
    CloseFileblock(fb);
  }
  EXPECT_GT(clean, 0);
  EXPECT_GT(clean_held, 0) << "records held in memory are written before the files are closed";
}

TEST_F(CrashTest, FaultWritesNothingWhileARequestToEndClosesTheFiles) {
  const struct {
    int sig;
    bool left_in_use;
  } cases[] = {
      {SIGSEGV, true},  {SIGBUS, true},  {SIGFPE, true},  {SIGILL, true},  {SIGABRT, true},
      {SIGTERM, false}, {SIGINT, false}, {SIGHUP, false}, {SIGQUIT, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(strsignal(c.sig));
    std::filesystem::remove(DataPath());
    std::filesystem::remove(IndexPath());
    std::vector<IndexDefinition> defs{{10, false}};
    CreateFileblock(Name(), kLength, defs);
    ASSERT_TRUE(IsamOK);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) ChangeThenRaise(Name(), c.sig);
    int status = 0;
    waitpid(child, &status, 0);
    // A sanitizer build reports a fault itself and exits with 1.
    const bool ended_by_signal = WIFSIGNALED(status) && WTERMSIG(status) == c.sig;
    const bool sanitizer_report = WIFEXITED(status) && WEXITSTATUS(status) == 1;
    ASSERT_TRUE(ended_by_signal || sanitizer_report) << status;

    EXPECT_EQ(ParseDataHeader(ReadFileBytes(DataPath())).inUse, c.left_in_use ? 1 : 0);
    Fileblock* fb = OpenFileblock(Name());
    if (c.left_in_use) {
      EXPECT_EQ(IsamError, kIsamFileblockDefective);
    } else {
      ASSERT_TRUE(IsamOK) << IsamError;
      EXPECT_EQ(UsedKeys(fb, 1), 1);
      CloseFileblock(fb);
    }
  }
}

}  // namespace
}  // namespace vorn::engine::testing
