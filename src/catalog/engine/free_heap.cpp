// The program's own free-heap figure: the system's available memory is read
// once; what the program charges afterwards is subtracted. The figure never
// follows the system's, which does not drop for small allocations.
#include <cstdio>
#include <cstring>

#include "catalog/engine/free_heap.h"
#include "catalog/engine/isam.h"

namespace vorn::engine {
namespace {

std::int64_t g_charged = 0;

std::int64_t ReadMemAvailable() {
  constexpr std::int64_t kFallback = 64LL << 20;
  std::FILE* f = std::fopen("/proc/meminfo", "r");
  if (!f) return kFallback;
  char line[256];
  long long kb = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "MemAvailable: %lld kB", &kb) == 1) break;
  std::fclose(f);
  return kb > 0 ? kb * 1024 : kFallback;
}

std::int64_t InitialFreeHeap() {
  static const std::int64_t figure = ReadMemAvailable();
  return figure;
}

}  // namespace

std::int64_t FreeHeap() { return InitialFreeHeap() - g_charged; }

void ChargeHeap(std::int64_t bytes) { g_charged += bytes; }

}  // namespace vorn::engine
