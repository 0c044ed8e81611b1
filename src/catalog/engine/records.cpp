// Fixed-length record operations.
#include <vector>

#include "catalog/engine/engine_state.h"
#include "catalog/engine/isam.h"
#include "catalog/engine/record_file.h"

namespace vorn::engine {

std::int32_t AddRec(Fileblock* fb, const void* record) {
  TerminationGuard guard;
  // The fileblock is marked modified before any header or chain change is made.
  if (!BeginOperation(fb) || !Check(MarkModified(*fb))) return 0;
  AllocationUndo undo;
  StartUndo(*fb, undo);
  std::int32_t n = 0;
  if (!Check(AllocateRecord(*fb, n, &undo))) return 0;
  // A failed write gives the allocated number back through the undo log, and 0 is returned, which
  // no allocation produces.
  int code = WriteRecordBytes(*fb, n, 0, record, fb->data.recordLength);
  if (code) {
    ApplyUndo(*fb, undo);
    Check(code);
    return 0;
  }
  return n;
}

void GetRec(Fileblock* fb, std::int32_t number, void* buffer) {
  TerminationGuard guard;
  if (!BeginOperation(fb)) return;
  Check(ReadRecordBytes(*fb, number, 0, buffer, fb->data.recordLength));
}

void PutRec(Fileblock* fb, std::int32_t number, const void* record) {
  TerminationGuard guard;
  if (!BeginOperation(fb)) return;
  // Record 0 gets its own error code, separate from the range error.
  if (number == 0) {
    Check(kIsamRecordNumberZero);
    return;
  }
  // A record beyond the highest allocated would be overwritten by the next
  // allocation, so it is refused.
  if (number < 0 || number > fb->data.highest) {
    Check(kIsamRecordNumberOutOfRange);
    return;
  }
  if (!Check(MarkModified(*fb))) return;
  Check(WriteRecordBytes(*fb, number, 0, record, fb->data.recordLength));
}

void DeleteRec(Fileblock* fb, std::int32_t number) {
  TerminationGuard guard;
  if (!BeginOperation(fb)) return;
  // Record 0 and numbers above highest are refused before the fileblock is marked modified.
  if (number < 1 || number > fb->data.highest) {
    Check(kIsamRecordNumberOutOfRange);
    return;
  }
  if (!Check(MarkModified(*fb))) return;
  Check(FreeRecord(*fb, number));
}

std::int32_t UsedRecs(Fileblock* fb) {
  if (!BeginOperation(fb)) return 0;
  // Example: highest 10 with 3 records on the deleted chain gives 7.
  return fb->data.highest - fb->data.freeCount;
}

std::int32_t HighestRecordNumber(Fileblock* fb) {
  if (!BeginOperation(fb)) return 0;
  return fb->data.highest;
}

std::int32_t RecordLength(Fileblock* fb) {
  if (!BeginOperation(fb)) return 0;
  return fb->data.recordLength;
}

int NumberOfIndexes(Fileblock* fb) {
  if (!BeginOperation(fb)) return 0;
  return static_cast<int>(fb->indexes.size());
}

IndexDefinition IndexDefinitionOf(Fileblock* fb, int index) {
  // A failed check returns a default-constructed definition.
  if (!BeginOperation(fb, index)) return {};
  const IndexDescriptor& d = fb->Index(index);
  return IndexDefinition{d.keyLength, d.header.allowDuplicates};
}

}  // namespace vorn::engine
