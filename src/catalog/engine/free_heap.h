// Charging memory against the program's free-heap figure (see FreeHeap in
// isam.h). Private to the engine.
#pragma once

#include <cstdint>

namespace vorn::engine {

// Subtracts `bytes` from the figure (negative gives memory back).
void ChargeHeap(std::int64_t bytes);

}  // namespace vorn::engine
