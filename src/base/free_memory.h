// The system's free memory: MemAvailable of /proc/meminfo. The status
// screen shows it; the record engine reads it once as the start of its own
// free-heap figure.
#pragma once

#include <cstdint>
#include <string_view>

namespace vorn::base {

// MemAvailable from the text of /proc/meminfo, in bytes; -1 when absent.
int64_t ParseMemAvailable(std::string_view meminfo);
// MemAvailable of the running system in bytes; -1 when it cannot be read.
int64_t AvailableMemory();

}  // namespace vorn::base
