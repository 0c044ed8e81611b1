// The keyed record engine: fileblocks made of a data file (fixed-length
// records, variable-length records built from chains of sections, a LIFO chain
// of deleted records) and an index file (up to 100 B-tree indexes of pages of
// at most 62 keys), with one page buffer pool shared by every open fileblock.
//
// Conventions:
// - Every operation clears IsamOK/IsamError first and leaves them set on
//   return: IsamOK is true exactly when IsamError is 0. Operations return no
//   status of their own; a value they return is meaningful only when IsamOK.
// - Nothing throws across this interface.
// - Record numbers are 32-bit signed (record 0 is the data file's header);
//   keys are byte strings of at most the index's key length (1..30), compared
//   as unsigned bytes, a prefix sorting first. Key arguments longer than 30
//   bytes are cut to 30.
// - The engine is single-threaded and single-user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace vorn::engine {

// ---------------------------------------------------------------------------
// Outcome of the last engine operation (the catalog layer sets them too for
// its own codes 8100..8108).
extern bool IsamOK;
extern int IsamError;

// Sets IsamError to `code` and IsamOK to (code == 0).
void SetIsamError(int code);

// Error codes.
inline constexpr int kIsamPathNotFound = 9900;
inline constexpr int kIsamTooManyOpenFiles = 9901;
inline constexpr int kIsamFileNotFound = 9903;
inline constexpr int kIsamInvalidHandle = 9904;
inline constexpr int kIsamInvalidAccessCode = 9908;
inline constexpr int kIsamTooFewPageBuffers = 10000;
inline constexpr int kIsamFileblockDefective = 10010;  // index unusable or in-use byte set
inline constexpr int kIsamRecordLengthTooSmall = 10020;
inline constexpr int kIsamNoMemoryForDescriptors = 10030;
inline constexpr int kIsamNoMemoryForSectionBuffer = 10040;
inline constexpr int kIsamTooManyIndexesAtCreate = 10050;
inline constexpr int kIsamKeyLengthInvalid = 10055;
inline constexpr int kIsamTooManyIndexesInFile = 10060;
inline constexpr int kIsamReadBeyondEnd = 10070;
inline constexpr int kIsamDiskFull = 10075;
inline constexpr int kIsamCloseNotOpen = 10080;
inline constexpr int kIsamNoMemoryAtCreate = 10090;
inline constexpr int kIsamNoMemoryAtOpen = 10100;
inline constexpr int kIsamCriticalError = 10110;
inline constexpr int kIsamPageLengthInvalid = 10120;
inline constexpr int kIsamOtherPageLayout = 10121;  // "created by a different version"
inline constexpr int kIsamKeyTooLong = 10125;
inline constexpr int kIsamRecordNumberZero = 10130;
inline constexpr int kIsamRecordNumberOutOfRange = 10135;
inline constexpr int kIsamOtherDosError = 10140;
inline constexpr int kIsamErrorWhileClosing = 10160;
inline constexpr int kIsamIndexNumberOutOfRange = 10164;
inline constexpr int kIsamChainCorrupt = 10170;  // deleted-record or free-page chain
inline constexpr int kIsamKeyNotFound = 10200;
inline constexpr int kIsamNoKeyAtOrAfter = 10210;
inline constexpr int kIsamDeleteKeyNotFound = 10220;
inline constexpr int kIsamDuplicateKey = 10230;
inline constexpr int kIsamNoNextKey = 10250;
inline constexpr int kIsamNextAfterChange = 10255;
inline constexpr int kIsamNoPrevKey = 10260;
inline constexpr int kIsamPrevAfterChange = 10265;
inline constexpr int kIsamKeyAndRefNotFound = 10270;
inline constexpr int kIsamKeyAtPositionEmpty = 10280;
inline constexpr int kIsamKeyPositionEmpty = 10285;
inline constexpr int kIsamVariableRecordInvalid = 10415;  // longer than 65520 or chain corrupt
inline constexpr int kIsamPositionArguments = 10420;
inline constexpr int kIsamPositionScaleZero = 10425;
inline constexpr int kIsamInvalidFileblock = 10445;
inline constexpr int kIsamEngineInitialised = 10450;
inline constexpr int kIsamEngineNotInitialised = 10455;

