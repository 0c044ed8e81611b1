// The retry rule of the catalog's engine calls: an error of the transient
// class is retried once after a random wait of 1-64 ms; if it persists the
// error becomes 8100. Any other error simply stands.
#pragma once

#include <functional>

namespace vorn::catalog {

// Errors of the fileblock layer.
inline constexpr int kTransientPersisted = 8100;
inline constexpr int kRecordChanged = 8101;
inline constexpr int kRecordDeleted = 8102;
inline constexpr int kIndexUpdateUndone = 8103;
inline constexpr int kNoMemoryForRecord = 8108;

// Waits the given number of milliseconds; replaceable for tests.
using RetryWait = std::function<void(int milliseconds)>;
void SetRetryWait(RetryWait wait);  // an empty function restores the real wait

// Runs `call` (an engine operation that leaves IsamOK/IsamError) under the
// retry rule. Returns IsamOK at the end.
bool RunWithRetry(const std::function<void()>& call);

}  // namespace vorn::catalog
