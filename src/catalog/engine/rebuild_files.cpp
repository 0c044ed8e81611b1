// Rebuild and reorganise of a fileblock (see rebuild_files.h).
#include "catalog/engine/rebuild_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <new>
#include <utility>

#include "base/text.h"
#include "catalog/engine/engine_state.h"
#include "catalog/engine/file_io.h"
#include "catalog/engine/fileblock.h"
#include "catalog/engine/index_loader.h"
#include "catalog/engine/key_batch.h"
#include "catalog/engine/section_reader.h"

namespace vorn::engine {
namespace {

constexpr std::int64_t kCopyBufferLimit = 63488;
constexpr std::int64_t kCopyBufferStep = 2048;

// ---------------------------------------------------------------------------
// File names.

std::string WithoutBlanks(std::string_view name) {
  std::string plain;
  for (char c : name)
    if (c != ' ') plain += c;
  return plain;
}

// Opens a file for reading only; returns an engine error code.
int OpenForReading(const std::string& path, int& fd) {
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  return fd < 0 ? MapErrno(errno, path) : 0;
}

// ---------------------------------------------------------------------------
// The report file.

// The I/O result number of a failed report write.
int IoResult(int err) {
  switch (err) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return 5;
    case EBADF: return 6;
    default: return 101;  // disk write error
  }
}

// The report: text lines ending in CR LF and raw dumps, opened at the first
// entry. Every method returns 0 or 9500 + the I/O result.
class Report {
 public:
  explicit Report(std::string path) : path_(std::move(path)) {}
  ~Report() { Close(); }
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  int DataNotReadable(RecordBytes section) {
    return Entry({"Data not readable", "Dump follows"}, section);
  }
  int Duplicate(std::string_view key, int index, RecordBytes record) {
    std::string keyLine = "Key " + std::string(key);
    std::string numberLine = "with Number " + std::to_string(index) + " duplicate!";
    return Entry({keyLine, numberLine, "Dump follows"}, record);
  }
  int Close() {
    if (fd_ < 0) return 0;
    int code = 0;
    if (::fsync(fd_) != 0) code = Failed();
    if (::close(fd_) != 0 && !code) code = Failed();
    fd_ = -1;
    return code;
  }

 private:
  static int Failed() { return kIsamReportWriteFailed + IoResult(errno); }

  // Lines, then the dump as one line, then an empty line.
  int Entry(std::initializer_list<std::string_view> lines, RecordBytes dump) {
    std::string text;
    for (std::string_view line : lines) text.append(line).append("\r\n");
    text.append(dump.begin(), dump.end()).append("\r\n\r\n");
    if (fd_ < 0) fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0) return Failed();
    return Append(text);
  }

  int Append(const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
      ssize_t put = ::write(fd_, p, left);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        if (put == 0) errno = ENOSPC;
        return Failed();
      }
      p += put;
      left -= static_cast<std::size_t>(put);
    }
    return 0;
  }

  std::string path_;
  int fd_ = -1;
};

// ---------------------------------------------------------------------------
// One rebuild.

// The keys of one index gathered while reading the records for something
// else (copying them, or entering the index before), so that each index
// costs one pass over the records instead of two.
struct GatheredKeys {
  int index = 0;                     // 0: none gathered
  std::unique_ptr<KeyBatch> batch;   // null when the keys did not fit
  std::vector<bool> keyed;           // by record number: has a key to enter
};

class RebuildRun {
 public:
  RebuildRun(std::string_view name, std::int32_t length, std::span<const IndexDefinition> indexes,
             const RebuildHooks& hooks, const ConvertRecFunction* convert)
      : names_(MakeRebuildFileNames(name)),
        length_(length),
        indexes_(indexes.begin(), indexes.end()),
        hooks_(hooks),
        convert_(convert),
        report_(names_.report) {}

  int Run();
  // Undoes what a failed run left open; the next open will ask again.
  void Abandon();

 private:
  int CheckArguments() const;
  int TakeBackup();
  int CopyToBackup();
  int CreateNew();
  int CopyAndIndex();
  int OldSectionLength(std::int32_t& length);
  int DataPass(std::int32_t oldLength);
  int CopyRecord(const std::vector<std::uint8_t>& record);
  int FinishDataPass();
  int IndexPass(int index, std::int32_t sections);
  void StartGathering(int index, std::size_t sections);
  void Gather(std::int32_t ref, RecordBytes record);
  int GatherPass(std::int32_t sections);
  template <typename Visit>
  int ForEachRecord(std::int32_t sections, Visit visit);
  int IndexPassSorted(int index, std::int32_t sections, const GatheredKeys& keys,
                      const std::vector<std::int32_t>& repeated);
  int LoadKeys(int index, const KeyBatch& batch);
  int IndexPassInRecordOrder(int index, std::int32_t sections);
  int RemoveDuplicate(int index, std::int32_t ref, std::string_view key, RecordBytes record);
  int Finish();
  void MarkNewDataInUse();

