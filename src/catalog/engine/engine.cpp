// Engine set-up and shut-down: the page buffer pool, file extensions.
#include <algorithm>
#include <new>

#include "catalog/engine/engine_state.h"
#include "catalog/engine/free_heap.h"
#include "catalog/engine/page_pool.h"
#include "catalog/engine/termination_hook.h"

namespace vorn::engine {
namespace {

constexpr int kMinPageBuffers = 8;
// An upper bound so that a small amount to keep free on a large machine does
// not turn into a huge pool (about 40 MB).
constexpr std::int64_t kMaxPageBuffers = 16384;

}  // namespace

void InitEngine(int /*mode: single-user only*/, std::int64_t keepFree) {
  TerminationGuard guard;
  SetIsamError(0);
  EngineState& e = Engine();
  if (e.initialised) return (void)Check(kIsamEngineInitialised);
  std::int64_t room = FreeHeap() - keepFree;
  std::int64_t count = room >= kPageBufferCost ? room / kPageBufferCost : 0;
  count = std::min(count, kMaxPageBuffers);
  if (count < kMinPageBuffers) return (void)Check(kIsamTooFewPageBuffers);
  e.pool = new (std::nothrow) PagePool(static_cast<int>(count));
  if (!e.pool) return (void)Check(kIsamTooFewPageBuffers);
  ChargeHeap(count * kPageBufferCost);
  e.initialised = true;
  InstallTerminationHook();
}

void ExitEngine() {
  TerminationGuard guard;
  if (!BeginOperation()) return;
  EngineState& e = Engine();
  int first = 0;
  while (!e.open.empty()) {
    Fileblock* fb = e.open.back();
    CloseFileblock(fb);
    if (!IsamOK && !first) first = IsamError;
  }
  ChargeHeap(-static_cast<std::int64_t>(e.pool->BufferCount()) * kPageBufferCost);
  delete e.pool;
  e.pool = nullptr;
  e.initialised = false;
  RemoveTerminationHook();
  SetIsamError(first);
}

bool EngineInitialised() { return Engine().initialised; }

int PageBufferCount() { return Engine().pool ? Engine().pool->BufferCount() : 0; }

void SetFileExtensions(std::string_view dataExtension, std::string_view indexExtension) {
  Engine().dataExtension = std::string(dataExtension);
  Engine().indexExtension = std::string(indexExtension);
}

}  // namespace vorn::engine
