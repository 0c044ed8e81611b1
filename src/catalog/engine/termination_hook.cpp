#include "catalog/engine/termination_hook.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iterator>

#include "catalog/engine/engine_state.h"
#include "catalog/engine/index_file.h"
#include "catalog/engine/page_pool.h"

namespace vorn::engine {
namespace {

// Non-zero while an engine operation (or a caller's guarded update) runs.
volatile sig_atomic_t g_busy = 0;
// A termination request that arrived while busy, handled when the outermost
// guard ends.
volatile sig_atomic_t g_pending = 0;
pid_t g_owner = 0;
bool g_exitHandlerRegistered = false;
bool g_signalsInstalled = false;

// Requests to end the program, sent by others: the open fileblocks are
// written back and closed. A fault of the program itself (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT) is deliberately not hooked: its memory may be
// corrupt, so nothing is written and the in-use byte stays set, which makes
// the next open offer the rebuild.
const int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE};
struct sigaction g_previous[std::size(kTerminationSignals)];
bool g_hooked[std::size(kTerminationSignals)];

// Writes the sections held back with plain system calls.
int WriteAppendsRaw(Fileblock& fb) {
  const std::uint8_t* p = fb.appends.data();
  std::size_t left = fb.appends.size();
  off_t offset = static_cast<off_t>(fb.appendsFrom) * fb.data.recordLength;
  while (left > 0) {
    ssize_t put = ::pwrite(fb.dataFd, p, left, offset);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return 1;
    p += put;
    offset += put;
    left -= static_cast<std::size_t>(put);
  }
  fb.appends.clear();
  return 0;
}

// Writes one fileblock back with plain system calls and no allocation; the
// in-use byte is cleared only when everything before it was written.
void WriteBackRaw(Fileblock& fb) {
  if (!fb.modified) return;
  int failed = WriteAppendsRaw(fb);
  if (Engine().pool->WriteDirty(fb, true)) failed = 1;
  for (int k = 1; k <= static_cast<int>(fb.indexes.size()); ++k)
    if (fb.Index(k).headerChanged && WriteKeyHeader(fb, k, true)) failed = 1;
  if (fb.indexFd >= 0 && ::fsync(fb.indexFd) != 0) failed = 1;
  if (::fsync(fb.dataFd) != 0) failed = 1;
  if (failed) return;
  DataHeader clean = fb.data;
  clean.inUse = 0;
  std::uint8_t bytes[kDataHeaderSize];
  EncodeDataHeader(clean, bytes);
  if (::pwrite(fb.dataFd, bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return;
  if (::fsync(fb.dataFd) != 0) return;
  fb.data.inUse = 0;
  fb.dataHeaderChanged = false;
  fb.modified = false;
}

bool MayCloseHere() {
  return g_busy == 0 && Engine().initialised && ::getpid() == g_owner;
}

// A request that arrives during an update waits until the update ends.
void OnTerminationSignal(int sig) {
  if (g_busy != 0 && Engine().initialised && ::getpid() == g_owner) {
    g_pending = sig;
    return;
  }
  if (MayCloseHere()) {
    g_busy = g_busy + 1;
    for (Fileblock* fb : Engine().open) WriteBackRaw(*fb);
    g_busy = g_busy - 1;
  }
  for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i)
    if (kTerminationSignals[i] == sig && g_hooked[i]) {
      sigaction(sig, &g_previous[i], nullptr);
      g_hooked[i] = false;
    }
  raise(sig);
}

void OnExit() {
  if (MayCloseHere()) ExitEngine();
}

}  // namespace

TerminationGuard::TerminationGuard() { g_busy = g_busy + 1; }

TerminationGuard::~TerminationGuard() {
  g_busy = g_busy - 1;
  if (g_busy == 0 && g_pending != 0) {
    int sig = g_pending;
    g_pending = 0;
    OnTerminationSignal(sig);
  }
}

void InstallTerminationHook() {
  g_owner = ::getpid();
  if (!g_exitHandlerRegistered) g_exitHandlerRegistered = std::atexit(OnExit) == 0;
  if (g_signalsInstalled) return;
  for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i) {
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    g_hooked[i] = false;
    if (sigaction(kTerminationSignals[i], nullptr, &g_previous[i]) != 0) continue;
    if (g_previous[i].sa_handler == SIG_IGN) continue;  // an ignored signal stays ignored
    g_hooked[i] = sigaction(kTerminationSignals[i], &action, nullptr) == 0;
  }
  g_signalsInstalled = true;
}

void RemoveTerminationHook() {
  if (!g_signalsInstalled) return;
  for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i)
    if (g_hooked[i]) sigaction(kTerminationSignals[i], &g_previous[i], nullptr);
  g_signalsInstalled = false;
}

}  // namespace vorn::engine
