/*
 * Holds the global status pair, sorts error codes into classes, owns the single EngineState and
 * runs the layered entry checks. Each BeginOperation overload first runs the one before it, so the
 * status is cleared once, then initialisation, fileblock and index number are checked in that
 * order. The first check that fails sets its error and returns false.
 */
#include "catalog/engine/engine_state.h"

#include <algorithm>

namespace vorn::engine {

bool IsamOK = true;
int IsamError = 0;

void SetIsamError(int code) {
  IsamError = code;
  // IsamOK is kept in step with IsamError: it is true only when the code is 0.
  IsamOK = code == 0;
}

int ErrorClass(int code) {
  if (code == 0) return kErrorClassNone;
  // These not-found codes are tested before the transient list and the lock range.
  if (code == kIsamFileNotFound || (code >= 10200 && code <= 10299) || code == 10410)
    return kErrorClassNotFound;
  switch (code) {
    case 9900: case 10110: case 10399:
    case 10306: case 10330: case 10332: case 10335: case 10355: case 10397:
      return kErrorClassTransient;
    default: break;
  }
  if (code >= 10001 && code <= 10009) return kErrorClassLock;
  // Every nonzero code that falls into no class above lands here.
  return kErrorClassOther;
}

EngineState& Engine() {
  // Never destroyed: the termination hook may run after static destructors.
  static EngineState* state = new EngineState;
  return *state;
}

bool BeginOperation() {
  SetIsamError(0);
  // Check with a nonzero code sets the error and returns false, so the whole expression is false
  // exactly when the engine is not initialised.
  return Engine().initialised || Check(kIsamEngineNotInitialised);
}

bool BeginOperation(Fileblock* fb) {
  if (!BeginOperation()) return false;
  const auto& open = Engine().open;
  // The pointer must be found in the open list before its mark is read, and the || order makes
  // sure of that. A pointer that is not open is never dereferenced here.
  bool known = fb != nullptr && std::find(open.begin(), open.end(), fb) != open.end() &&
               fb->mark == kFileblockMark;
  return known || Check(kIsamInvalidFileblock);
}

bool BeginOperation(Fileblock* fb, int index) {
  if (!BeginOperation(fb)) return false;
  // Index numbers are 1-based. With 3 indexes, 1..3 pass and 0 or 4 fail.
  return (index >= 1 && index <= static_cast<int>(fb->indexes.size())) ||
         Check(kIsamIndexNumberOutOfRange);
}

}  // namespace vorn::engine
