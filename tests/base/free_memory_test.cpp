/*
 * Checks that ParseMemAvailable turns the kB figure of the MemAvailable line into bytes, gives -1
 * when the line or its number is missing, and caps an overflowing figure at INT64_MAX.
 */
#include "base/free_memory.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vorn::base {
namespace {

TEST(FreeMemory, ReadsMemAvailableInBytes) {
  struct Case {
    const char* text;
    int64_t bytes;
  } cases[] = {
      {"MemTotal:       16000 kB\nMemFree:  10 kB\nMemAvailable:    2048 kB\n", 2048 * 1024},
      {"MemAvailable: 0 kB\n", 0},
      {"MemTotal: 5 kB\n", -1},
      {"MemAvailable:\n", -1},
      {"", -1},
      {"MemAvailable: 99999999999999999999999 kB", INT64_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseMemAvailable(c.text), c.bytes) << c.text;
  EXPECT_GT(AvailableMemory(), 0);
}

}  // namespace
}  // namespace vorn::base
