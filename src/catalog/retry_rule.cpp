/*
 * Runs an engine call and sorts its result by the error class of IsamError. A transient error gets
 * exactly one retry after a random delay; the delay function can be replaced through SetRetryWait.
 */
#include "catalog/retry_rule.h"

#include <chrono>
#include <random>
#include <thread>

#include "catalog/engine/isam.h"

namespace vorn::catalog {

namespace {

RetryWait& WaitInForce() {
  // Empty until SetRetryWait installs a function; while it is empty, Wait sleeps the real thread.
  static RetryWait wait;
  return wait;
}

void Wait(int milliseconds) {
  if (WaitInForce()) {
    WaitInForce()(milliseconds);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int RandomDelay() {
  // Seeded once per process; the modulo gives values 1 to 64.
  static std::minstd_rand generator(std::random_device{}());
  return 1 + static_cast<int>(generator() % 64);
}

}  // namespace

void SetRetryWait(RetryWait wait) { WaitInForce() = std::move(wait); }

bool RunWithRetry(const std::function<void()>& call) {
  int retries = 0;
  for (;;) {
    call();
    switch (engine::ErrorClass(engine::IsamError)) {
      case engine::kErrorClassNone: return true;
      case engine::kErrorClassNotFound: return false;
      case engine::kErrorClassTransient:
        // The first transient error makes retries 1 and waits. A second one makes it 2, and
        // IsamError is then replaced by 8100.
        if (++retries < 2) {
          Wait(RandomDelay());
          continue;
        }
        engine::SetIsamError(kTransientPersisted);
        return false;
      default: return false;
    }
  }
}

}  // namespace vorn::catalog
