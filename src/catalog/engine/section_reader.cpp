/*
 * Reads data-file sections straight from the descriptor through the file I/O layer, so sections
 * held in a fileblock's buffer are not seen. Open sizes the file and sets up a window of whole
 * sections of about 64 KiB. Scan refills that window forwards from section n when n lies outside
 * it. Fetch uses the window when it holds n and otherwise reads into a separate one-section
 * buffer, so following a chain leaves the scan window in place. ReadChain joins the used bytes of
 * a head and its continuations, checking each trailer.
 */
#include "catalog/engine/section_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "catalog/engine/engine_format.h"
#include "catalog/engine/file_io.h"
#include "catalog/engine/isam.h"

namespace vorn::engine {
namespace {

constexpr int kMaxContinuations = 2048;
constexpr std::size_t kScanWindowBytes = 64 * 1024;

}  // namespace

int FileSize(int fd, std::int64_t& size) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return MapErrno(errno, "");
  size = st.st_size;
  return 0;
}

int SectionReader::Open(int fd, std::int32_t length) {
  fd_ = fd;
  length_ = length;
  std::int64_t size = 0;
  if (int code = FileSize(fd, size)) return code;
  // A partial section at the end is not counted, and the count is capped so no offset passes
  // kMaxFileOffset; a 1000-byte file with 128-byte sections gives 7.
  std::int64_t limit = (kMaxFileOffset + 1) / length;
  count_ = static_cast<std::int32_t>(std::min(size / length, limit));
  // With 100-byte sections the window holds 655 sections, 65500 bytes.
  window_.resize(std::max<std::size_t>(1, kScanWindowBytes / static_cast<std::size_t>(length)) *
                 static_cast<std::size_t>(length));
  single_.resize(static_cast<std::size_t>(length));
  first_ = held_ = 0;
  return 0;
}

int SectionReader::Scan(std::int32_t n, const std::uint8_t*& section) {
  if (!Held(n)) {
    std::int32_t room = static_cast<std::int32_t>(window_.size() / static_cast<std::size_t>(length_));
    std::int32_t take = std::min(room, count_ - n);
    if (n < 1 || take <= 0) return kIsamReadBeyondEnd;
    // Cleared before the read, so a failed read leaves nothing marked as held.
    held_ = 0;
    if (int code = CurrentFileIo().Read(fd_, Offset(n), window_.data(), Bytes(take))) return code;
    first_ = n;
    held_ = take;
  }
  section = window_.data() + Bytes(n - first_);
  return 0;
}

int SectionReader::Fetch(std::int32_t n, const std::uint8_t*& section) {
  if (Held(n)) return Scan(n, section);
  if (n < 1 || n >= count_) return kIsamReadBeyondEnd;
  if (int code = CurrentFileIo().Read(fd_, Offset(n), single_.data(), single_.size())) return code;
  section = single_.data();
  return 0;
}

int ReadChain(SectionReader& reader, std::int32_t head, const std::uint8_t* section,
              std::vector<std::uint8_t>& record) {
  const int L = reader.length();
  record.clear();
  std::int32_t n = head;
  for (int continuations = 0;; ++continuations) {
    const bool isHead = continuations == 0;
    const std::size_t used = base::LoadU16(section + L - kSectionTrailer);
    const std::int32_t link = base::LoadI32(section + L - 4);
    // A continuation's first byte is its marker, leaving one byte less for data.
    const std::size_t room = static_cast<std::size_t>(L - kSectionTrailer - (isHead ? 0 : 1));
    if (used > room || record.size() + used > kMaxVariableRecord) return kIsamVariableRecordInvalid;
    const std::uint8_t* bytes = section + (isHead ? 0 : 1);
    record.insert(record.end(), bytes, bytes + used);
    // A chain that ends with no bytes at all is invalid.
    if (link == 0) return record.empty() ? kIsamVariableRecordInvalid : 0;
    if (link < 0 || link == n || continuations == kMaxContinuations) return kIsamVariableRecordInvalid;
    if (link >= reader.count()) return kIsamReadBeyondEnd;
    if (int code = reader.Fetch(link, section)) return code;
    if (section[0] != 1) return kIsamVariableRecordInvalid;
    n = link;
  }
}

bool IsActiveHead(const std::uint8_t* section) { return base::LoadI32(section) == 0; }

}  // namespace vorn::engine