// Error classes for callers that retry once after a transient error.
inline constexpr int kErrorClassNone = 0;
inline constexpr int kErrorClassNotFound = 1;
inline constexpr int kErrorClassTransient = 2;
inline constexpr int kErrorClassLock = 3;  // 10001..10009
inline constexpr int kErrorClassOther = 4;
int ErrorClass(int code);

// Limits of the formats.
inline constexpr int kMaxIndexes = 100;
inline constexpr int kMaxKeyLength = 30;
inline constexpr int kMinRecordLength = 21;
inline constexpr int kPageItems = 62;
inline constexpr std::size_t kMaxVariableRecord = 65520;

// ---------------------------------------------------------------------------
// Engine-wide.

// Page buffer size charged against the free heap (page area + bookkeeping).
inline constexpr std::int64_t kPageBufferCost = 2461;

// The program's own free-heap figure: the system's available memory read once,
// less what has been charged since (the page pool charges its buffers).
std::int64_t FreeHeap();

// mode 0 = single-user (the only mode). Allocates page buffers while the free
// heap stays at or above keepFree + kPageBufferCost. Already initialised:
// 10450; fewer than 8 buffers: 10000. Installs the termination hook.
void InitEngine(int mode, std::int64_t keepFree);
// Closes every open fileblock (the first error is kept), frees the pool.
// Not initialised: 10455.
void ExitEngine();
bool EngineInitialised();
// Number of page buffers in the pool (0 when not initialised).
int PageBufferCount();

// File extensions put on fileblock names ("DAT" and "IX" until set).
void SetFileExtensions(std::string_view dataExtension, std::string_view indexExtension);

// A request to end the program (SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE)
// closes the open fileblocks cleanly; while a TerminationGuard lives it waits
// until the outermost guard ends, so wrap multi-call updates that must not be
// cut in half (a record and its keys). Engine operations guard themselves.
// Guards nest. A fault of the program itself (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT) writes nothing: the fileblocks it changed stay marked in
// use and the next open asks for a rebuild.
class TerminationGuard {
 public:
  TerminationGuard();
  ~TerminationGuard();
  TerminationGuard(const TerminationGuard&) = delete;
  TerminationGuard& operator=(const TerminationGuard&) = delete;
};

// ---------------------------------------------------------------------------
// Fileblocks.

struct Fileblock;  // opaque; valid from a successful open until its close
class KeyBatch;   // key_batch.h

struct IndexDefinition {
  int keyLength = 0;  // 1..30
  bool allowDuplicates = false;
};

// `name`: blanks are removed; "data;index" names the two files separately;
// each file's extension is replaced by the engine's data or index extension.
void CreateFileblock(std::string_view name, std::int32_t recordLength,
                     std::span<const IndexDefinition> indexes);
Fileblock* OpenFileblock(std::string_view name);  // nullptr unless IsamOK
// Writes everything, clears the in-use byte, closes the files and frees the
// fileblock; `fb` becomes nullptr even when the close fails (10160).
void CloseFileblock(Fileblock*& fb);
void FlushFileblock(Fileblock* fb);
// While on, records added at the end of the data file are held in memory and
// written a megabyte at a time (with the disk room set aside at once, so a
// full disk still fails the add that meets it); reads and changes of them
// are served where they are held. A flush, a close or turning it off writes
// them (an error then leaves them held and the files marked in use). Records
// held when the process is killed are lost, so this is for bulk loads whose
// keys are held back too, which a crash leaves to the rebuild anyway.
void HoldAppends(Fileblock* fb, bool on);
void DeleteFileblock(std::string_view name);  // missing files are no error

