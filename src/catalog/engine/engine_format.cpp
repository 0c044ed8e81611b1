#include "catalog/engine/engine_format.h"

#include <cstring>

namespace vorn::engine {

std::int32_t GetInt32(const std::uint8_t* p) {
  std::uint32_t v = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                    static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  return static_cast<std::int32_t>(v);
}

std::uint16_t GetWord(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void PutInt32(std::uint8_t* p, std::int32_t v) {
  std::uint32_t u = static_cast<std::uint32_t>(v);
  p[0] = static_cast<std::uint8_t>(u);
  p[1] = static_cast<std::uint8_t>(u >> 8);
  p[2] = static_cast<std::uint8_t>(u >> 16);
  p[3] = static_cast<std::uint8_t>(u >> 24);
}

void PutWord(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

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

std::size_t EncodePage(const Page& page, int keyLength, std::uint8_t* out) {
  PutWord(out, static_cast<std::uint16_t>(page.count));
  PutInt32(out + 2, page.leftChild);
  std::uint8_t* p = out + kPageHeaderSize;
  for (int i = 0; i < page.count; ++i, p += ItemSize(keyLength)) {
    const Item& item = page.items[i];
    PutInt32(p, item.ref);
    PutInt32(p + 4, item.child);
    p[8] = item.len;
    std::memcpy(p + 9, item.key, item.len);
    std::memset(p + 9 + item.len, 0, keyLength - item.len);
  }
  return static_cast<std::size_t>(p - out);
}

bool DecodePage(const std::uint8_t* in, int keyLength, Page& page) {
  int count = GetWord(in);
  if (count > 62) return false;
  page.count = count;
  page.leftChild = GetInt32(in + 2);
  const std::uint8_t* p = in + kPageHeaderSize;
  for (int i = 0; i < count; ++i, p += ItemSize(keyLength)) {
    Item& item = page.items[i];
    item.ref = GetInt32(p);
    item.child = GetInt32(p + 4);
    item.len = p[8];
    if (item.len > keyLength) return false;
    std::memcpy(item.key, p + 9, item.len);
  }
  return true;
}

}  // namespace vorn::engine
