/*
 * Implements the byte sources the archive readers use. MemorySource copies from a buffer the
 * caller keeps alive. FileSource reads a regular host file with pread, underneath WindowedSource,
 * which serves ReadAt from a 64 KiB window and refills it whenever a read starts outside it. The
 * windowed path runs ReadAt, then FillWindow, then the subclass's ReadRaw. ReadBlock wraps any
 * source for callers that want a vector sized to what was read.
 */
#include "cataloging/archives/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vorn::archives {

namespace {

constexpr size_t kWindowSize = 64 * 1024;

}  // namespace

size_t MemorySource::ReadAt(uint64_t offset, uint8_t* out, size_t count) {
  // An offset at or past the end gives 0 bytes, and otherwise the count is clipped to what
  // remains.
  if (offset >= size_) return 0;
  size_t n = static_cast<size_t>(std::min<uint64_t>(count, size_ - offset));
  if (n > 0) std::memcpy(out, data_ + offset, n);
  return n;
}

FileSource::FileSource(int fd, uint64_t size)
    : WindowedSource(kWindowSize), fd_(fd), size_(size) {}

// The descriptor belongs to the object from Open onward and is closed here.
FileSource::~FileSource() { ::close(fd_); }

std::unique_ptr<FileSource> FileSource::Open(const std::string& path) {
  // O_NONBLOCK keeps a FIFO given by name from stalling the open; only regular
  // files are accepted afterwards.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  // The size is taken once, at open; ReadAt stops at that size even if the file changes later.
  return std::unique_ptr<FileSource>(new FileSource(fd, static_cast<uint64_t>(st.st_size)));
}

// Loads the window that starts at `offset`; false on a read error.
bool WindowedSource::FillWindow(uint64_t offset) {
  window_.resize(window_size_);
  size_t got = 0;
  if (!ReadRaw(offset, window_.data(), window_size_, &got)) {
    // Emptying the window after a failure makes the next ReadAt refill instead of using stale
    // bytes.
    window_.clear();
    return false;
  }
  // A short read near the end of the file leaves a window smaller than window_size_.
  window_.resize(got);
  window_start_ = offset;
  return true;
}

size_t WindowedSource::ReadAt(uint64_t offset, uint8_t* out, size_t count) {
  size_t done = 0;
  while (done < count) {
    uint64_t at = offset + done;
    if (at >= Size()) break;
    // Only a byte outside the window triggers a refill, and the new window starts at that byte; a
    // read that crosses the window's end refills on the next pass of the loop.
    bool inside = at >= window_start_ && at < window_start_ + window_.size();
    // A failed or empty refill ends the copy, so the caller gets a short count.
    if (!inside && (!FillWindow(at) || window_.empty())) break;
    size_t from = static_cast<size_t>(at - window_start_);
    size_t n = std::min(count - done, window_.size() - from);
    std::memcpy(out + done, window_.data() + from, n);
    done += n;
  }
  return done;
}

bool FileSource::ReadRaw(uint64_t offset, uint8_t* out, size_t count, size_t* got) {
  size_t filled = 0;
  while (filled < count) {
    ssize_t n = ::pread(fd_, out + filled, count - filled, static_cast<off_t>(offset + filled));
    // Interrupted reads are retried, and a zero-byte read is taken as end of file.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  *got = filled;
  return true;
}

size_t ReadBlock(ByteSource& source, uint64_t offset, size_t count, std::vector<uint8_t>& buffer) {
  buffer.resize(count);
  size_t got = count == 0 ? 0 : source.ReadAt(offset, buffer.data(), count);
  buffer.resize(got);
  return got;
}

}  // namespace vorn::archives
