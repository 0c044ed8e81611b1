// Opens arbitrary bytes as an engine data file and walks and changes its
// records: every outcome must be a code, never a crash, hang or overread.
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

std::string TempName() {
  static std::string name = [] {
    const std::string dir = vorn::fuzzing::ScratchFolder("data_fuzz");
    static NoSyncIo io;
    SetFileIo(&io);
    InitEngine(0, FreeHeap() - 40 * kPageBufferCost);
    return dir + "/FUZZ";
  }();
  return name;
}

void WriteFile(const std::string& path, std::vector<std::uint8_t> bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name = TempName();
  std::vector<std::uint8_t> bytes(data, data + size);
  // No index file and a clean in-use byte, so that the records are reached.
  if (bytes.size() >= 21) {
    for (int i = 16; i < 21; ++i) bytes[static_cast<std::size_t>(i)] = 0;
  }
  WriteFile(name + ".DAT", bytes);
  Fileblock* fb = OpenFileblock(name);
  if (!IsamOK) return 0;
  const std::int32_t highest = HighestRecordNumber(fb);
  const std::int32_t L = RecordLength(fb);
  std::vector<std::uint8_t> buffer(70000);
  std::int32_t head = 0;
  for (std::int32_t n = 1; n <= highest && n <= 2000; ++n) {
    GetRec(fb, n, buffer.data());
    GetVariableRecLength(fb, n);
    GetVariableRec(fb, n, buffer.data(), buffer.size());
    if (IsamOK && head == 0) head = n;
  }
  std::vector<std::uint8_t> record(300, 0);
  for (int i = 0; i < 3; ++i) AddVariableRec(fb, record.data(), 40 + 100 * i);
  std::vector<std::uint8_t> fixed(static_cast<std::size_t>(L), 0);
  AddRec(fb, fixed.data());
  if (head != 0) {
    PutVariableRec(fb, head, record.data(), record.size());
    DeleteVariableRec(fb, head);
  }
  DeleteRec(fb, highest);
  CloseFileblock(fb);
  return 0;
}