std::int32_t RecordLength(Fileblock* fb);
int NumberOfIndexes(Fileblock* fb);
IndexDefinition IndexDefinitionOf(Fileblock* fb, int index);  // index 1..n
// Highest record number allocated minus deleted records (counts sections).
std::int32_t UsedRecs(Fileblock* fb);
// Highest record number allocated so far.
std::int32_t HighestRecordNumber(Fileblock* fb);

// ---------------------------------------------------------------------------
// Fixed-length records (RecordLength bytes).

std::int32_t AddRec(Fileblock* fb, const void* record);
void GetRec(Fileblock* fb, std::int32_t number, void* buffer);
void PutRec(Fileblock* fb, std::int32_t number, const void* record);
void DeleteRec(Fileblock* fb, std::int32_t number);

// ---------------------------------------------------------------------------
// Variable-length records (1..65520 bytes; the first 4 bytes are 0).

std::int32_t AddVariableRec(Fileblock* fb, const void* record, std::size_t length);
// Copies at most bufferSize bytes; returns the number of bytes copied.
std::size_t GetVariableRec(Fileblock* fb, std::int32_t number, void* buffer,
                           std::size_t bufferSize);
// Rewrites the record; it keeps its number.
void PutVariableRec(Fileblock* fb, std::int32_t number, const void* record,
                    std::size_t length);
void DeleteVariableRec(Fileblock* fb, std::int32_t number);
std::size_t GetVariableRecLength(Fileblock* fb, std::int32_t number);
// Reads the records `numbers` (ascending) one after the other and hands each
// to `visit`, which returns false to stop. The data file is read many
// sections at a time, so a pass over many records costs far less than a
// GetVariableRec for each. `visit` must not change the data file.
using RecordVisitor = std::function<bool(std::int32_t number, std::span<const std::uint8_t> record)>;
void GetVariableRecs(Fileblock* fb, std::span<const std::int32_t> numbers, const RecordVisitor& visit);

// ---------------------------------------------------------------------------
// Keys. `index` is 1..NumberOfIndexes (else 10164).

void AddKey(Fileblock* fb, int index, std::int32_t ref, std::string_view key);
void DeleteKey(Fileblock* fb, int index, std::int32_t ref, std::string_view key);
void ClearIndex(Fileblock* fb, int index);
// Replaces every key of the index by the batch's pairs (sorted first when
// they are not): the tree is laid out bottom-up and each page written once,
// far cheaper than entering the keys one by one. Equal keys in an index
// without duplicates give 10230 (DropRepeatedKeys avoids them); a failure
// leaves the index incomplete, to be cleared or rebuilt.
void LoadIndex(Fileblock* fb, int index, KeyBatch& batch);
std::int32_t UsedKeys(Fileblock* fb, int index);

// Cursor: ClearKey puts it before the first key. NextKey/PrevKey take the
// item last returned in (ref, key), to reposition after the index changed.
void ClearKey(Fileblock* fb, int index);
void NextKey(Fileblock* fb, int index, std::int32_t& ref, std::string& key);
void PrevKey(Fileblock* fb, int index, std::int32_t& ref, std::string& key);
// Exact search; with duplicates the item with the smallest reference.
void FindKey(Fileblock* fb, int index, std::string_view key, std::int32_t& ref);
// First item at or after `key`; returns its key and reference.
void SearchKey(Fileblock* fb, int index, std::string& key, std::int32_t& ref);
// The item (key, ref); when absent: direction > 0 the next item, < 0 the one
// before, 0 the error 10270. Returns the item found in (key, ref).
void FindKeyAndRef(Fileblock* fb, int index, std::string& key, std::int32_t& ref,
                   int direction);
void SetAutoReposition(Fileblock* fb, int index, bool on);
bool GetAutoReposition(Fileblock* fb, int index);

// Estimates for a scroll indicator.
std::int32_t KeyPosition(Fileblock* fb, int index, std::string_view key, std::int32_t ref,
                         std::int32_t scale);
void KeyAtPosition(Fileblock* fb, int index, std::int32_t position, std::int32_t scale,
                   std::string& key, std::int32_t& ref);

}  // namespace vorn::engine
