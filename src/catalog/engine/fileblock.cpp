// Fileblocks as a whole: names, create, open, flush, close, delete.
#include "catalog/engine/fileblock.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/text.h"
#include "catalog/engine/engine_state.h"
#include "catalog/engine/file_io.h"
#include "catalog/engine/index_file.h"
#include "catalog/engine/page_pool.h"
#include "catalog/engine/record_file.h"

namespace vorn::engine {
namespace {

bool IsUsableRecordLength(std::int32_t length) {
  // Accepts lengths from kMinRecordLength up to the largest variable-record length.
  return length >= kMinRecordLength && length <= static_cast<std::int32_t>(kMaxVariableRecord);
}

// Writes a fresh data file: header record zero-filled to L bytes.
int WriteNewDataFile(const std::string& path, std::int32_t length, int indexes) {
  FileIo& io = CurrentFileIo();
  int fd = -1;
  if (int code = io.Create(path, fd)) return code;
  // The header is encoded into the first 21 bytes of a zeroed L-byte record, which keeps bytes
  // 21..L-1 at zero as the format requires.
  std::vector<std::uint8_t> record(static_cast<std::size_t>(length), 0);
  DataHeader h;
  h.recordLength = length;
  h.indexCount = indexes;
  EncodeDataHeader(h, record.data());
  int code = io.Write(fd, 0, record.data(), record.size());
  int closed = io.Close(fd);
  // The descriptor is always closed. A write error is reported ahead of a close error.
  return code ? code : closed;
}

// Writes a fresh index file: row 0 of zeros with each index's key header.
int WriteNewIndexFile(const std::string& path, std::span<const IndexDefinition> indexes) {
  FileIo& io = CurrentFileIo();
  std::size_t row = 0;
  // The row length is the sum of the page lengths. For key lengths 10 and 20 the pages are 1184
  // and 1804 bytes, so the row is 2988 bytes and the second header starts at 1184.
  for (const auto& def : indexes) row += static_cast<std::size_t>(PageLength(def.keyLength));
  std::vector<std::uint8_t> bytes(row, 0);
  std::size_t slot = 0;
  for (const auto& def : indexes) {
    KeyHeader h;
    h.pageLength = PageLength(def.keyLength);
    h.allowDuplicates = def.allowDuplicates;
    EncodeKeyHeader(h, bytes.data() + slot);
    slot += static_cast<std::size_t>(h.pageLength);
  }
  int fd = -1;
  if (int code = io.Create(path, fd)) return code;
  int code = io.Write(fd, 0, bytes.data(), bytes.size());
  int closed = io.Close(fd);
  return code ? code : closed;
}

// Reads and checks the key headers of an open index file.
int ReadKeyHeaders(Fileblock& fb) {
  // The slot offset S(k) builds up as each header is read, so each one is read at the start of its
  // own slot in row 0.
  std::int64_t slot = 0;
  std::int32_t rows = 0;
  for (auto& d : fb.indexes) {
    std::uint8_t bytes[kKeyHeaderSize];
    if (CurrentFileIo().Read(fb.indexFd, slot, bytes, sizeof bytes) != 0)
      return kIsamFileblockDefective;
    d.header = DecodeKeyHeader(bytes);
    std::int32_t p = d.header.pageLength;
    // The key length is recovered from the page length: 1184 gives (1184 - 564) / 62 = 10. A
    // length that is not 564 plus a multiple of 62 is refused.
    if (p < 564 || (p - 564) % 62 != 0) return kIsamPageLengthInvalid;
    d.keyLength = (p - 564) / 62;
    if (d.keyLength < 1 || d.keyLength > kMaxKeyLength) return kIsamOtherPageLayout;
    const KeyHeader& h = d.header;
    if (h.pagesAllocated < 0 || h.root < 0 || h.root > h.pagesAllocated || h.keyCount < 0)
      return kIsamFileblockDefective;
    d.slotOffset = static_cast<std::int32_t>(slot);
    slot += p;
    // Every index shares the same rows, so the file needs as many rows as the index with the most
    // pages.
    rows = std::max(rows, h.pagesAllocated);
  }
  // Refuses the file when the last byte of the last row would lie past the largest 31-bit offset.
  if (slot * (static_cast<std::int64_t>(rows) + 1) - 1 > kMaxFileOffset)
    return kIsamFileblockDefective;
  fb.rowLength = static_cast<std::int32_t>(slot);
  fb.rows = rows;
  return 0;
}

// Opens both files and checks the headers; fills `fb`.
int OpenFiles(Fileblock& fb) {
  FileIo& io = CurrentFileIo();
  if (int code = io.Open(fb.dataName, fb.dataFd)) return code;
  std::uint8_t bytes[kDataHeaderSize];
  if (int code = io.Read(fb.dataFd, 0, bytes, sizeof bytes)) return code;
  fb.data = DecodeDataHeader(bytes);
  const DataHeader& h = fb.data;
  // The header fields are checked before the index vector is sized from indexCount, so a bad count
  // never sizes it.
  if (h.indexCount > kMaxIndexes || h.indexCount < 0) return kIsamTooManyIndexesInFile;
  if (!IsUsableRecordLength(h.recordLength) || h.highest < 0 || h.freeCount < 0 ||
      (static_cast<std::int64_t>(h.highest) + 1) * h.recordLength - 1 > kMaxFileOffset)
    return kIsamFileblockDefective;
  fb.indexes.resize(static_cast<std::size_t>(h.indexCount));
  if (h.indexCount > 0) {
    int code = io.Open(fb.indexName, fb.indexFd);
    // Running out of handles and I/O errors keep their own codes. Any other failure to open the
    // index file marks the fileblock defective.
    if (code == kIsamTooManyOpenFiles || code == kIsamCriticalError) return code;
    if (code) return kIsamFileblockDefective;
    if ((code = ReadKeyHeaders(fb))) return code;
  }
  // The in-use byte is checked only after the headers have been read and checked, so a file that
  // is defective in other ways reports those errors first.
  if (h.inUse != 0) return kIsamFileblockDefective;
  // The data file never shrinks: one shorter than the records its header
  // counts was cut short while closed, and reading it would lose rows
  // without a word.
  std::int64_t size = 0;
  if (int code = io.Size(fb.dataFd, size)) return code;
  // Example: highest 3 and L = 100 need at least 400 bytes, records 0 to 3.
  if (size < (static_cast<std::int64_t>(h.highest) + 1) * h.recordLength) return kIsamReadBeyondEnd;
  return 0;
}

void CloseFiles(Fileblock& fb) {
  if (fb.indexFd >= 0) CurrentFileIo().Close(fb.indexFd);
  if (fb.dataFd >= 0) CurrentFileIo().Close(fb.dataFd);
  // Setting both descriptors to -1 makes a second call close nothing.
  fb.indexFd = fb.dataFd = -1;
}

// Writes pages and key headers, makes them durable, then clears the in-use
// byte and makes that durable: the byte reads 0 only over a complete state.
int WriteBack(Fileblock& fb) {
  FileIo& io = CurrentFileIo();
  // The held sections go out before the dirty pages and the key headers. Any failure from here on
  // returns with the on-disk in-use byte still 1.
  int code = WriteAppends(fb);
  // Room set aside beyond the last record goes back; failing that only wastes it.
  if (!code) ReleaseRoom(fb);
  if (!code) code = Engine().pool->WriteDirty(fb);
  for (int k = 1; k <= static_cast<int>(fb.indexes.size()) && !code; ++k)
    if (fb.Index(k).headerChanged) code = WriteKeyHeader(fb, k);
  if (!code && fb.indexFd >= 0) code = io.Sync(fb.indexFd);
  if (!code) code = io.Sync(fb.dataFd);
  if (code) return code;
  // A copy is encoded with inUse 0, so fb.data keeps 1 until the write and the sync have both
  // succeeded. The whole header goes out with it, including its free-chain and highest fields.
  DataHeader clean = fb.data;
  clean.inUse = 0;
  std::uint8_t bytes[kDataHeaderSize];
  EncodeDataHeader(clean, bytes);
  if ((code = io.Write(fb.dataFd, 0, bytes, sizeof bytes))) return code;
  if ((code = io.Sync(fb.dataFd))) return code;
  fb.data.inUse = 0;
  fb.dataHeaderChanged = false;
  fb.modified = false;
  return 0;
}

void Unregister(Fileblock* fb) {
  auto& open = Engine().open;
  // Removes every entry for `fb`; nothing happens if it is not listed.
  open.erase(std::remove(open.begin(), open.end(), fb), open.end());
}

}  // namespace

// Spaces are dropped, and a ';' splits the name into a data part and an index part. "CUST; CIX"
// gives data part "CUST" and index part "CIX"; the companion name always takes the data part.
FileNames MakeFileNames(std::string_view name) {
  std::string plain;
  for (char c : name)
    if (c != ' ') plain += c;
  std::string dataPart = plain;
  std::string indexPart = plain;
  if (auto semi = plain.find(';'); semi != std::string::npos) {
    dataPart = plain.substr(0, semi);
    indexPart = plain.substr(semi + 1);
  }
  const EngineState& e = Engine();
  return FileNames{base::WithExtension(dataPart, e.dataExtension),
                   base::WithExtension(indexPart, e.indexExtension),
                   base::WithExtension(dataPart, e.companionExtension)};
}

int MarkModified(Fileblock& fb) {
  // Only the first change after an open or a flush writes to disk. The flags are set only after
  // the write succeeds, so a failed write is tried again at the next change.
  if (fb.modified) return 0;
  const std::uint8_t one = 1;
  if (int code = CurrentFileIo().Write(fb.dataFd, kInUseOffset, &one, 1)) return code;
  fb.modified = true;
  fb.data.inUse = 1;
  return 0;
}

void CreateFileblock(std::string_view name, std::int32_t recordLength,
                     std::span<const IndexDefinition> indexes) {
  TerminationGuard guard;
  if (!BeginOperation()) return;
  // Every argument is checked before the old files are deleted.
  if (recordLength < kMinRecordLength) return (void)Check(kIsamRecordLengthTooSmall);
  if (recordLength > static_cast<std::int32_t>(kMaxVariableRecord)) return (void)Check(10412);  // record length above 65520
  if (indexes.size() > static_cast<std::size_t>(kMaxIndexes))
    return (void)Check(kIsamTooManyIndexesAtCreate);
  for (const auto& def : indexes)
    if (def.keyLength < 1 || def.keyLength > kMaxKeyLength)
      return (void)Check(kIsamKeyLengthInvalid);
  FileNames names = MakeFileNames(name);
  FileIo& io = CurrentFileIo();
  // Errors from removing the old files are ignored, since the files often do not exist. The index
  // file goes first and the data file last.
  io.Remove(names.index);
  io.Remove(names.companion);
  io.Remove(names.data);
  int code = WriteNewDataFile(names.data, recordLength, static_cast<int>(indexes.size()));
  // A fileblock with no indexes gets no index file.
  if (!code && !indexes.empty()) code = WriteNewIndexFile(names.index, indexes);
  // After a failure both new files are removed, and the first error code is the one reported.
  if (code) {
    io.Remove(names.index);
    io.Remove(names.data);
    Check(code);
  }
}

Fileblock* OpenFileblock(std::string_view name) {
  TerminationGuard guard;
  if (!BeginOperation()) return nullptr;
  // The unique_ptr frees the fileblock on every early return. CloseFiles then closes whatever
  // OpenFiles had managed to open.
  auto fb = std::make_unique<Fileblock>();
  FileNames names = MakeFileNames(name);
  fb->dataName = names.data;
  fb->indexName = names.index;
  if (int code = OpenFiles(*fb)) {
    CloseFiles(*fb);
    Check(code);
    return nullptr;
  }
  // The companion file belongs to shared mode; a left-over one is removed.
  if (CurrentFileIo().Exists(names.companion)) CurrentFileIo().Remove(names.companion);
  // The fileblock is registered before ownership passes to the caller. CloseFileblock is what
  // deletes it.
  Engine().open.push_back(fb.get());
  return fb.release();
}

void FlushFileblock(Fileblock* fb) {
  TerminationGuard guard;
  // An unmodified fileblock writes nothing, but the status has still been cleared.
  if (!BeginOperation(fb) || !fb->modified) return;
  Check(WriteBack(*fb));
}

void HoldAppends(Fileblock* fb, bool on) {
  TerminationGuard guard;
  if (!BeginOperation(fb)) return;
  if (!on) Check(WriteAppends(*fb));
  fb->bufferAppends = on;
}

void CloseFileblock(Fileblock*& fb) {
  TerminationGuard guard;
  if (!BeginOperation()) return;
  const auto& open = Engine().open;
  // Checks the open list itself, so that an unknown fileblock reports kIsamCloseNotOpen. The
  // pointer is taken by reference so that the caller's copy becomes null.
  if (fb == nullptr || std::find(open.begin(), open.end(), fb) == open.end()) {
    Check(kIsamCloseNotOpen);
    return;
  }
  // When anything fails before the in-use byte is cleared it stays 1, so the
  // next open asks for a rebuild instead of trusting a partial index.
  int code = 0;
  if (fb->modified) {
    code = WriteBack(*fb);
  } else {
    std::uint8_t bytes[kDataHeaderSize];
    EncodeDataHeader(fb->data, bytes);
    code = CurrentFileIo().Write(fb->dataFd, 0, bytes, sizeof bytes);
  }
  // Pool buffers for this fileblock are released before its descriptors close.
  Engine().pool->Release(*fb);
  FileIo& io = CurrentFileIo();
  // Each descriptor is closed even after an earlier failure. A close error is kept only when no
  // earlier error was recorded.
  if (fb->indexFd >= 0 && io.Close(fb->indexFd) && !code) code = kIsamErrorWhileClosing;
  if (io.Close(fb->dataFd) && !code) code = kIsamErrorWhileClosing;
  Unregister(fb);
  // The mark is cleared before the delete.
  fb->mark = 0;
  delete fb;
  fb = nullptr;
  // Any failure, whether in the write-back or the closing, is reported as kIsamErrorWhileClosing.
  if (code) Check(kIsamErrorWhileClosing);
}

void DeleteFileblock(std::string_view name) {
  TerminationGuard guard;
  if (!BeginOperation()) return;
  FileNames names = MakeFileNames(name);
  int first = 0;
  for (const std::string* path : {&names.index, &names.companion, &names.data}) {
    int code = CurrentFileIo().Remove(*path);
    // Every file is attempted. A missing file or folder is not an error; the first other failure
    // is the one reported.
    if (code && code != kIsamFileNotFound && code != kIsamPathNotFound && !first) first = code;
  }
  Check(first);
}

}  // namespace vorn::engine