  bool Progress(int index, RecordBytes record) const {
    return !hooks_.progress || hooks_.progress(index, read_, written_, record);
  }
  std::string Key(RecordBytes record, int index) const {
    return hooks_.buildKey ? hooks_.buildKey(record, index) : std::string();
  }
  bool WantKey(const std::string& key) const { return !key.empty() || hooks_.addEmptyKeys; }

  RebuildFileNames names_;
  std::int32_t length_;
  std::vector<IndexDefinition> indexes_;
  const RebuildHooks& hooks_;
  const ConvertRecFunction* convert_;
  Report report_;
  bool created_ = false;
  Fileblock* fb_ = nullptr;
  int backupFd_ = -1;
  std::vector<std::uint8_t> readBuffer_;
  std::vector<std::uint8_t> writeBuffer_;
  std::int32_t read_ = 0;
  std::int32_t written_ = 0;
  GatheredKeys next_;  // keys of the next index, gathered by the pass before
};

int RebuildRun::Run() {
  if (int code = CheckArguments()) return code;
  if (int code = TakeBackup()) return code;
  int code = CreateNew();
  if (!code) code = CopyAndIndex();
  if (code) Abandon();
  return code;
}

// Refuses what the new fileblock could not be created with, before
// anything is renamed.
int RebuildRun::CheckArguments() const {
  if (length_ > static_cast<std::int32_t>(kMaxVariableRecord)) return kIsamRecordLengthTooLarge;
  if (length_ < kMinRecordLength) return kIsamRecordLengthTooSmall;
  if (indexes_.size() > static_cast<std::size_t>(kMaxIndexes)) return kIsamTooManyIndexesAtCreate;
  for (const IndexDefinition& def : indexes_)
    if (def.keyLength < 1 || def.keyLength > kMaxKeyLength) return kIsamKeyLengthInvalid;
  // A backup under the data or index file's own name would be deleted
  // with the old files.
  if (names_.backup == names_.data || names_.backup == names_.index) return kIsamBackupRenameFailed;
  return 0;
}

// Makes the old data file the backup, or takes a backup left by an
// interrupted rebuild.
int RebuildRun::TakeBackup() {
  FileIo& io = CurrentFileIo();
  if (io.Exists(names_.backup)) return io.Exists(names_.data) ? kIsamBackupAndDataExist : 0;
  if (::rename(names_.data.c_str(), names_.backup.c_str()) == 0) return 0;
  const int err = errno;
  if (err == EXDEV && names_.separateBackup) return CopyToBackup();
  if (MapErrno(err, names_.data) == kIsamOtherDosError) return kIsamBackupRenameFailed;
  return names_.separateBackup ? CopyToBackup() : kIsamNoDataNoBackup;
}

// Copies the data file to a separate backup (another file system), then
// deletes it. On a failure the data file stays and the copy goes.
int RebuildRun::CopyToBackup() {
  const std::int64_t room =
      std::min(kCopyBufferLimit, FreeHeap() / kCopyBufferStep * kCopyBufferStep);
  if (room < kCopyBufferStep) return kIsamNoMemoryForCopy;
  FileIo& io = CurrentFileIo();
  io.Remove(names_.index);
  int in = -1;
  if (OpenForReading(names_.data, in)) return kIsamNoDataNoBackup;
  int out = -1;
  std::int64_t size = 0;
  int code = FileSize(in, size);
  if (!code) code = io.Create(names_.backup, out);
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(room));
  for (std::int64_t at = 0; !code && at < size; at += room) {
    std::size_t chunk = static_cast<std::size_t>(std::min(room, size - at));
    code = io.Read(in, at, buffer.data(), chunk);
    if (!code) code = io.Write(out, at, buffer.data(), chunk);
  }
  if (!code) code = io.Sync(out);
  if (out >= 0 && io.Close(out) && !code) code = kIsamOtherDosError;
  ::close(in);
  if (!code) code = io.Remove(names_.data);
  if (code && out >= 0) io.Remove(names_.backup);
  return code;
}

