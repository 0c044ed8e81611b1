// Keys of one index gathered and sorted before they are entered (see
// key_batch.h).
#include "catalog/engine/key_batch.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "catalog/engine/free_heap.h"
#include "catalog/engine/isam.h"

namespace vorn::engine {
namespace {

constexpr std::size_t kFirstEntries = 1024;
constexpr std::size_t kFirstBytes = 16 * 1024;
// Offsets into the key bytes are 32-bit.
constexpr std::size_t kLargestBatch = std::numeric_limits<std::uint32_t>::max();

std::size_t g_limit = kDefaultKeyBatchLimit;

std::uint64_t PrefixOf(std::string_view key) {
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i)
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
  const std::size_t end = used_ + 1 + key.size();
  if (count_ == EntryCapacity() || end > keys_.bytes())
    if (!Grow(count_ + 1, end)) return false;
  char* at = KeyBytes() + used_;
  at[0] = static_cast<char>(key.size());
  std::memcpy(at + 1, key.data(), key.size());
  std::construct_at(Entries() + count_, Entry{PrefixOf(key), static_cast<std::uint32_t>(used_), ref});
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

bool KeyBatch::Less(const Entry& a, const Entry& b) const {
  if (a.prefix != b.prefix) return a.prefix < b.prefix;
  // char_traits<char> compares as unsigned bytes, a prefix first.
  const int order = KeyOf(a).compare(KeyOf(b));
  if (order != 0) return order < 0;
  return a.ref < b.ref;
}

void KeyBatch::Sort() {
  std::sort(Entries(), Entries() + count_,
            [this](const Entry& a, const Entry& b) { return Less(a, b); });
  sorted_ = true;
}

void KeyBatch::DropRepeatedKeys(std::vector<std::int32_t>& dropped) {
  if (count_ == 0) return;
  Entry* entries = Entries();
  std::size_t kept = 1;
  for (std::size_t i = 1; i < count_; ++i) {
    const Entry& e = entries[i];
    const Entry& last = entries[kept - 1];
    if (e.prefix == last.prefix && KeyOf(e) == KeyOf(last))
      dropped.push_back(e.ref);
    else
      entries[kept++] = e;
  }
  count_ = kept;
}

}  // namespace vorn::engine
