// The program's own free-heap figure: the system's available memory is read
// once; what the program charges afterwards is subtracted. The figure never
// follows the system's, which does not drop for small allocations.
#include "base/free_memory.h"
#include "catalog/engine/free_heap.h"
#include "catalog/engine/isam.h"

namespace vorn::engine {
namespace {

std::int64_t g_charged = 0;

std::int64_t ReadMemAvailable() {
  constexpr std::int64_t kFallback = 64LL << 20;
  const std::int64_t bytes = base::AvailableMemory();
  return bytes > 0 ? bytes : kFallback;
}

std::int64_t InitialFreeHeap() {
  static const std::int64_t figure = ReadMemAvailable();
  return figure;
}

}  // namespace

std::int64_t FreeHeap() { return InitialFreeHeap() - g_charged; }

void ChargeHeap(std::int64_t bytes) { g_charged += bytes; }

}  // namespace vorn::engine
