#include "catalog/engine/record_file.h"

#include "catalog/engine/file_io.h"
#include "catalog/engine/isam.h"

namespace vorn::engine {

std::int64_t RecordOffset(const Fileblock& fb, std::int32_t n) {
  return static_cast<std::int64_t>(n) * fb.data.recordLength;
}

namespace {

constexpr std::size_t kAppendBytes = 1 << 20;

}  // namespace

int ReadRecordBytes(Fileblock& fb, std::int32_t n, int at, void* buffer, int size) {
  if (n < 0) return kIsamReadBeyondEnd;
  if (int code = WriteAppends(fb)) return code;
  return CurrentFileIo().Read(fb.dataFd, RecordOffset(fb, n) + at, buffer,
                              static_cast<std::size_t>(size));
}

int WriteRecordBytes(Fileblock& fb, std::int32_t n, int at, const void* data, int size) {
  if (n < 0) return kIsamRecordNumberOutOfRange;
  if (int code = WriteAppends(fb)) return code;
  return CurrentFileIo().Write(fb.dataFd, RecordOffset(fb, n) + at, data,
                               static_cast<std::size_t>(size));
}

int WriteRecordRun(Fileblock& fb, std::int32_t n, const void* data, int count) {
  if (n < 0) return kIsamRecordNumberOutOfRange;
  const auto bytes = static_cast<std::size_t>(count) * static_cast<std::size_t>(fb.data.recordLength);
  if (fb.bufferAppends) {
    const auto held = static_cast<std::int32_t>(fb.appends.size() / static_cast<std::size_t>(fb.data.recordLength));
    if (!fb.appends.empty() && n != fb.appendsFrom + held)
      if (int code = WriteAppends(fb)) return code;
    if (fb.appends.empty()) fb.appendsFrom = n;
    const auto* from = static_cast<const std::uint8_t*>(data);
    fb.appends.insert(fb.appends.end(), from, from + bytes);
    return fb.appends.size() >= kAppendBytes ? WriteAppends(fb) : 0;
  }
  return CurrentFileIo().Write(fb.dataFd, RecordOffset(fb, n), data, bytes);
}

int WriteAppends(Fileblock& fb) {
  if (fb.appends.empty()) return 0;
  const int code =
      CurrentFileIo().Write(fb.dataFd, RecordOffset(fb, fb.appendsFrom), fb.appends.data(), fb.appends.size());
  fb.appends.clear();
  return code;
}

void StartUndo(const Fileblock& fb, AllocationUndo& undo) {
  undo.before = fb.data;
  undo.headerChanged = fb.dataHeaderChanged;
  undo.lastFromChain = fb.lastFromChain;
  undo.taken.clear();
}

void ApplyUndo(Fileblock& fb, const AllocationUndo& undo) {
  // Give the chain records their links back, most recent first; these are
  // overwrites inside the file, which a full disk does not refuse.
  for (auto it = undo.taken.rbegin(); it != undo.taken.rend(); ++it) {
    std::uint8_t link[4];
    base::StoreI32(link, it->second);
    WriteRecordBytes(fb, it->first, 0, link, 4);
  }
  std::uint8_t inUse = fb.data.inUse;
  fb.data = undo.before;
  fb.data.inUse = inUse;
  fb.dataHeaderChanged = undo.headerChanged;
  fb.lastFromChain = undo.lastFromChain;
}

int AllocateRecord(Fileblock& fb, std::int32_t& n, AllocationUndo* undo) {
  DataHeader& h = fb.data;
  if (h.firstFree == -1) {
    std::int64_t end = static_cast<std::int64_t>(h.highest) + 2;
    if (end * h.recordLength - 1 > kMaxFileOffset) return kIsamDiskFull;
    n = ++h.highest;
    fb.lastFromChain = false;
  } else {
    std::int32_t f = h.firstFree;
    if (f < 1 || f > h.highest || h.freeCount < 1) return kIsamChainCorrupt;
    std::uint8_t bytes[4];
    int code = ReadRecordBytes(fb, f, 0, bytes, 4);
    if (code) return code == kIsamReadBeyondEnd ? kIsamChainCorrupt : code;
    std::int32_t next = base::LoadI32(bytes);
    if (next == f || (next != -1 && (next < 1 || next > h.highest))) return kIsamChainCorrupt;
    if (undo) undo->taken.emplace_back(f, next);
    h.firstFree = next;
    --h.freeCount;
    n = f;
    fb.lastFromChain = true;
  }
  fb.dataHeaderChanged = true;
  return 0;
}

int FreeRecord(Fileblock& fb, std::int32_t n) {
  std::uint8_t link[4];
  base::StoreI32(link, fb.data.firstFree);
  int code = WriteRecordBytes(fb, n, 0, link, 4);
  if (code) return code;
  fb.data.firstFree = n;
  ++fb.data.freeCount;
  fb.dataHeaderChanged = true;
  return 0;
}

}  // namespace vorn::engine
