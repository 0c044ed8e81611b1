// Keys of one index gathered in memory and sorted before they go in.
//
// Filled in record order, nearly every insertion into a large B-tree needs
// a page the pool no longer holds. Index builds (rebuild, a new list order)
// therefore gather (key, record number) pairs, sort them, and build the
// index from them bottom-up (LoadIndex). A batch is held in two compact
// arrays and never grows past its memory limit or the free heap: a build
// whose keys do not fit enters them in record order instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vorn::engine {

// Memory one batch may take (key bytes and their entries) unless set
// otherwise; the free heap bounds it too.
inline constexpr std::size_t kDefaultKeyBatchLimit = std::size_t{64} << 20;
std::size_t KeyBatchLimit();
// 0 makes every batch refuse its first key (index builds in record order).
void SetKeyBatchLimit(std::size_t bytes);

class KeyBatch;

// Reads a sorted batch's pairs in order. The keys lie scattered in memory;
// the reader copies them a block at a time into a small buffer of its own,
// in a loop whose loads do not wait on each other, so that the processor
// fetches many at once instead of waiting for each key in turn.
class KeyReader {
 public:
  explicit KeyReader(const KeyBatch& batch) : batch_(batch) {}
  // The next pair; false after the last.
  bool Next(std::string_view& key, std::int32_t& ref);

 private:
  static constexpr std::size_t kBlock = 64;
  struct Staged {
    std::int32_t ref;
    std::uint8_t length;
    char bytes[31];
  };
  void Fill();

  const KeyBatch& batch_;
  Staged staged_[kBlock];
  std::size_t next_ = 0;   // pair of the batch staged_[0] holds
  std::size_t held_ = 0;   // pairs staged
  std::size_t taken_ = 0;  // of those, handed out
};

class KeyBatch {
 public:
  KeyBatch() = default;
  ~KeyBatch();
  KeyBatch(const KeyBatch&) = delete;
  KeyBatch& operator=(const KeyBatch&) = delete;

  // Makes room at once for `entries` pairs holding `keyBytes` key bytes in
  // all (each key counts its length and one byte more), so that a batch of
  // foreseeable size does not grow step by step. False when that room is
  // beyond the limit; the batch then still grows pair by pair.
  bool Reserve(std::size_t entries, std::size_t keyBytes);
  // Adds a pair; the key is cut to the engine's 30 bytes, as an index would
  // store it. False (the batch unchanged) when the pair does not fit.
  bool Add(std::string_view key, std::int32_t ref);
  // Orders the pairs as an index does: by key (unsigned bytes, a prefix
  // first), then by record number.
  void Sort();
  // Whether the pairs are in that order (Sort since the last Add).
  bool Sorted() const { return sorted_ || count_ < 2; }
  // After Sort, for an index without duplicates: keeps the first pair of
  // each key (the lowest record number) and appends the record numbers of
  // the others to `dropped`, in key order.
  void DropRepeatedKeys(std::vector<std::int32_t>& dropped);

  std::size_t size() const { return count_; }
  std::string_view Key(std::size_t i) const { return KeyOf(Entries()[i]); }
  std::int32_t Ref(std::size_t i) const { return Entries()[i].ref; }
  // Starts fetching pair i's key bytes into the processor's cache.
  void Prefetch(std::size_t i) const {
    if (i < count_) __builtin_prefetch(KeyBytes() + (Entries()[i].place >> kLengthBits));
  }
  static constexpr std::size_t kPrefetchDistance = 16;

 private:
  // Sorting compares keys 8 bytes at a time as big-endian numbers held in
  // the entries, so that it seldom reaches into the key bytes.
 public:
  struct Entry {
    std::uint64_t prefix;  // 8 key bytes (the first 8 until sorted), 0 past the end
    std::uint32_t place;   // offset in the key bytes << 5 | key length
    std::int32_t ref;
  };
  static constexpr int kLengthBits = 5;
  static std::size_t Length(const Entry& e) { return e.place & ((1u << kLengthBits) - 1); }

 private:
  // Memory mapped straight from the system: it grows without being copied
  // and goes back whole when the batch ends (memory freed to the C library
  // would stay with the process).
  class Region {
   public:
    Region() = default;
    ~Region();
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;
    // Grows to at least `bytes` (whole pages); false leaves it as it was.
    bool Grow(std::size_t bytes);
    void* data() const { return data_; }
    std::size_t bytes() const { return bytes_; }

   private:
    void* data_ = nullptr;
    std::size_t bytes_ = 0;
  };

  Entry* Entries() const { return static_cast<Entry*>(entries_.data()); }
  char* KeyBytes() const { return static_cast<char*>(keys_.data()); }
  std::size_t EntryCapacity() const { return entries_.bytes() / sizeof(Entry); }
  std::string_view KeyOf(const Entry& e) const {
    return {KeyBytes() + (e.place >> kLengthBits), Length(e)};
  }
  // Sorts entries whose prefixes hold key bytes from `depth` on and agree
  // on every byte before.
  void SortFrom(Entry* begin, Entry* end, std::size_t depth);
  bool Grow(std::size_t entries, std::size_t bytes);
  std::size_t Budget() const;
  bool Allocate(std::size_t entries, std::size_t bytes);
  // The memory regions holding that many pairs and key bytes take.
  static std::size_t Footprint(std::size_t entries, std::size_t bytes);

  Region entries_;
  Region keys_;              // the keys' bytes, one after the other
  std::size_t count_ = 0;    // pairs held
  std::size_t used_ = 0;     // key bytes held
  std::size_t charged_ = 0;  // charged against the free heap
  bool sorted_ = false;
};

}  // namespace vorn::engine
