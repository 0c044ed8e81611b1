// The in-memory engine fileblock: one data file and one index file with their
// descriptors. Private to the engine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/engine/engine_format.h"

namespace vorn::engine {

inline constexpr std::uint32_t kFileblockMark = 0x564F524EU;  // "VORN"

// A path from the root down: at each level a page and an item position
// (0 = before item 1). depth 0 = cleared (before the first / after the last).
struct Cursor {
  struct Level {
    std::int32_t page = 0;
    int pos = 0;
  };
  Level path[kMaxTreeHeight];
  int depth = 0;
  bool valid = true;
};

struct IndexDescriptor {
  KeyHeader header;
  int keyLength = 0;
  std::int32_t slotOffset = 0;  // S(k)
  bool headerChanged = false;
  Cursor cursor;
  bool autoReposition = true;
};

struct Fileblock {
  std::uint32_t mark = kFileblockMark;
  std::string dataName;
  std::string indexName;
  int dataFd = -1;
  int indexFd = -1;
  DataHeader data;             // header of the data file (inUse as on disk)
  bool dataHeaderChanged = false;
  bool lastFromChain = false;  // last record allocated came off the deleted chain
  std::vector<IndexDescriptor> indexes;  // indexes[k - 1] is index k
  std::int32_t rowLength = 0;  // R
  std::int32_t rows = 0;       // rows allocated after row 0
  bool modified = false;
  // Sections written one after the other are held here and written many
  // at a time (see record_file.h). With appendsNeedRoom the disk room for
  // them is set aside first, up to reservedEnd, so that a full disk still
  // refuses the operation that meets it.
  bool bufferAppends = false;
  bool appendsNeedRoom = true;
  std::vector<std::uint8_t> appends;  // sections appendsFrom, appendsFrom + 1, ...
  std::int32_t appendsFrom = 0;
  std::int64_t reservedEnd = 0;

  IndexDescriptor& Index(int k) { return indexes[static_cast<std::size_t>(k - 1)]; }
};

// The data file, index file and companion file names for a fileblock name,
// with the engine's extensions in force.
struct FileNames {
  std::string data;
  std::string index;
  std::string companion;
};
FileNames MakeFileNames(std::string_view name);

// Writes 1 into the data header's in-use byte at the first change after an
// open or a flush. Returns an error code.
int MarkModified(Fileblock& fb);

}  // namespace vorn::engine