int RebuildRun::CreateNew() {
  CreateFileblock(names_.fileblock, length_, indexes_);
  if (!IsamOK) return IsamError;
  created_ = true;
  fb_ = OpenFileblock(names_.fileblock);
  return IsamOK ? 0 : IsamError;
}

int RebuildRun::CopyAndIndex() {
  if (int code = OpenForReading(names_.backup, backupFd_)) return code;
  std::int32_t oldLength = length_;
  if (convert_ != nullptr)
    if (int code = OldSectionLength(oldLength)) return code;
  readBuffer_.reserve(static_cast<std::size_t>(length_));
  writeBuffer_.reserve(static_cast<std::size_t>(length_));
  if (int code = DataPass(oldLength)) return code;
  if (int code = FinishDataPass()) return code;
  const std::int32_t sections = HighestRecordNumber(fb_);
  for (int i = 1; i <= static_cast<int>(indexes_.size()); ++i)
    if (int code = IndexPass(i, sections)) return code;
  return Finish();
}

// The section length of the old data file, from its header.
int RebuildRun::OldSectionLength(std::int32_t& length) {
  std::uint8_t bytes[kDataHeaderSize];
  if (int code = CurrentFileIo().Read(backupFd_, 0, bytes, sizeof bytes)) return code;
  length = DecodeDataHeader(bytes).recordLength;
  if (length < kMinRecordLength) return kIsamRecordLengthTooSmall;
  if (length > static_cast<std::int32_t>(kMaxVariableRecord)) return kIsamRecordLengthTooLarge;
  return 0;
}

// Copies every readable active record of the backup into the new data file.
int RebuildRun::DataPass(std::int32_t oldLength) {
  SectionReader reader;
  if (int code = reader.Open(backupFd_, oldLength)) return code;
  if (!indexes_.empty()) StartGathering(1, static_cast<std::size_t>(std::max(reader.count(), 1)));
  // The new data file is only appended to until the pass ends, and a
  // failure abandons it whole: what is added is held back a megabyte at a
  // time, without disk room set aside first.
  fb_->bufferAppends = true;
  fb_->appendsNeedRoom = false;
  read_ = written_ = 0;
  for (std::int32_t n = 1; n < reader.count(); ++n) {
    const std::uint8_t* section = nullptr;
    if (int code = reader.Scan(n, section)) return code;
    if (!IsActiveHead(section)) continue;
    int code = ReadChain(reader, n, section, readBuffer_);
    if (code == kIsamVariableRecordInvalid || code == kIsamReadBeyondEnd) {
      code = report_.DataNotReadable(RecordBytes(section, static_cast<std::size_t>(oldLength)));
      if (code) return code;
      continue;
    }
    if (code) return code;
    ++read_;
    if ((code = CopyRecord(readBuffer_))) return code;
  }
  return 0;
}

// Converts (reorganise) and stores one record, then reports progress with
// the record as stored (or as read, when the conversion left it out).
int RebuildRun::CopyRecord(const std::vector<std::uint8_t>& record) {
  const std::vector<std::uint8_t>* stored = &record;
  if (convert_ != nullptr) {
    writeBuffer_.clear();
    if ((*convert_)(record, writeBuffer_)) {
      // The first 4 bytes of a stored record are 0, or its head would read
      // as deleted and the record would be lost to every later scan.
      std::fill_n(writeBuffer_.begin(), std::min<std::size_t>(4, writeBuffer_.size()), 0);
      stored = &writeBuffer_;
    } else {
      stored = nullptr;
    }
  }
  if (stored != nullptr) {
    const std::int32_t ref = AddVariableRec(fb_, stored->data(), stored->size());
    if (!IsamOK) return IsamError;
    ++written_;
    Gather(ref, *stored);
  }
  return Progress(0, stored != nullptr ? *stored : record) ? 0 : kIsamProgressFailed;
}

// Makes the copied data durable and deletes the backup. The new fileblock
// is marked in use first, so that until every index is built the next open
// reports it as not closed properly.
int RebuildRun::FinishDataPass() {
  FlushFileblock(fb_);
  fb_->bufferAppends = false;
  fb_->appendsNeedRoom = true;
  if (!IsamOK) return IsamError;
  if (int code = MarkModified(*fb_)) return code;
  if (int code = CurrentFileIo().Sync(fb_->dataFd)) return code;
  ::close(backupFd_);
  backupFd_ = -1;
  return CurrentFileIo().Remove(names_.backup);
}

// Reads the active records of sections 1..`sections` of the new data file
// in record order, each into readBuffer_, and hands its number to `visit`,
// which returns an error code, or kStopScan to end the pass early.
constexpr int kStopScan = -1;

