// Keys of one index gathered and sorted before they are entered (see
// key_batch.h).
#include "catalog/engine/key_batch.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "catalog/engine/free_heap.h"
#include "catalog/engine/isam.h"

namespace vorn::engine {
namespace {

constexpr std::size_t kFirstEntries = 1024;
constexpr std::size_t kFirstBytes = 16 * 1024;
// Offsets into the key bytes take 27 bits of an entry.
constexpr std::size_t kLargestBatch = std::size_t{1} << 27;

std::size_t g_limit = kDefaultKeyBatchLimit;

// Key bytes from..from+7 as a big-endian number, 0 past the key's end.
std::uint64_t PrefixAt(std::string_view key, std::size_t from) {
  std::uint64_t prefix = 0;
  for (std::size_t i = from; i < from + 8; ++i)
    prefix = (prefix << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return prefix;
}

// A capacity that has to reach `needed`: half as much again as now, at
// least `first`.
std::size_t Grown(std::size_t capacity, std::size_t needed, std::size_t first) {
  if (capacity >= needed) return capacity;
  return std::max({needed, capacity + capacity / 2, first});
}

std::size_t WholePages(std::size_t bytes) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page * page;
}

}  // namespace

std::size_t KeyBatchLimit() { return g_limit; }

void SetKeyBatchLimit(std::size_t bytes) { g_limit = bytes; }

// ---------------------------------------------------------------------------
// Region.

KeyBatch::Region::~Region() {
  if (data_ != nullptr) ::munmap(data_, bytes_);
}

bool KeyBatch::Region::Grow(std::size_t bytes) {
  if (bytes <= bytes_) return true;
  bytes = WholePages(bytes);
  void* grown = data_ == nullptr
                    ? ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                    : ::mremap(data_, bytes_, bytes, MREMAP_MAYMOVE);
  if (grown == MAP_FAILED) return false;
  // Keys are read in sorted order, all over the region: large pages spare
  // the processor a page-table walk for nearly every key.
  ::madvise(grown, bytes, MADV_HUGEPAGE);
  data_ = grown;
  bytes_ = bytes;
  return true;
}

// ---------------------------------------------------------------------------
// KeyBatch.

KeyBatch::~KeyBatch() { ChargeHeap(-static_cast<std::int64_t>(charged_)); }

bool KeyBatch::Reserve(std::size_t entries, std::size_t keyBytes) {
  entries = std::max(EntryCapacity(), entries);
  keyBytes = std::max(keys_.bytes(), keyBytes);
  if (Footprint(entries, keyBytes) > Budget()) return false;
  return Allocate(entries, keyBytes);
}

bool KeyBatch::Add(std::string_view key, std::int32_t ref) {
  key = key.substr(0, std::min<std::size_t>(key.size(), kMaxKeyLength));
  const std::size_t end = used_ + key.size();
  if (count_ == EntryCapacity() || end > keys_.bytes())
    if (!Grow(count_ + 1, end)) return false;
  if (!key.empty()) std::memcpy(KeyBytes() + used_, key.data(), key.size());
  const auto place = static_cast<std::uint32_t>(used_ << kLengthBits | key.size());
  std::construct_at(Entries() + count_, Entry{PrefixAt(key, 0), place, ref});
  ++count_;
  used_ = end;
  sorted_ = false;
  return true;
}

// What the batch may hold in all: its limit, and no more than it has
// already plus the free heap.
std::size_t KeyBatch::Budget() const {
  const std::int64_t freeHeap = std::max<std::int64_t>(FreeHeap(), 0);
  return std::min({KeyBatchLimit(), kLargestBatch, charged_ + static_cast<std::size_t>(freeHeap)});
}

// Grows the regions to hold at least `entries` pairs and `bytes` key bytes,
// within the budget. Near the limit each growth takes half of what is left,
// so that the batch fills its room in few steps.
bool KeyBatch::Grow(std::size_t entries, std::size_t bytes) {
  const std::size_t budget = Budget();
  const std::size_t leastEntries = std::max(EntryCapacity(), entries);
  const std::size_t leastBytes = std::max(keys_.bytes(), bytes);
  if (Footprint(leastEntries, leastBytes) > budget) return false;
  std::size_t newEntries = Grown(EntryCapacity(), entries, kFirstEntries);
  std::size_t newBytes = Grown(keys_.bytes(), bytes, kFirstBytes);
  if (Footprint(newEntries, newBytes) > budget) {
    const std::size_t share = (budget - Footprint(leastEntries, leastBytes)) / 2;
    newEntries = std::min(newEntries, leastEntries + share / sizeof(Entry));
    newBytes = std::min(newBytes, leastBytes + share);
    if (Footprint(newEntries, newBytes) > budget) {
      newEntries = leastEntries;
      newBytes = leastBytes;
    }
  }
  return Allocate(newEntries, newBytes);
}

std::size_t KeyBatch::Footprint(std::size_t entries, std::size_t bytes) {
  return WholePages(entries * sizeof(Entry)) + WholePages(bytes);
}

// Grows the regions and charges the difference against the free heap.
bool KeyBatch::Allocate(std::size_t entries, std::size_t bytes) {
  const bool allocated = entries_.Grow(entries * sizeof(Entry)) && keys_.Grow(bytes);
  const std::size_t footprint = entries_.bytes() + keys_.bytes();
  ChargeHeap(static_cast<std::int64_t>(footprint) - static_cast<std::int64_t>(charged_));
  charged_ = footprint;
  return allocated;
}

void KeyBatch::Sort() {
  SortFrom(Entries(), Entries() + count_, 0);
  sorted_ = true;
}

namespace {

using Entry = KeyBatch::Entry;

bool EntryLess(const Entry& a, const Entry& b) {
  if (a.prefix != b.prefix) return a.prefix < b.prefix;
  if (KeyBatch::Length(a) != KeyBatch::Length(b)) return KeyBatch::Length(a) < KeyBatch::Length(b);
  return a.ref < b.ref;
}

// Ranges this short are sorted by comparison.
constexpr std::ptrdiff_t kRadixLeast = 64;

// Sorts as EntryLess does, the prefixes agreeing above bit `shift` + 8:
// the entries are distributed in place by the prefix byte at `shift`
// (most significant first), then each share is sorted on the next byte.
// Entries whose prefixes are all equal are left as they are: SortFrom
// orders them, on the next key bytes or by length and record number.
void SortByPrefix(Entry* begin, Entry* end, int shift) {
  if (shift < 0) return;
  if (end - begin <= kRadixLeast) {
    std::sort(begin, end, EntryLess);
    return;
  }
  auto digit = [shift](const Entry& e) { return static_cast<int>((e.prefix >> shift) & 0xFF); };
  std::ptrdiff_t count[256] = {};
  for (const Entry* e = begin; e != end; ++e) ++count[digit(*e)];
  if (count[digit(*begin)] == end - begin) return SortByPrefix(begin, end, shift - 8);
  Entry* head[256];
  Entry* tail[256];
  Entry* at = begin;
  for (int b = 0; b < 256; ++b) {
    head[b] = at;
    at += count[b];
    tail[b] = at;
  }
  for (int b = 0; b < 256; ++b) {
    while (head[b] != tail[b]) {
      const int d = digit(*head[b]);
      if (d == b)
        ++head[b];
      else
        std::swap(*head[b], *head[d]++);
    }
  }
  at = begin;
  for (int b = 0; b < 256; ++b) {
    SortByPrefix(at, at + count[b], shift - 8);
    at += count[b];
  }
}

}  // namespace

// Orders by the 8 bytes at `depth`, then by length and record number; each
// run of entries agreeing on those 8 bytes is then sorted on the next 8
// when one of its keys goes on. A key that ends reads as zeros beyond, and
// of two keys equal up to the shorter length the shorter comes first, so
// the length decides where the bytes cannot. Keys are at most 30 bytes:
// four levels at most.
void KeyBatch::SortFrom(Entry* begin, Entry* end, std::size_t depth) {
  SortByPrefix(begin, end, 56);
  const std::size_t next = depth + 8;
  for (Entry* run = begin; run != end;) {
    Entry* stop = run + 1;
    std::size_t longest = Length(*run);
    for (; stop != end && stop->prefix == run->prefix; ++stop) longest = std::max(longest, Length(*stop));
    if (stop - run > 1 && longest > next) {
      for (Entry* e = run; e != stop; ++e) {
        if (stop - e > static_cast<std::ptrdiff_t>(kPrefetchDistance))
          __builtin_prefetch(KeyBytes() + (e[kPrefetchDistance].place >> kLengthBits));
        e->prefix = PrefixAt(KeyOf(*e), next);
      }
      SortFrom(run, stop, next);
    } else if (stop - run > 1 && !std::is_sorted(run, stop, EntryLess)) {
      // Equal keys (one volume name for a whole run) were added in record
      // order and are in order already.
      std::sort(run, stop, EntryLess);
    }
    run = stop;
  }
}

void KeyBatch::DropRepeatedKeys(std::vector<std::int32_t>& dropped) {
  if (count_ == 0) return;
  Entry* entries = Entries();
  std::size_t kept = 1;
  for (std::size_t i = 1; i < count_; ++i) {
    Prefetch(i + kPrefetchDistance);
    const Entry& e = entries[i];
    const Entry& last = entries[kept - 1];
    if (KeyOf(e) == KeyOf(last))
      dropped.push_back(e.ref);
    else
      entries[kept++] = e;
  }
  count_ = kept;
}

// ---------------------------------------------------------------------------
// KeyReader.

void KeyReader::Fill() {
  next_ += held_;
  held_ = std::min(kBlock, batch_.size() - next_);
  taken_ = 0;
  for (std::size_t j = 0; j < held_; ++j) {
    const std::string_view key = batch_.Key(next_ + j);
    Staged& s = staged_[j];
    s.ref = batch_.Ref(next_ + j);
    s.length = static_cast<std::uint8_t>(key.size());
    if (!key.empty()) std::memcpy(s.bytes, key.data(), key.size());
  }
}

bool KeyReader::Next(std::string_view& key, std::int32_t& ref) {
  if (taken_ == held_) {
    Fill();
    if (held_ == 0) return false;
  }
  const Staged& s = staged_[taken_++];
  key = std::string_view(s.bytes, s.length);
  ref = s.ref;
  return true;
}

}  // namespace vorn::engine
