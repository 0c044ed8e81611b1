// The free-memory figure of the status screen: the system's available memory.
#pragma once

#include <cstdint>
#include <string_view>

namespace vorn::shell {

// MemAvailable from the text of /proc/meminfo, in bytes; -1 when absent.
int64_t ParseMemAvailable(std::string_view meminfo);
// MemAvailable of the running system in bytes (0 when it cannot be read).
int64_t AvailableMemory();

}  // namespace vorn::shell