template <typename Visit>
int RebuildRun::ForEachRecord(std::int32_t sections, Visit visit) {
  SectionReader reader;
  if (int code = reader.Open(fb_->dataFd, length_)) return code;
  for (std::int32_t j = 1; j <= sections; ++j) {
    const std::uint8_t* section = nullptr;
    if (int code = reader.Scan(j, section)) return code;
    if (!IsActiveHead(section)) continue;
    if (int code = ReadChain(reader, j, section, readBuffer_)) return code;
    if (int code = visit(j)) return code == kStopScan ? 0 : code;
  }
  return 0;
}

// Enters key `index` of every record of the new data file: sorted by key
// when the keys fit in memory, else in record order. Both give the same
// keys, report, deletions and progress calls. The keys come from the pass
// before when it could gather them.
int RebuildRun::IndexPass(int index, std::int32_t sections) {
  if (next_.index != index) {
    StartGathering(index, static_cast<std::size_t>(sections));
    if (int code = GatherPass(sections)) return code;
  }
  GatheredKeys keys = std::exchange(next_, GatheredKeys{});
  if (!keys.batch) return IndexPassInRecordOrder(index, sections);
  keys.batch->Sort();
  std::vector<std::int32_t> repeated;
  if (!indexes_[static_cast<std::size_t>(index - 1)].allowDuplicates) {
    keys.batch->DropRepeatedKeys(repeated);
    std::sort(repeated.begin(), repeated.end());
  }
  if (index < static_cast<int>(indexes_.size()))
    StartGathering(index + 1, static_cast<std::size_t>(sections));
  return IndexPassSorted(index, sections, keys, repeated);
}

// Starts gathering the keys of index `index` from about `sections` records.
void RebuildRun::StartGathering(int index, std::size_t sections) {
  next_ = GatheredKeys{index, std::make_unique<KeyBatch>(), {}};
  next_.keyed.assign(sections + 1, false);
  // Every section could be a record: room for that many keys of the full
  // length, when the batch may take it.
  const auto keyLength = static_cast<std::size_t>(indexes_[static_cast<std::size_t>(index - 1)].keyLength);
  next_.batch->Reserve(sections, sections * (1 + keyLength));
}

// Adds record `ref`'s key to the keys being gathered; once they no longer
// fit, the batch goes and the index will be entered in record order.
void RebuildRun::Gather(std::int32_t ref, RecordBytes record) {
  if (!next_.batch) return;
  const std::string key = Key(record, next_.index);
  if (!WantKey(key)) return;
  if (!next_.batch->Add(key, ref)) {
    next_.batch.reset();
    next_.keyed = {};
    return;
  }
  const auto at = static_cast<std::size_t>(ref);
  if (at >= next_.keyed.size()) next_.keyed.resize(at + 1, false);
  next_.keyed[at] = true;
}

// Reads every record once to gather the keys StartGathering asked for.
int RebuildRun::GatherPass(std::int32_t sections) {
  return ForEachRecord(sections, [this](std::int32_t j) {
    Gather(j, readBuffer_);
    return next_.batch ? 0 : kStopScan;
  });
}

// The sorted pass: the index is built bottom-up from the sorted keys, then
// the records are walked in record order as the record-order pass walks
// them, with the same counters, report entries, deletions (the records in
// `repeated` lose to a lower record number with the same key) and progress
// calls. The records kept hand their next key to Gather.
int RebuildRun::IndexPassSorted(int index, std::int32_t sections, const GatheredKeys& keys,
                                const std::vector<std::int32_t>& repeated) {
  if (int code = LoadKeys(index, *keys.batch)) return code;
  read_ = written_ = 0;
  auto nextRepeated = repeated.begin();
  return ForEachRecord(sections, [&](std::int32_t j) {
    ++read_;
    if (nextRepeated != repeated.end() && *nextRepeated == j) {
      ++nextRepeated;
      return RemoveDuplicate(index, j, Key(readBuffer_, index), readBuffer_);
    }
    if (static_cast<std::size_t>(j) < keys.keyed.size() && keys.keyed[static_cast<std::size_t>(j)])
      ++written_;
    Gather(j, readBuffer_);
    return Progress(index, readBuffer_) ? 0 : kIsamProgressFailed;
  });
}

// Builds index `index`, still empty, from the sorted batch.
int RebuildRun::LoadKeys(int index, const KeyBatch& batch) {
  IndexLoader loader(*fb_, index, static_cast<std::int64_t>(batch.size()));
  KeyReader reader(batch);
  std::string_view key;
  std::int32_t ref = 0;
  while (reader.Next(key, ref))
    if (int code = loader.Add(key, ref)) return code;
  return loader.Finish();
}

