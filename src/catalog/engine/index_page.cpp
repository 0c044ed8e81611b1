/*
 * Items are converted between the Item struct and their fixed-size byte form: ref, child, key
 * length, then a key field of keyLength bytes. Page inserts, removes and shifts items directly in
 * a page's bytes, with the count stored in the page's first two bytes. CheckPage validates bytes
 * just read from disk, and ItemRun gathers raw items from several pages so they can be dealt back
 * out into pages.
 */
#include "catalog/engine/index_page.h"

#include "catalog/engine/isam.h"

namespace vorn::engine {
namespace {

// The ref sits at byte 0, the child at 4, the length at 8 and the key at 9; key bytes from len up
// to keyLength are zeroed.
void EncodeItem(const Item& item, int keyLength, std::uint8_t* out) {
  base::StoreI32(out, item.ref);
  base::StoreI32(out + 4, item.child);
  out[8] = item.len;
  std::memcpy(out + 9, item.key, item.len);
  std::memset(out + 9 + item.len, 0, static_cast<std::size_t>(keyLength - item.len));
}

// Copies the whole key field (a fixed size per index, cheaper than the
// key's own length).
Item DecodeItem(const std::uint8_t* in, int keyLength) {
  Item item;
  item.ref = base::LoadI32(in);
  item.child = base::LoadI32(in + 4);
  item.len = in[8];
  std::memcpy(item.key, in + 9, static_cast<std::size_t>(keyLength));
  return item;
}

}  // namespace

Item Page::Get(int i) const { return DecodeItem(At(i), keyLength_); }

void Page::Put(int i, const Item& item) { EncodeItem(item, keyLength_, At(i)); }

void Page::Insert(int i, const Item& item) {
  // Shift reads Count(), so the count may rise only after the items from i have moved up a place.
  Shift(i, 1);
  Put(i, item);
  SetCount(Count() + 1);
}

void Page::Remove(int i) {
  // The items after i move down one place and overwrite item i.
  Shift(i + 1, -1);
  SetCount(Count() - 1);
}

void Page::PutRaw(int from, const std::uint8_t* items, int n) {
  std::memmove(At(from), items, static_cast<std::size_t>(n * itemSize_));
}

void Page::Shift(int from, int by) {
  const int n = Count() - from;
  // memmove, because the source and destination ranges overlap.
  if (n > 0) std::memmove(At(from + by), At(from), static_cast<std::size_t>(n * itemSize_));
}

bool CheckPage(const std::uint8_t* bytes, int keyLength, std::int32_t pageNo,
               std::int32_t pagesAllocated) {
  const int count = base::LoadU16(bytes);
  if (count < 1 || count > kPageItems) return false;
  // A non-zero left child marks a page that has children; a leaf holds 0 there.
  const bool inner = base::LoadI32(bytes + 2) != 0;
  auto childOk = [&](std::int32_t child) {
    // A child pointing at its own page would make a descent loop.
    return child >= 1 && child <= pagesAllocated && child != pageNo;
  };
  if (inner && !childOk(base::LoadI32(bytes + 2))) return false;
  const int size = ItemSize(keyLength);
  const std::uint8_t* item = bytes + kPageHeaderSize;
  for (int i = 0; i < count; ++i, item += size) {
    if (item[8] > keyLength) return false;
    if (inner && !childOk(base::LoadI32(item + 4))) return false;
  }
  return true;
}

void ItemRun::Append(const Page& page, int from, int n) {
  // Raw bytes are copied, so each key keeps whatever trailing bytes its page held.
  std::memcpy(bytes_ + count_ * itemSize_, page.At(from), static_cast<std::size_t>(n * itemSize_));
  count_ += n;
}

void ItemRun::Append(const Item& item) {
  EncodeItem(item, keyLength_, bytes_ + count_ * itemSize_);
  ++count_;
}

Item ItemRun::Get(int i) const { return DecodeItem(bytes_ + i * itemSize_, keyLength_); }

void ItemRun::Fill(Page& page, int from, int n) const {
  // The run's items from..from+n-1 become the page's items 0..n-1, replacing what the page held.
  page.PutRaw(0, bytes_ + from * itemSize_, n);
  page.SetCount(n);
}

}  // namespace vorn::engine
