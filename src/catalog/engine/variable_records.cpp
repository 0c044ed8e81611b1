// Variable-length records: chains of fixed-length sections (see
// engine_format.h for the section layout).
#include <algorithm>
#include <cstring>
#include <vector>

#include "catalog/engine/engine_state.h"
#include "catalog/engine/isam.h"
#include "catalog/engine/record_file.h"
#include "catalog/engine/section_reader.h"

namespace vorn::engine {
namespace {

int HeadBytes(const Fileblock& fb) { return fb.data.recordLength - kSectionTrailer; }
int ContinuationBytes(const Fileblock& fb) { return fb.data.recordLength - kSectionTrailer - 1; }

// The most continuation sections a record of at most 65520 bytes can need.
std::size_t MaxContinuations(const Fileblock& fb) {
  return kMaxVariableRecord / static_cast<std::size_t>(ContinuationBytes(fb)) + 1;
}

// Checks a link read from section `from`: 0 ends the chain.
int CheckLink(const Fileblock& fb, std::int32_t from, std::int32_t link) {
  if (link < 0 || link == from) return kIsamVariableRecordInvalid;
  if (link > fb.data.highest) return kIsamReadBeyondEnd;
  return 0;
}

// Reads a section's used-length Word and link.
int ReadTrailer(Fileblock& fb, std::int32_t n, int& used, std::int32_t& link) {
  std::uint8_t t[kSectionTrailer];
  int code = ReadRecordBytes(fb, n, HeadBytes(fb), t, kSectionTrailer);
  used = base::LoadU16(t);
  link = base::LoadI32(t + 2);
  return code;
}

// Walks the chain from `head` reading only trailers: every section number
// (head first) and the record length. Corrupt chains give 10415 or 10070.
int WalkChain(Fileblock& fb, std::int32_t head, std::vector<std::int32_t>* sections,
              std::size_t& total) {
  total = 0;
  std::int32_t n = head;
  for (std::size_t count = 0;; ++count) {
    int used = 0;
    std::int32_t link = 0;
    if (int code = ReadTrailer(fb, n, used, link)) return code;
    if (used > (count == 0 ? HeadBytes(fb) : ContinuationBytes(fb)) || count > MaxContinuations(fb))
      return kIsamVariableRecordInvalid;
    total += static_cast<std::size_t>(used);
    if (total > kMaxVariableRecord) return kIsamVariableRecordInvalid;
    if (sections) sections->push_back(n);
    if (link == 0) return 0;
    if (int code = CheckLink(fb, n, link)) return code;
    n = link;
  }
}

// Fills one section image. `piece` is -1 for the head, else the continuation
// piece index in record order.
void BuildSection(const Fileblock& fb, const std::uint8_t* record, std::size_t length, int piece,
                  std::int32_t link, std::uint8_t* out) {
  const int L = fb.data.recordLength;
  std::memset(out, 0, static_cast<std::size_t>(L));
  std::size_t from = 0;
  std::size_t room = static_cast<std::size_t>(HeadBytes(fb));
  std::uint8_t* dest = out;
  if (piece >= 0) {
    from = room + static_cast<std::size_t>(piece) * static_cast<std::size_t>(ContinuationBytes(fb));
    room = static_cast<std::size_t>(ContinuationBytes(fb));
    out[0] = 1;
    dest = out + 1;
  }
  std::size_t used = std::min(room, length - std::min(length, from));
  std::memcpy(dest, record + from, used);
  base::StoreU16(out + L - 6, static_cast<std::uint16_t>(used));
  base::StoreI32(out + L - 4, link);
}

// Allocates and writes the continuation sections of `record` (last piece
// first) and, when `withHead`, the head after them. Sets `head` (when
// withHead) and `firstLink` (the head's link). On failure every allocation
// is given back.
int StoreSections(Fileblock& fb, const std::uint8_t* record, std::size_t length, bool withHead,
                  std::int32_t& head, std::int32_t& firstLink, AllocationUndo& undo) {
  const int L = fb.data.recordLength;
  std::size_t tail = length > static_cast<std::size_t>(HeadBytes(fb)) ? length - HeadBytes(fb) : 0;
  int pieces = static_cast<int>((tail + ContinuationBytes(fb) - 1) / ContinuationBytes(fb));
  int slots = pieces + (withHead ? 1 : 0);
  // Kept from call to call: a bulk load stores one record after another.
  thread_local std::vector<std::uint8_t> images;
  thread_local std::vector<std::int32_t> numbers;
  images.resize(static_cast<std::size_t>(slots) * L);
  numbers.resize(static_cast<std::size_t>(slots));
  StartUndo(fb, undo);
  for (int s = 0; s < slots; ++s) {
    if (int code = AllocateRecord(fb, numbers[s], &undo)) {
      ApplyUndo(fb, undo);
      return code;
    }
    std::int32_t link = s == 0 ? 0 : numbers[s - 1];
    int piece = s < pieces ? pieces - 1 - s : -1;
    BuildSection(fb, record, length, piece, link, images.data() + static_cast<std::size_t>(s) * L);
  }
  // Consecutive numbers are written with one call.
  for (int s = 0; s < slots;) {
    int run = 1;
    while (s + run < slots && numbers[s + run] == numbers[s] + run) ++run;
    int code = WriteRecordRun(fb, numbers[s], images.data() + static_cast<std::size_t>(s) * L, run);
    if (code) {
      ApplyUndo(fb, undo);
      return code;
    }
    s += run;
  }
  firstLink = pieces > 0 ? numbers[pieces - 1] : 0;
  if (withHead) head = numbers[pieces];
  return 0;
}

bool LengthOk(std::size_t length) {
  return (length >= 1 && length <= kMaxVariableRecord) || Check(kIsamVariableRecordInvalid);
}

// A record to change or delete must be an active head: a continuation or a
// deleted record given by mistake would otherwise break another record's
// chain or the deleted-record chain.
bool IsActiveHead(Fileblock& fb, std::int32_t number) {
  if (number < 1 || number > fb.data.highest) return Check(kIsamRecordNumberOutOfRange);
  std::uint8_t link[4];
  if (!Check(ReadRecordBytes(fb, number, 0, link, 4))) return false;
  return base::LoadI32(link) == 0 || Check(kIsamRecordNumberOutOfRange);
}

}  // namespace

std::int32_t AddVariableRec(Fileblock* fb, const void* record, std::size_t length) {
  TerminationGuard guard;
  if (!BeginOperation(fb) || !LengthOk(length) || !Check(MarkModified(*fb))) return 0;
  std::int32_t head = 0;
  std::int32_t firstLink = 0;
  AllocationUndo undo;
  if (!Check(StoreSections(*fb, static_cast<const std::uint8_t*>(record), length, true, head,
                           firstLink, undo)))
    return 0;
  return head;
}

std::size_t GetVariableRec(Fileblock* fb, std::int32_t number, void* buffer,
                           std::size_t bufferSize) {
  TerminationGuard guard;
  if (!BeginOperation(fb)) return 0;
  auto* out = static_cast<std::uint8_t*>(buffer);
  const int L = fb->data.recordLength;
  // The head is read with the section before it, where a record's first
  // continuation usually lies (they are allocated one after the other).
  std::vector<std::uint8_t> pair(static_cast<std::size_t>(2 * L));
  std::uint8_t* const before = pair.data();
  std::uint8_t* const current = pair.data() + L;
  std::int32_t prior = -1;  // the section `before` holds
  std::size_t copied = 0;
  std::size_t total = 0;
  std::int32_t n = number;
  for (std::size_t count = 0;; ++count) {
    const std::uint8_t* section = current;
    if (count == 0) {
      if (!Check(ReadRecordAndBefore(*fb, n, pair.data(), prior))) return 0;
    } else if (n == prior) {
      section = before;
    } else if (!Check(ReadRecordBytes(*fb, n, 0, current, L))) {
      return 0;
    }
    int used = base::LoadU16(section + L - 6);
    std::int32_t link = base::LoadI32(section + L - 4);
    const int room = count == 0 ? HeadBytes(*fb) : ContinuationBytes(*fb);
    total += static_cast<std::size_t>(used);
    if (used > room || count > MaxContinuations(*fb) || total > kMaxVariableRecord) {
      Check(kIsamVariableRecordInvalid);
      return 0;
    }
    std::size_t take = std::min(static_cast<std::size_t>(used), bufferSize - copied);
    std::memcpy(out + copied, section + (count == 0 ? 0 : 1), take);
    copied += take;
    if (link == 0 || copied == bufferSize) return copied;
    if (!Check(CheckLink(*fb, n, link))) return 0;
    n = link;
  }
}

void GetVariableRecs(Fileblock* fb, std::span<const std::int32_t> numbers, const RecordVisitor& visit) {
  TerminationGuard guard;
  if (!BeginOperation(fb)) return;
  SectionReader reader;
  // The reader reads the file itself: what is held back goes there first.
  if (!Check(WriteAppends(*fb)) || !Check(reader.Open(fb->dataFd, fb->data.recordLength))) return;
  std::vector<std::uint8_t> record;
  for (std::int32_t n : numbers) {
    if (n < 1 || n > fb->data.highest) return (void)Check(kIsamRecordNumberOutOfRange);
    const std::uint8_t* section = nullptr;
    if (!Check(reader.Scan(n, section)) || !Check(ReadChain(reader, n, section, record))) return;
    if (!visit(n, record)) return;
  }
}

std::size_t GetVariableRecLength(Fileblock* fb, std::int32_t number) {
  TerminationGuard guard;
  if (!BeginOperation(fb)) return 0;
  std::size_t total = 0;
  if (!Check(WalkChain(*fb, number, nullptr, total))) return 0;
  return total;
}

void PutVariableRec(Fileblock* fb, std::int32_t number, const void* record, std::size_t length) {
  TerminationGuard guard;
  if (!BeginOperation(fb) || !IsActiveHead(*fb, number) || !LengthOk(length)) return;
  std::vector<std::int32_t> old;
  std::size_t oldLength = 0;
  if (!Check(WalkChain(*fb, number, &old, oldLength)) || !Check(MarkModified(*fb))) return;
  const auto* bytes = static_cast<const std::uint8_t*>(record);
  std::int32_t unused = 0;
  std::int32_t firstLink = 0;
  AllocationUndo undo;
  if (!Check(StoreSections(*fb, bytes, length, false, unused, firstLink, undo))) return;
  // The head is rewritten before the old continuations are freed, so that a
  // failure leaves either the old or the new record reachable, never a head
  // pointing at freed sections.
  std::vector<std::uint8_t> head(static_cast<std::size_t>(fb->data.recordLength));
  BuildSection(*fb, bytes, length, -1, firstLink, head.data());
  if (int code = WriteRecordBytes(*fb, number, 0, head.data(), fb->data.recordLength)) {
    ApplyUndo(*fb, undo);
    Check(code);
    return;
  }
  for (std::size_t i = 1; i < old.size(); ++i)
    if (!Check(FreeRecord(*fb, old[i]))) return;
}

void DeleteVariableRec(Fileblock* fb, std::int32_t number) {
  TerminationGuard guard;
  if (!BeginOperation(fb) || !IsActiveHead(*fb, number)) return;
  std::vector<std::int32_t> sections;
  std::size_t length = 0;
  if (!Check(WalkChain(*fb, number, &sections, length)) || !Check(MarkModified(*fb))) return;
  for (std::int32_t n : sections)
    if (!Check(FreeRecord(*fb, n))) return;
}

}  // namespace vorn::engine
