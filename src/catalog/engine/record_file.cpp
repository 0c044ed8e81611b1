/*
 * Maps record numbers to file offsets and sends record reads and writes either to the file I/O
 * layer or to an in-memory buffer of held sections in the fileblock (appends, appendsFrom). Runs
 * of whole records that extend the held sections are buffered up to a megabyte, after disk room is
 * reserved. A write anywhere else first writes the buffer out, so the file takes changes in order.
 * Reads are served from the buffer, or write it out first when they overlap it. Allocation pops
 * the deleted-record chain or grows highest, and StartUndo must run before AllocateRecord when an
 * undo log is passed.
 */
#include "catalog/engine/record_file.h"

#include <algorithm>
#include <cstring>

#include "catalog/engine/file_io.h"
#include "catalog/engine/isam.h"

namespace vorn::engine {

std::int64_t RecordOffset(const Fileblock& fb, std::int32_t n) {
  // Example: record 3 with a 128-byte length starts at byte 384.
  return static_cast<std::int64_t>(n) * fb.data.recordLength;
}

namespace {

constexpr std::size_t kAppendBytes = 1 << 20;

// Held runs are always whole records, so this division is exact.
std::int32_t HeldSections(const Fileblock& fb) {
  return static_cast<std::int32_t>(fb.appends.size() / static_cast<std::size_t>(fb.data.recordLength));
}

// Where bytes [at, at + size) of record n are held; nullptr when they are not.
std::uint8_t* Held(Fileblock& fb, std::int32_t n, int at, int size) {
  // Null unless the whole byte range lies inside one held record; for example, with appendsFrom 10
  // and three records held, record 12 is found two record lengths into the buffer.
  if (fb.appends.empty() || n < fb.appendsFrom || n >= fb.appendsFrom + HeldSections(fb) || at < 0 ||
      at + size > fb.data.recordLength)
    return nullptr;
  return fb.appends.data() + RecordOffset(fb, n - fb.appendsFrom) + at;
}

// Whether file bytes [offset, offset + size) meet those held.
bool Overlaps(const Fileblock& fb, std::int64_t offset, int size) {
  // True when the file range intersects the held span that starts at record appendsFrom.
  const std::int64_t from = RecordOffset(fb, fb.appendsFrom);
  return !fb.appends.empty() && offset < from + static_cast<std::int64_t>(fb.appends.size()) &&
         offset + size > from;
}

// Sets aside disk room for file bytes up to `end`, a megabyte at a time.
int ReserveRoom(Fileblock& fb, std::int64_t from, std::int64_t end) {
  // Reserves at least a megabyte from `from`; a run ending at byte 4096 of an empty reservation
  // reserves bytes 0 up to 1048576 and records that end.
  if (!fb.appendsNeedRoom || end <= fb.reservedEnd) return 0;
  const std::int64_t upto = std::max(end, from + static_cast<std::int64_t>(kAppendBytes));
  if (int code = CurrentFileIo().Reserve(fb.dataFd, from, upto - from)) return code;
  fb.reservedEnd = upto;
  return 0;
}

// Holds the run when it continues those held and its room is set aside.
// False when it is to be written at once.
bool HoldRun(Fileblock& fb, std::int32_t n, const void* data, std::size_t bytes, int& code) {
  code = 0;
  // Runs of a megabyte or more are never held.
  if (!fb.bufferAppends || bytes >= kAppendBytes) return false;
  // A run that is not the next record after those held, or would push the buffer past a megabyte,
  // writes the buffer out first; if that fails, true is returned with the failure in `code`.
  if (!fb.appends.empty() &&
      (n != fb.appendsFrom + HeldSections(fb) || fb.appends.size() + bytes > kAppendBytes))
    if ((code = WriteAppends(fb))) return true;
  const std::int64_t at = RecordOffset(fb, n);
  if (int room = ReserveRoom(fb, at, at + static_cast<std::int64_t>(bytes))) {
    // A file system that cannot set room aside gets every run as it comes.
    if (room != kIsamDiskFull) fb.bufferAppends = false;
    return false;
  }
  // The first run held fixes appendsFrom, and the full megabyte is reserved up front so later
  // inserts do not reallocate.
  if (fb.appends.empty()) {
    fb.appends.reserve(kAppendBytes);
    fb.appendsFrom = n;
  }
  const auto* from = static_cast<const std::uint8_t*>(data);
  fb.appends.insert(fb.appends.end(), from, from + bytes);
  return true;
}

}  // namespace

int ReadRecordBytes(Fileblock& fb, std::int32_t n, int at, void* buffer, int size) {
  if (n < 0) return kIsamReadBeyondEnd;
  if (const std::uint8_t* held = Held(fb, n, at, size)) {
    std::memcpy(buffer, held, static_cast<std::size_t>(size));
    return 0;
  }
  // A range only partly held must see the held bytes, so they are written to the file before it is
  // read.
  if (Overlaps(fb, RecordOffset(fb, n) + at, size))
    if (int code = WriteAppends(fb)) return code;
  return CurrentFileIo().Read(fb.dataFd, RecordOffset(fb, n) + at, buffer,
                              static_cast<std::size_t>(size));
}

int ReadRecordAndBefore(Fileblock& fb, std::int32_t n, std::uint8_t* out, std::int32_t& prior) {
  prior = -1;
  const int L = fb.data.recordLength;
  // Record n - 1 is tried only from record 2 up, and only when neither record touches held bytes,
  // because the file read would miss them.
  if (n >= 2 && !Overlaps(fb, RecordOffset(fb, n - 1), 2 * L)) {
    const int code = CurrentFileIo().Read(fb.dataFd, RecordOffset(fb, n - 1), out, static_cast<std::size_t>(2 * L));
    if (code == 0) prior = n - 1;
    // When the pair read runs past the end, record n alone is read; any other failure is returned.
    if (code != kIsamReadBeyondEnd) return code;
  }
  return ReadRecordBytes(fb, n, 0, out + L, L);
}

int WriteRecordBytes(Fileblock& fb, std::int32_t n, int at, const void* data, int size) {
  if (n < 0) return kIsamRecordNumberOutOfRange;
  if (std::uint8_t* held = Held(fb, n, at, size)) {
    std::memcpy(held, data, static_cast<std::size_t>(size));
    return 0;
  }
  // Held sections are written out even when this write does not touch them, keeping the file's
  // changes in order.
  if (int code = WriteAppends(fb)) return code;
  return CurrentFileIo().Write(fb.dataFd, RecordOffset(fb, n) + at, data,
                               static_cast<std::size_t>(size));
}

int WriteRecordRun(Fileblock& fb, std::int32_t n, const void* data, int count) {
  if (n < 0) return kIsamRecordNumberOutOfRange;
  const auto bytes = static_cast<std::size_t>(count) * static_cast<std::size_t>(fb.data.recordLength);
  int code = 0;
  // True means either held or a failed write-out of earlier held sections, reported in `code`.
  if (HoldRun(fb, n, data, bytes, code)) return code;
  if ((code = WriteAppends(fb))) return code;
  return CurrentFileIo().Write(fb.dataFd, RecordOffset(fb, n), data, bytes);
}

int WriteAppends(Fileblock& fb) {
  if (fb.appends.empty()) return 0;
  const int code =
      CurrentFileIo().Write(fb.dataFd, RecordOffset(fb, fb.appendsFrom), fb.appends.data(), fb.appends.size());
  // On failure the buffer stays, so the next write or flush retries it.
  if (code == 0) fb.appends.clear();
  return code;
}

int ReleaseRoom(Fileblock& fb) {
  if (fb.reservedEnd == 0) return 0;
  const std::int64_t end = fb.reservedEnd;
  // Cleared before the release, so a failed release is not retried.
  fb.reservedEnd = 0;
  return CurrentFileIo().ReleaseReserved(fb.dataFd, end);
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
  // The in-use byte keeps its current value, not the one saved at StartUndo.
  std::uint8_t inUse = fb.data.inUse;
  fb.data = undo.before;
  fb.data.inUse = inUse;
  fb.dataHeaderChanged = undo.headerChanged;
  fb.lastFromChain = undo.lastFromChain;
}

int AllocateRecord(Fileblock& fb, std::int32_t& n, AllocationUndo* undo) {
  DataHeader& h = fb.data;
  if (h.firstFree == -1) {
    // end counts the records, record 0 included, once highest + 1 exists; with highest 9 and
    // length 100 the new record's last byte is 1099.
    std::int64_t end = static_cast<std::int64_t>(h.highest) + 2;
    if (end * h.recordLength - 1 > kMaxFileOffset) return kIsamDiskFull;
    n = ++h.highest;
    fb.lastFromChain = false;
  } else {
    std::int32_t f = h.firstFree;
    // A chain head outside 1..highest, or a head while freeCount is below 1, means the chain is
    // corrupt.
    if (f < 1 || f > h.highest || h.freeCount < 1) return kIsamChainCorrupt;
    std::uint8_t bytes[4];
    int code = ReadRecordBytes(fb, f, 0, bytes, 4);
    if (code) return code == kIsamReadBeyondEnd ? kIsamChainCorrupt : code;
    std::int32_t next = base::LoadI32(bytes);
    // -1 ends the chain; a self-link or an out-of-range link is corrupt.
    if (next == f || (next != -1 && (next < 1 || next > h.highest))) return kIsamChainCorrupt;
    // The taken record's link is saved because the caller will overwrite its first four bytes with
    // data.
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
  // The freed record's first four bytes hold the old chain head, so with firstFree 7, freeing 12
  // makes 12 point to 7 and firstFree 12.
  base::StoreI32(link, fb.data.firstFree);
  int code = WriteRecordBytes(fb, n, 0, link, 4);
  if (code) return code;
  fb.data.firstFree = n;
  ++fb.data.freeCount;
  fb.dataHeaderChanged = true;
  return 0;
}

}  // namespace vorn::engine
