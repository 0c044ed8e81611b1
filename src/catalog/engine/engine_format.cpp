/*
 * Turns the data-file header and the key header into their fixed little-endian byte layouts and
 * back, one field at a time at set offsets. Encode writes only the header's own bytes (21 or 26),
 * so the rest of a header record or slot must already be zero in the caller's buffer.
 */
#include "catalog/engine/engine_format.h"

namespace vorn::engine {

void EncodeDataHeader(const DataHeader& h, std::uint8_t out[kDataHeaderSize]) {
  base::StoreI32(out + 0, h.firstFree);
  base::StoreI32(out + 4, h.freeCount);
  base::StoreI32(out + 8, h.highest);
  base::StoreI32(out + 12, h.recordLength);
  base::StoreI32(out + 16, h.indexCount);
  // The in-use byte is copied unchanged, so a nonzero value of any size that is read back still
  // shows the file as left in use.
  out[20] = h.inUse;
}

DataHeader DecodeDataHeader(const std::uint8_t in[kDataHeaderSize]) {
  DataHeader h;
  h.firstFree = base::LoadI32(in + 0);
  h.freeCount = base::LoadI32(in + 4);
  h.highest = base::LoadI32(in + 8);
  h.recordLength = base::LoadI32(in + 12);
  h.indexCount = base::LoadI32(in + 16);
  h.inUse = in[20];
  return h;
}

void EncodeKeyHeader(const KeyHeader& h, std::uint8_t out[kKeyHeaderSize]) {
  base::StoreI32(out + 0, h.firstFree);
  base::StoreI32(out + 4, h.freeCount);
  base::StoreI32(out + 8, h.pagesAllocated);
  base::StoreI32(out + 12, h.pageLength);
  base::StoreI32(out + 16, h.root);
  out[20] = h.allowDuplicates ? 1 : 0;
  // Byte 21 is filler: encode always writes 0 and decode never reads it.
  out[21] = 0;
  // The key count sits at offset 22, which is not 4-aligned; StoreI32 writes it byte by byte, so
  // this needs no alignment.
  base::StoreI32(out + 22, h.keyCount);
}

KeyHeader DecodeKeyHeader(const std::uint8_t in[kKeyHeaderSize]) {
  KeyHeader h;
  h.firstFree = base::LoadI32(in + 0);
  h.freeCount = base::LoadI32(in + 4);
  h.pagesAllocated = base::LoadI32(in + 8);
  h.pageLength = base::LoadI32(in + 12);
  h.root = base::LoadI32(in + 16);
  // Any nonzero byte decodes as duplicates allowed.
  h.allowDuplicates = in[20] != 0;
  h.keyCount = base::LoadI32(in + 22);
  return h;
}

}  // namespace vorn::engine
