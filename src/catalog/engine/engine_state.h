// Engine-wide state and the entry checks every public operation makes.
// Private to the engine.
#pragma once

#include <string>
#include <vector>

#include "catalog/engine/fileblock.h"
#include "catalog/engine/isam.h"

namespace vorn::engine {

class PagePool;

struct EngineState {
  bool initialised = false;
  std::vector<Fileblock*> open;  // open fileblocks
  PagePool* pool = nullptr;
  std::string dataExtension = "DAT";
  std::string indexExtension = "IX";
  std::string companionExtension = "DIA";
};

EngineState& Engine();

// Clears the status and checks that the engine is initialised (10455).
bool BeginOperation();
// ... and that `fb` is an open fileblock (10445).
bool BeginOperation(Fileblock* fb);
// ... and that `index` is 1..number of indexes (10164).
bool BeginOperation(Fileblock* fb, int index);

// Sets the error (when code != 0) and returns whether code was 0.
inline bool Check(int code) {
  if (code != 0) SetIsamError(code);
  return code == 0;
}

}  // namespace vorn::engine
