// A small reader of the engine's data and index files, written from the file
// layouts alone and sharing no code with the engine, so that tests can check
// that what the engine writes is what the layouts say.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vorn::engine::testing {

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

struct RawDataHeader {
  std::int32_t firstFree, freeCount, highest, recordLength, indexCount;
  int inUse;
};
RawDataHeader ParseDataHeader(const std::vector<std::uint8_t>& file);

// Record n's L bytes.
std::vector<std::uint8_t> RawRecord(const std::vector<std::uint8_t>& file, std::int32_t n);
// The deleted-record chain from the header on.
std::vector<std::int32_t> DeletedChain(const std::vector<std::uint8_t>& file);
// A variable-length record by following its sections; `sections` gets the
// section numbers, head first.
std::vector<std::uint8_t> RawVariableRecord(const std::vector<std::uint8_t>& file, std::int32_t head,
                                            std::vector<std::int32_t>* sections = nullptr);
// Every active head section (first 4 bytes zero), in record order.
std::vector<std::int32_t> ActiveHeads(const std::vector<std::uint8_t>& file);

struct RawKeyHeader {
  std::int32_t firstFree, freeCount, pagesAllocated, pageLength, root;
  bool duplicates;
  std::int32_t keyCount;
};
struct RawPage {
  int count = 0;
  std::int32_t leftChild = 0;
  struct Entry {
    std::int32_t ref, child;
    std::string key;
  };
  std::vector<Entry> items;
};

// An index file with `indexCount` indexes.
class RawIndexFile {
 public:
  RawIndexFile(const std::string& path, int indexCount);
  RawKeyHeader Header(int index) const;
  std::int64_t PageOffset(int index, std::int32_t page) const;
  RawPage ReadPage(int index, std::int32_t page) const;
  // Every (key, ref) in key order by an in-order walk from the root.
  std::vector<std::pair<std::string, std::int32_t>> Keys(int index) const;
  // Checks the B-tree rules; returns "" or a description of the first fault.
  std::string CheckTree(int index) const;
  std::size_t FileSize() const { return bytes_.size(); }
  std::int32_t RowLength() const { return row_; }

 private:
  void Walk(int index, std::int32_t page, int depth,
            std::vector<std::pair<std::string, std::int32_t>>& out) const;
  std::vector<std::uint8_t> bytes_;
  std::vector<std::int32_t> slots_;
  std::vector<int> keyLengths_;
  std::int32_t row_ = 0;
};

}  // namespace vorn::engine::testing
