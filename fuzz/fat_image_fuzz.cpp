// Fuzz target for the FAT image reader: boot sector and MBR, FAT chains,
// directories, file reads, free space and the label writer, on any bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dos/byte_source.h"
#include "dos/dos_errors.h"
#include "dos/fat_label_writer.h"
#include "dos/fat_volume.h"

namespace {

using namespace vorn::dos;

// Walks the directory tree depth-first. One budget is shared by every level, so a damaged tree
// with loops or huge listings stops after 2000 entries in all, and paths stop growing at 8
// components.
void Walk(FatVolume& volume, std::vector<std::string>& dir, int& budget) {
  DirListing listing;
  if (volume.ListDirectory(dir, listing) != kOk) return;
  for (const DirEntry& e : listing.entries) {
    if (--budget < 0) return;
    if (e.attr & kAttrLabel) continue;
    if (e.attr & kAttrDirectory) {
      // Skipping "." and ".." keeps the walk from going back up or into the same directory again.
      if (e.name == "." || e.name == ".." || dir.size() >= 8) continue;
      dir.push_back(e.name);
      Walk(volume, dir, budget);
      dir.pop_back();
      continue;
    }
    std::unique_ptr<FileSource> file;
    if (volume.OpenFile(dir, e.name, file) != kOk) continue;
    uint8_t buffer[4096];
    uint32_t got = 0;
    file->ReadAt(0, buffer, sizeof buffer, got);
    // The second read asks for 100 bytes from ten before the end, so the file reader must clip a
    // read that runs past the file's size: a 50-byte file is read from 40.
    if (file->Size() > 10) file->ReadAt(file->Size() - 10, buffer, 100, got);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  auto volume = std::make_shared<FatVolume>();
  if (volume->Mount(std::make_unique<MemoryByteSource>(bytes)) != kOk) return 0;
  volume->GetFree();
  FatEntry label;
  volume->FindLabel(label);
  std::vector<std::string> dir;
  int budget = 2000;
  Walk(*volume, dir, budget);

  FatVolume writable;
  // The label writer gets its own mount, after the read-only walk has finished. Odd sizes write
  // "FUZZED" and even sizes an empty label, and FindLabel then reads back whatever the writer
  // left.
  if (writable.Mount(std::make_unique<MemoryByteSource>(bytes)) == kOk) {
    WriteFatLabel(writable, size % 2 ? "FUZZED" : "", DosStamp{0x21, 0});
    FatEntry again;
    writable.FindLabel(again);
  }
  return 0;
}
