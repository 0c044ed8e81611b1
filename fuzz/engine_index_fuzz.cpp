// Opens arbitrary bytes as an engine index file (the page lengths in its key
// headers set right, so that the pages are reached) and walks, searches and
// changes its trees: every outcome must be a code, never a crash or a hang.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "catalog/engine/file_io.h"
#include "catalog/engine/isam.h"
#include "scratch_folder.h"

using namespace vorn::engine;

namespace {

// Durability is not what is tested here; skipping fsync keeps runs fast.
class NoSyncIo : public FileIo {
 public:
  int Sync(int) override { return 0; }
};

const IndexDefinition kIndexes[] = {{10, true}, {5, false}};

std::string TempName() {
  static std::string name = [] {
    const std::string dir = vorn::fuzzing::ScratchFolder("index_fuzz");
    static NoSyncIo io;
    SetFileIo(&io);
    InitEngine(0, FreeHeap() - 12 * kPageBufferCost);
    return dir + "/FUZZ";
  }();
  return name;
}

void PutInt32At(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
  if (at + 4 > b.size()) return;
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

void Walk(Fileblock* fb, int index) {
  std::int32_t ref = 0;
  std::string key;
  ClearKey(fb, index);
  for (int i = 0; i < 3000; ++i) {
    NextKey(fb, index, ref, key);
    if (!IsamOK) break;
  }
  ClearKey(fb, index);
  for (int i = 0; i < 3000; ++i) {
    PrevKey(fb, index, ref, key);
    if (!IsamOK) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name = TempName();
  CreateFileblock(name, 112, kIndexes);
  if (!IsamOK) return 0;
  std::vector<std::uint8_t> bytes(data, data + size);
  const std::int32_t p1 = 62 * 10 + 564;
  PutInt32At(bytes, 12, p1);
  PutInt32At(bytes, static_cast<std::size_t>(p1) + 12, 62 * 5 + 564);
  std::ofstream(name + ".IX", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  Fileblock* fb = OpenFileblock(name);
  if (!IsamOK) return 0;
  for (int index = 1; index <= 2; ++index) {
    Walk(fb, index);
    std::int32_t ref = 0;
    std::string key = "M";
    FindKey(fb, index, "A", ref);
    SearchKey(fb, index, key, ref);
    KeyPosition(fb, index, "K", 1, 100);
    KeyAtPosition(fb, index, 50, 100, key, ref);
    for (int i = 0; i < 80; ++i) AddKey(fb, index, i, std::to_string(i * 7919 % 1000));
    for (int i = 0; i < 80; i += 2) DeleteKey(fb, index, i, std::to_string(i * 7919 % 1000));
    Walk(fb, index);
  }
  CloseFileblock(fb);
  return 0;
}
