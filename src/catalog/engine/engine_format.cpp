#include "catalog/engine/engine_format.h"

namespace vorn::engine {

void EncodeDataHeader(const DataHeader& h, std::uint8_t out[kDataHeaderSize]) {
  PutInt32(out + 0, h.firstFree);
  PutInt32(out + 4, h.freeCount);
  PutInt32(out + 8, h.highest);
  PutInt32(out + 12, h.recordLength);
  PutInt32(out + 16, h.indexCount);
  out[20] = h.inUse;
}

DataHeader DecodeDataHeader(const std::uint8_t in[kDataHeaderSize]) {
  DataHeader h;
  h.firstFree = GetInt32(in + 0);
  h.freeCount = GetInt32(in + 4);
  h.highest = GetInt32(in + 8);
  h.recordLength = GetInt32(in + 12);
  h.indexCount = GetInt32(in + 16);
  h.inUse = in[20];
  return h;
}

void EncodeKeyHeader(const KeyHeader& h, std::uint8_t out[kKeyHeaderSize]) {
  PutInt32(out + 0, h.firstFree);
  PutInt32(out + 4, h.freeCount);
  PutInt32(out + 8, h.pagesAllocated);
  PutInt32(out + 12, h.pageLength);
  PutInt32(out + 16, h.root);
  out[20] = h.allowDuplicates ? 1 : 0;
  out[21] = 0;
  PutInt32(out + 22, h.keyCount);
}

KeyHeader DecodeKeyHeader(const std::uint8_t in[kKeyHeaderSize]) {
  KeyHeader h;
  h.firstFree = GetInt32(in + 0);
  h.freeCount = GetInt32(in + 4);
  h.pagesAllocated = GetInt32(in + 8);
  h.pageLength = GetInt32(in + 12);
  h.root = GetInt32(in + 16);
  h.allowDuplicates = in[20] != 0;
  h.keyCount = GetInt32(in + 22);
  return h;
}

}  // namespace vorn::engine
