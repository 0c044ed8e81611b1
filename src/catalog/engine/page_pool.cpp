#include "catalog/engine/page_pool.h"

#include <unistd.h>

#include <cerrno>

#include "catalog/engine/file_io.h"
#include "catalog/engine/index_file.h"
#include "catalog/engine/isam.h"

namespace vorn::engine {
namespace {

// pwrite loop for the fatal-signal path: no allocation, no virtual calls.
int RawWrite(int fd, std::int64_t offset, const std::uint8_t* data, std::size_t size) {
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
    : buffers_(static_cast<std::size_t>(buffers)), scratch_(PageLength(30)) {
  head_.next = head_.prev = &head_;
  for (auto& b : buffers_) LinkMostRecent(&b);
  map_.reserve(buffers_.size() * 2);
}

void PagePool::Unlink(PoolBuffer* b) {
  b->prev->next = b->next;
  b->next->prev = b->prev;
}

void PagePool::LinkMostRecent(PoolBuffer* b) {
  b->prev = head_.prev;
  b->next = &head_;
  head_.prev->next = b;
  head_.prev = b;
}

void PagePool::LinkLeastRecent(PoolBuffer* b) {
  b->next = head_.next;
  b->prev = &head_;
  head_.next->prev = b;
  head_.next = b;
}

void PagePool::Unpin(PoolBuffer* buffer) {
  if (buffer->pins > 0) --buffer->pins;
}

void PagePool::Forget(PoolBuffer* b) {
  map_.erase(Key{b->fb, b->index, b->pageNo});
  b->fb = nullptr;
  b->dirty = false;
  Unlink(b);
  LinkLeastRecent(b);
}

int PagePool::WriteBuffer(PoolBuffer* b, bool raw) {
  Fileblock& fb = *b->fb;
  int keyLength = fb.Index(b->index).keyLength;
  std::size_t used = EncodePage(b->page, keyLength, scratch_.data());
  std::int64_t offset = PageOffset(fb, b->index, b->pageNo);
  int code = raw ? RawWrite(fb.indexFd, offset, scratch_.data(), used)
                 : CurrentFileIo().Write(fb.indexFd, offset, scratch_.data(), used);
  if (code == 0) b->dirty = false;
  return code;
}

int PagePool::TakeBuffer(PoolBuffer*& out) {
  for (PoolBuffer* b = head_.next; b != &head_; b = b->next) {
    if (b->pins > 0) continue;
    if (b->fb && b->dirty) {
      int code = WriteBuffer(b, false);
      if (code) return code;
    }
    if (b->fb) map_.erase(Key{b->fb, b->index, b->pageNo});
    b->fb = nullptr;
    out = b;
    return 0;
  }
  return kIsamTooFewPageBuffers;  // every buffer pinned: cannot happen with >= 8
}

int PagePool::Fetch(Fileblock& fb, int index, std::int32_t pageNo, PageRef& out) {
  out.Reset();
  auto it = map_.find(Key{&fb, index, pageNo});
  PoolBuffer* b = nullptr;
  if (it != map_.end()) {
    b = it->second;
  } else {
    int code = TakeBuffer(b);
    if (code) return code;
    const IndexDescriptor& d = fb.Index(index);
    code = CurrentFileIo().Read(fb.indexFd, PageOffset(fb, index, pageNo), scratch_.data(),
                                static_cast<std::size_t>(d.header.pageLength));
    if (code == 0 && !DecodePage(scratch_.data(), d.keyLength, b->page))
      code = kIsamFileblockDefective;
    if (code) {
      Unlink(b);
      LinkLeastRecent(b);
      return code;
    }
    b->fb = &fb;
    b->index = index;
    b->pageNo = pageNo;
    b->dirty = false;
    map_.emplace(Key{&fb, index, pageNo}, b);
  }
  Unlink(b);
  LinkMostRecent(b);
  ++b->pins;
  out = PageRef(this, b);
  return 0;
}

int PagePool::Create(Fileblock& fb, int index, std::int32_t pageNo, PageRef& out) {
  out.Reset();
  DropPage(fb, index, pageNo);
  PoolBuffer* b = nullptr;
  int code = TakeBuffer(b);
  if (code) return code;
  b->page.count = 0;
  b->page.leftChild = 0;
  b->fb = &fb;
  b->index = index;
  b->pageNo = pageNo;
  b->dirty = true;
  map_.emplace(Key{&fb, index, pageNo}, b);
  Unlink(b);
  LinkMostRecent(b);
  ++b->pins;
  out = PageRef(this, b);
  return 0;
}

int PagePool::WriteDirty(Fileblock& fb, bool raw) {
  int first = 0;
  for (auto& b : buffers_) {
    if (b.fb != &fb || !b.dirty) continue;
    int code = WriteBuffer(&b, raw);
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
