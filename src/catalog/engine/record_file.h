// Data-file access below the record operations: record offsets, reads and
// writes of whole records, and allocation from the deleted-record chain with
// an undo log. Private to the engine.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "catalog/engine/fileblock.h"

namespace vorn::engine {

std::int64_t RecordOffset(const Fileblock& fb, std::int32_t n);

// Reads/writes `size` bytes at `at` inside record n (n >= 0; else 10070/10135).
// A record whose sections are held (see WriteRecordRun) is read and changed
// where it is held; any other write first writes the held sections, so that
// the file takes every change in the order it was made.
int ReadRecordBytes(Fileblock& fb, std::int32_t n, int at, void* buffer, int size);
int WriteRecordBytes(Fileblock& fb, std::int32_t n, int at, const void* data, int size);
// Reads record n into out[L..2L) and, when one read of the file can give it
// too, record n - 1 into out[0..L) (prior = n - 1; else prior = -1).
int ReadRecordAndBefore(Fileblock& fb, std::int32_t n, std::uint8_t* out, std::int32_t& prior);
// Writes `count` whole records n, n+1, ... from one buffer in one call.
// With fb.bufferAppends on, a run that continues the runs before it is held
// in memory instead and written with them later: a fileblock being filled
// then costs one write per megabyte instead of one per record. Disk room
// for what is held is set aside first (fb.appendsNeedRoom), so a full disk
// fails the run that meets it, with nothing held; where the room cannot be
// set aside the runs are written as they come. Held sections that fail to
// be written stay held, and the failure surfaces at the next write or
// flush, so that the fileblock is never marked clean without them.
int WriteRecordRun(Fileblock& fb, std::int32_t n, const void* data, int count);
// Writes the sections held back (they stay held when that fails).
int WriteAppends(Fileblock& fb);
// Gives back disk room set aside beyond the last record.
int ReleaseRoom(Fileblock& fb);

// What allocations changed, so that a failed operation can give them back.
struct AllocationUndo {
  DataHeader before;
  bool headerChanged = false;
  bool lastFromChain = false;
  std::vector<std::pair<std::int32_t, std::int32_t>> taken;  // (record, its link)
};
void StartUndo(const Fileblock& fb, AllocationUndo& undo);
// Restores the chain links and the header as they were at StartUndo.
void ApplyUndo(Fileblock& fb, const AllocationUndo& undo);

// Allocates a record number (10170 on a corrupt chain, 10075 past 2^31).
int AllocateRecord(Fileblock& fb, std::int32_t& n, AllocationUndo* undo);
// Puts record n on the deleted-record chain.
int FreeRecord(Fileblock& fb, std::int32_t n);

}  // namespace vorn::engine
