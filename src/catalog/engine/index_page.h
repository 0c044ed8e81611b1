// A B-tree page kept in its on-disk byte form (layout in engine_format.h):
// the pool reads and writes these bytes as they are, and the B-tree searches
// and edits them in place, so a page costs no unpacking on a pool miss and no
// packing on write-back. Items stored by the engine have their key bytes
// beyond the key's length zeroed; bytes a page brought from disk there are
// kept as they were, like the unused rest of the slot (neither is ever
// interpreted). Private to the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "catalog/engine/engine_format.h"

namespace vorn::engine {

inline constexpr int kMaxPageLength = PageLength(30);

// One key item, unpacked. `len` is at most 30; key bytes from `len` on are
// unspecified.
struct Item {
  std::int32_t ref = 0;
  std::int32_t child = 0;
  std::uint8_t len = 0;
  std::uint8_t key[30];
};

// A view of one page's bytes. Items are numbered from 0 here (item i is the
// page's item i + 1); positions (1-based, 0 = before item 1) appear only in
// ChildAt. Callers keep the count within 0..62.
class Page {
 public:
  Page() = default;
  Page(std::uint8_t* bytes, int keyLength)
      : bytes_(bytes), keyLength_(keyLength), itemSize_(ItemSize(keyLength)) {}

  int KeyLength() const { return keyLength_; }
  int Count() const { return base::LoadU16(bytes_); }
  void SetCount(int count) { base::StoreU16(bytes_, static_cast<std::uint16_t>(count)); }
  std::int32_t LeftChild() const { return base::LoadI32(bytes_ + 2); }
  void SetLeftChild(std::int32_t child) { base::StoreI32(bytes_ + 2, child); }

  std::int32_t Ref(int i) const { return base::LoadI32(At(i)); }
  std::int32_t Child(int i) const { return base::LoadI32(At(i) + 4); }
  void SetChild(int i, std::int32_t child) { base::StoreI32(At(i) + 4, child); }
  int KeyLen(int i) const { return At(i)[8]; }
  const std::uint8_t* Key(int i) const { return At(i) + 9; }
  // The child left of position `pos`: the leftmost child at 0, else the
  // child of item pos - 1.
  std::int32_t ChildAt(int pos) const { return pos == 0 ? LeftChild() : Child(pos - 1); }

  Item Get(int i) const;
  void Put(int i, const Item& item);
  // Inserts `item` before item i (i = Count() appends); needs room.
  void Insert(int i, const Item& item);
  void Remove(int i);
  // Replaces items from..from+n-1 of this page by n encoded items.
  void PutRaw(int from, const std::uint8_t* items, int n);
  // Shifts items from..Count()-1 by `by` places (negative: towards item 0)
  // without changing the count.
  void Shift(int from, int by);

  const std::uint8_t* At(int i) const { return bytes_ + kPageHeaderSize + i * itemSize_; }
  std::uint8_t* At(int i) { return bytes_ + kPageHeaderSize + i * itemSize_; }
  const std::uint8_t* Bytes() const { return bytes_; }
  std::size_t UsedSize() const {
    return static_cast<std::size_t>(kPageHeaderSize + Count() * itemSize_);
  }

 private:
  std::uint8_t* bytes_ = nullptr;
  int keyLength_ = 0;
  int itemSize_ = 0;
};

// Checks page `pageNo` just read, before anything uses it: 1..62 items (a
// page in a tree is never empty), no key longer than keyLength (so that no key
// reaches past its item), and in a page with children every child a page
// number the index has allocated (1..pagesAllocated) other than the page
// itself. A leaf's item children are never followed and not checked.
bool CheckPage(const std::uint8_t* bytes, int keyLength, std::int32_t pageNo,
               std::int32_t pagesAllocated);

// Items in page byte form gathered from several pages (up to two full pages
// and two more), for redistribution and splits.
class ItemRun {
 public:
  explicit ItemRun(int keyLength) : keyLength_(keyLength), itemSize_(ItemSize(keyLength)) {}

  int Count() const { return count_; }
  // Appends items from..from+n-1 of `page`.
  void Append(const Page& page, int from, int n);
  void Append(const Item& item);
  Item Get(int i) const;
  // Makes items from..from+n-1 of the run the items of `page`.
  void Fill(Page& page, int from, int n) const;

 private:
  std::uint8_t bytes_[(2 * 62 + 2) * ItemSize(30)];
  int keyLength_;
  int itemSize_;
  int count_ = 0;
};

}  // namespace vorn::engine
