// The page buffer pool shared by every open fileblock: a fixed set of page
// buffers, least recently used first, found by (fileblock, index, page).
// A page handed out is pinned until its PageRef goes away; only unpinned
// buffers are reused. Private to the engine.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "catalog/engine/engine_format.h"
#include "catalog/engine/fileblock.h"

namespace vorn::engine {

struct PoolBuffer {
  Page page;
  Fileblock* fb = nullptr;  // nullptr: buffer holds no page
  int index = 0;
  std::int32_t pageNo = 0;
  bool dirty = false;
  int pins = 0;
  PoolBuffer* prev = nullptr;  // LRU list: towards least recently used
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

  // Pins page `pageNo` of index `index`, reading it on a miss (a page that
  // does not decode gives 10010). Returns an error code.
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

  void Unlink(PoolBuffer* b);
  void LinkMostRecent(PoolBuffer* b);
  void LinkLeastRecent(PoolBuffer* b);
  void Forget(PoolBuffer* b);
  int WriteBuffer(PoolBuffer* b, bool raw);
  // An unpinned buffer to reuse, written first when dirty.
  int TakeBuffer(PoolBuffer*& out);

  std::vector<PoolBuffer> buffers_;
  PoolBuffer head_;  // sentinel: head_.next is least recently used
  std::unordered_map<Key, PoolBuffer*, KeyHash> map_;
  std::vector<std::uint8_t> scratch_;
};

}  // namespace vorn::engine
