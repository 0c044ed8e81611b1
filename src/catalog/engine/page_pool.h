// The page buffer pool shared by every open fileblock: a fixed set of page
// buffers found by (fileblock, index, page), kept in two lists ordered from
// least to most recently used: pages with children (inner pages) and leaves
// (with the buffers holding no page). A miss reuses the least recently used
// leaf buffer while inner pages fill no more than all but an eighth of the
// pool, else the least recently used inner page. Every key operation passes
// through the inner pages, while a leaf of a large index is rarely asked for
// twice in a row, so inner pages stay cached instead of being pushed out by
// a stream of leaves read once.
// A page handed out is pinned until its PageRef goes away; only unpinned
// buffers are reused. Private to the engine.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "catalog/engine/fileblock.h"
#include "catalog/engine/index_page.h"

namespace vorn::engine {

struct PoolBuffer {
  std::uint8_t bytes[kMaxPageLength];  // the page slot as on disk
  Page page;                           // view of `bytes` for the owning index
  Fileblock* fb = nullptr;  // nullptr: buffer holds no page
  int index = 0;
  std::int32_t pageNo = 0;
  bool dirty = false;
  bool inner = false;  // on the list of inner pages
  int pins = 0;
  PoolBuffer* prev = nullptr;  // list: towards least recently used
  PoolBuffer* next = nullptr;  // towards most recently used
};

class PagePool;

// A pinned page. Move-only.
class PageRef {
 public:
  PageRef() = default;
  PageRef(PagePool* pool, PoolBuffer* buffer) : pool_(pool), buffer_(buffer) {}
  PageRef(PageRef&& other) noexcept;
  PageRef& operator=(PageRef&& other) noexcept;
  PageRef(const PageRef&) = delete;
  PageRef& operator=(const PageRef&) = delete;
  ~PageRef() { Reset(); }

  Page& operator*() const { return buffer_->page; }
  Page* operator->() const { return &buffer_->page; }
  explicit operator bool() const { return buffer_ != nullptr; }
  void MarkDirty() { buffer_->dirty = true; }
  void Reset();

 private:
  PagePool* pool_ = nullptr;
  PoolBuffer* buffer_ = nullptr;
};

class PagePool {
 public:
  explicit PagePool(int buffers);
  PagePool(const PagePool&) = delete;
  PagePool& operator=(const PagePool&) = delete;

  int BufferCount() const { return static_cast<int>(buffers_.size()); }

  // Pins page `pageNo` of index `index`, reading it on a miss (a page number
  // the index has not allocated, or a page read that fails CheckPage, gives
  // 10010). Returns an error code.
  int Fetch(Fileblock& fb, int index, std::int32_t pageNo, PageRef& out);
  // Pins a buffer for a page just allocated: empty, dirty, not read.
  int Create(Fileblock& fb, int index, std::int32_t pageNo, PageRef& out);

  // Writes every dirty page of `fb`. `raw` uses plain system calls and no
  // allocation (for the fatal-signal path).
  int WriteDirty(Fileblock& fb, bool raw = false);
  // Forgets every page of `fb` without writing.
  void Release(Fileblock& fb);
  void DropIndex(Fileblock& fb, int index);
  void DropPage(Fileblock& fb, int index, std::int32_t pageNo);

  void Unpin(PoolBuffer* buffer);

 private:
  struct Key {
    const Fileblock* fb;
    int index;
    std::int32_t pageNo;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      std::size_t h = reinterpret_cast<std::uintptr_t>(k.fb);
      h = h * 1000003u ^ static_cast<std::size_t>(k.index);
      return h * 1000003u ^ static_cast<std::uint32_t>(k.pageNo);
    }
  };

  // Pins `b` as the most recently used buffer of its list (the list chosen
  // by whether its page has children).
  void Hand(PoolBuffer* b, PageRef& out);
  // Makes `b` the buffer of page `pageNo` of index `index`.
  void Own(PoolBuffer* b, Fileblock& fb, int index, std::int32_t pageNo, bool dirty);
  void Unlink(PoolBuffer* b);
  void LinkMostRecent(PoolBuffer* b);
  // Puts a buffer holding no page first in line for reuse.
  void MakeFree(PoolBuffer* b);
  void Forget(PoolBuffer* b);
  int WriteBuffer(PoolBuffer* b, bool raw);
  // An unpinned buffer to reuse, written first when dirty.
  int TakeBuffer(PoolBuffer*& out);
  int TakeFrom(PoolBuffer& list, PoolBuffer*& out);

  std::vector<PoolBuffer> buffers_;
  // List sentinels: .next is the least recently used buffer.
  PoolBuffer leaves_;
  PoolBuffer inner_;
  int innerCount_ = 0;
  int innerLimit_ = 0;
  PoolBuffer* last_ = nullptr;  // the buffer handed out last
  std::unordered_map<Key, PoolBuffer*, KeyHash> map_;
};

}  // namespace vorn::engine
