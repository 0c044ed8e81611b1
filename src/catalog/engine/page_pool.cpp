/*
 * Caches index pages in a fixed set of buffers, found through `map_` by fileblock, index and page
 * number, and handed out as `PageRef`s that pin their buffer until reset or moved from. Buffers
 * sit on two recency lists, one for leaf pages and one for inner pages, least recent first; `Hand`
 * moves a buffer to the end of the list its page now belongs to. `TakeBuffer` reuses the first
 * unpinned buffer, writing it first if dirty, and takes from the inner list first only while inner
 * pages exceed `innerLimit_`, so inner pages tend to stay cached. `WriteDirty` flushes one
 * fileblock; `Release`, `DropIndex` and `DropPage` forget buffers without writing them.
 */
#include "catalog/engine/page_pool.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "catalog/engine/file_io.h"
#include "catalog/engine/index_file.h"
#include "catalog/engine/isam.h"

namespace vorn::engine {
namespace {

// pwrite loop for the fatal-signal path: no allocation, no virtual calls.
int RawWrite(int fd, std::int64_t offset, const std::uint8_t* data, std::size_t size) {
  // pwrite may write fewer bytes than asked, so the loop moves on by what was written; EINTR is
  // retried, and an error or a zero-byte write ends as kIsamDiskFull.
  while (size > 0) {
    ssize_t put = ::pwrite(fd, data, size, offset);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return kIsamDiskFull;
    data += put;
    offset += put;
    size -= static_cast<std::size_t>(put);
  }
  return 0;
}

}  // namespace

PageRef::PageRef(PageRef&& other) noexcept : pool_(other.pool_), buffer_(other.buffer_) {
  // The source gives up its buffer so that resetting it later does not unpin the buffer a second
  // time.
  other.buffer_ = nullptr;
}

PageRef& PageRef::operator=(PageRef&& other) noexcept {
  if (this != &other) {
    Reset();
    pool_ = other.pool_;
    buffer_ = other.buffer_;
    other.buffer_ = nullptr;
  }
  return *this;
}

void PageRef::Reset() {
  if (buffer_) pool_->Unpin(buffer_);
  buffer_ = nullptr;
}

PagePool::PagePool(int buffers)
    : buffers_(static_cast<std::size_t>(buffers)), innerLimit_(buffers - std::max(buffers / 16, 1)) {
  leaves_.next = leaves_.prev = &leaves_;
  inner_.next = inner_.prev = &inner_;
  // Every buffer starts empty on the leaf list.
  for (auto& b : buffers_) LinkMostRecent(&b);
  map_.reserve(buffers_.size() * 2);
}

void PagePool::Unlink(PoolBuffer* b) {
  b->prev->next = b->next;
  b->next->prev = b->prev;
}

void PagePool::LinkMostRecent(PoolBuffer* b) {
  PoolBuffer& list = b->inner ? inner_ : leaves_;
  b->prev = list.prev;
  b->next = &list;
  list.prev->next = b;
  list.prev = b;
}

void PagePool::MakeFree(PoolBuffer* b) {
  Unlink(b);
  if (b->inner) --innerCount_;
  b->inner = false;
  // A freed buffer goes to the front of the leaf list, so it is the first one taken.
  b->next = leaves_.next;
  b->prev = &leaves_;
  leaves_.next->prev = b;
  leaves_.next = b;
}

void PagePool::Unpin(PoolBuffer* buffer) {
  // Unpinning an unpinned buffer leaves its count at zero.
  if (buffer->pins > 0) --buffer->pins;
}

void PagePool::Forget(PoolBuffer* b) {
  map_.erase(Key{b->fb, b->index, b->pageNo});
  b->fb = nullptr;
  b->dirty = false;
  MakeFree(b);
}

int PagePool::WriteBuffer(PoolBuffer* b, bool raw) {
  Fileblock& fb = *b->fb;
  std::int64_t offset = PageOffset(fb, b->index, b->pageNo);
  std::size_t used = b->page.UsedSize();
  int code = raw ? RawWrite(fb.indexFd, offset, b->bytes, used)
                 : CurrentFileIo().Write(fb.indexFd, offset, b->bytes, used);
  // The page stays dirty when the write fails, so a later write tries again.
  if (code == 0) b->dirty = false;
  return code;
}

int PagePool::TakeFrom(PoolBuffer& list, PoolBuffer*& out) {
  // The scan starts at the least recent buffer and skips pinned ones; a failed write stops it and
  // leaves that buffer holding its page.
  for (PoolBuffer* b = list.next; b != &list; b = b->next) {
    if (b->pins > 0) continue;
    if (b->fb && b->dirty) {
      int code = WriteBuffer(b, false);
      if (code) return code;
    }
    // Once out of the map, the buffer can no longer be found; it stays linked until `Own` and
    // `Hand`, or `MakeFree`, place it.
    if (b->fb) map_.erase(Key{b->fb, b->index, b->pageNo});
    b->fb = nullptr;
    out = b;
    return 0;
  }
  out = nullptr;
  return 0;
}

int PagePool::TakeBuffer(PoolBuffer*& out) {
  const bool innerFirst = innerCount_ > innerLimit_;
  int code = TakeFrom(innerFirst ? inner_ : leaves_, out);
  if (code == 0 && out == nullptr) code = TakeFrom(innerFirst ? leaves_ : inner_, out);
  if (code == 0 && out == nullptr) code = kIsamTooFewPageBuffers;  // all pinned: not with >= 8
  return code;
}

void PagePool::Hand(PoolBuffer* b, PageRef& out) {
  const bool inner = b->page.LeftChild() != 0;
  // The buffer is relinked when its page changed kind or it is not yet the most recent of its
  // list; `innerCount_` follows the change of kind.
  if (inner != b->inner || b->next != (inner ? &inner_ : &leaves_)) {
    Unlink(b);
    innerCount_ += static_cast<int>(inner) - static_cast<int>(b->inner);
    b->inner = inner;
    LinkMostRecent(b);
  }
  ++b->pins;
  last_ = b;
  out = PageRef(this, b);
}

int PagePool::Fetch(Fileblock& fb, int index, std::int32_t pageNo, PageRef& out) {
  out.Reset();
  PoolBuffer* b = last_;  // the page used last is asked for again often
  if (!b || b->fb != &fb || b->index != index || b->pageNo != pageNo) {
    auto it = map_.find(Key{&fb, index, pageNo});
    b = it == map_.end() ? nullptr : it->second;
  }
  if (b) {
    Hand(b, out);
    return 0;
  }
  const IndexDescriptor& d = fb.Index(index);
  if (!IsPageNumber(d, pageNo)) return kIsamFileblockDefective;
  if (int code = TakeBuffer(b)) return code;
  int code = CurrentFileIo().Read(fb.indexFd, PageOffset(fb, index, pageNo), b->bytes,
                                  static_cast<std::size_t>(d.header.pageLength));
  // A page that fails its check is not entered into the map, and its buffer goes back to the free
  // end.
  if (code == 0 && !CheckPage(b->bytes, d.keyLength, pageNo, d.header.pagesAllocated))
    code = kIsamFileblockDefective;
  if (code) {
    MakeFree(b);
    return code;
  }
  Own(b, fb, index, pageNo, false);
  Hand(b, out);
  return 0;
}

int PagePool::Create(Fileblock& fb, int index, std::int32_t pageNo, PageRef& out) {
  out.Reset();
  // Any buffered copy of the page is dropped first, since `Own` adds to the map without replacing
  // an entry; the new page starts dirty and empty so that it gets written.
  DropPage(fb, index, pageNo);
  PoolBuffer* b = nullptr;
  if (int code = TakeBuffer(b)) return code;
  Own(b, fb, index, pageNo, true);
  b->page.SetCount(0);
  b->page.SetLeftChild(0);
  Hand(b, out);
  return 0;
}

void PagePool::Own(PoolBuffer* b, Fileblock& fb, int index, std::int32_t pageNo, bool dirty) {
  b->fb = &fb;
  b->index = index;
  b->pageNo = pageNo;
  b->dirty = dirty;
  b->page = Page(b->bytes, fb.Index(index).keyLength);
  map_.emplace(Key{&fb, index, pageNo}, b);
}

int PagePool::WriteDirty(Fileblock& fb, bool raw) {
  int first = 0;
  for (auto& b : buffers_) {
    if (b.fb != &fb || !b.dirty) continue;
    int code = WriteBuffer(&b, raw);
    // Writing goes on past a failure; the first error is the one returned.
    if (code && !first) first = code;
  }
  return first;
}

void PagePool::Release(Fileblock& fb) {
  for (auto& b : buffers_)
    if (b.fb == &fb) Forget(&b);
}

void PagePool::DropIndex(Fileblock& fb, int index) {
  for (auto& b : buffers_)
    if (b.fb == &fb && b.index == index) Forget(&b);
}

void PagePool::DropPage(Fileblock& fb, int index, std::int32_t pageNo) {
  auto it = map_.find(Key{&fb, index, pageNo});
  if (it != map_.end()) Forget(it->second);
}

}  // namespace vorn::engine