// Enters key `index` of every record of the new data file, in record order.
int RebuildRun::IndexPassInRecordOrder(int index, std::int32_t sections) {
  read_ = written_ = 0;
  return ForEachRecord(sections, [&](std::int32_t j) {
    ++read_;
    const std::string key = Key(readBuffer_, index);
    if (WantKey(key)) {
      AddKey(fb_, index, j, key);
      // A record that is left out does not count as processed.
      if (IsamError == kIsamDuplicateKey) return RemoveDuplicate(index, j, key, readBuffer_);
      if (!IsamOK) return IsamError;
      ++written_;
    }
    return Progress(index, readBuffer_) ? 0 : kIsamProgressFailed;
  });
}

// Reports a record whose key duplicates another's in an index without
// duplicates, takes its keys out of the earlier indexes and deletes it.
int RebuildRun::RemoveDuplicate(int index, std::int32_t ref, std::string_view key,
                                RecordBytes record) {
  if (int code = report_.Duplicate(key, index, record)) return code;
  for (int k = 1; k < index; ++k) {
    const std::string entered = Key(record, k);
    if (!WantKey(entered)) continue;
    DeleteKey(fb_, k, ref, entered);
    if (!IsamOK && IsamError != kIsamDeleteKeyNotFound) return IsamError;
  }
  DeleteVariableRec(fb_, ref);
  return IsamOK ? 0 : IsamError;
}

int RebuildRun::Finish() {
  readBuffer_ = {};
  writeBuffer_ = {};
  int code = report_.Close();
  CloseFileblock(fb_);
  if (!IsamOK && !code) code = IsamError;
  return code;
}

void RebuildRun::Abandon() {
  if (backupFd_ >= 0) ::close(backupFd_);
  backupFd_ = -1;
  if (fb_ != nullptr) CloseFileblock(fb_);
  report_.Close();
  if (!created_) return;
  CurrentFileIo().Remove(names_.index);
  MarkNewDataInUse();
}

// Closing cleared the new data file's in-use byte; it is set again so that
// the next open asks for a rebuild even if the index file could not go.
void RebuildRun::MarkNewDataInUse() {
  FileIo& io = CurrentFileIo();
  int fd = -1;
  if (io.Open(names_.data, fd)) return;
  const std::uint8_t one = 1;
  if (io.Write(fd, kInUseOffset, &one, 1) == 0) io.Sync(fd);
  io.Close(fd);
}

void RunRebuild(std::string_view name, std::int32_t recordLength,
                std::span<const IndexDefinition> indexes, const RebuildHooks& hooks,
                const ConvertRecFunction* convert) {
  TerminationGuard guard;
  if (!BeginOperation()) return;
  RebuildRun run(name, recordLength, indexes, hooks, convert);
  int code = 0;
  try {
    code = run.Run();
  } catch (const std::bad_alloc&) {
    run.Abandon();
    code = kIsamNoMemoryForRebuild;
  }
  SetIsamError(code);
}

}  // namespace

RebuildFileNames MakeRebuildFileNames(std::string_view name) {
  const std::string plain = WithoutBlanks(name);
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (parts.size() < 2) {
    std::size_t semi = plain.find(';', from);
    if (semi == std::string::npos) break;
    parts.push_back(plain.substr(from, semi - from));
    from = semi + 1;
  }
  parts.push_back(plain.substr(from));
  RebuildFileNames names;
  names.fileblock = parts.size() >= 2 ? parts[0] + ";" + parts[1] : parts[0];
  FileNames files = MakeFileNames(names.fileblock);
  names.data = files.data;
  names.index = files.index;
  names.separateBackup = parts.size() == 3 && !parts[2].empty();
  names.backup = base::WithExtension(names.separateBackup ? parts[2] : parts[0], "SAV");
  names.report = base::WithExtension(parts[0], "MSG");
  return names;
}

void RebuildFiles(std::string_view name, std::int32_t recordLength,
                  std::span<const IndexDefinition> indexes, const RebuildHooks& hooks) {
  RunRebuild(name, recordLength, indexes, hooks, nullptr);
}

void ReorganiseFiles(std::string_view name, std::int32_t recordLength,
                     std::span<const IndexDefinition> indexes, const RebuildHooks& hooks,
                     const ConvertRecFunction& convert) {
  RunRebuild(name, recordLength, indexes, hooks, &convert);
}

}  // namespace vorn::engine
