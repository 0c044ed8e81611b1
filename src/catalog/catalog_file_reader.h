// A read-only reader of catalog data and index files, written from their
// documented layouts. It opens nothing for writing and never marks a file in
// use, so inspection tools and tests can look at a catalog as it lies on the
// disk, also one left in use by a program that was stopped.
//
// Every count, length and link read from the files is checked before it is
// used; damage is reported as an error text, never followed.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vorn::catalog {

struct DataFileHeader {
  int32_t first_free = 0;
  int32_t free_count = 0;
  int32_t highest = 0;
  int32_t record_length = 0;
  int32_t index_count = 0;
  uint8_t in_use = 0;
};

struct StoredRecord {
  int32_t number = 0;
  std::vector<uint8_t> bytes;
};

struct DataFileContents {
  DataFileHeader header;
  // The variable-length records in record-number order.
  std::vector<StoredRecord> records;
  // Heads whose chain could not be followed (their numbers).
  std::vector<int32_t> unreadable;
  // The header counts sections beyond the end of the file.
  bool cut_short = false;
};

// The report of a data file cut short, e.g. "CATALOG.DAF: cut short: ...".
std::string CutShortMessage(const std::string& path);

// Walks a data file front to back, one block in memory at a time, handing
// out the head section of each active record; the whole record is read
// only when asked for. Fast enough to search a million records.
class DataFileScanner {
 public:
  DataFileScanner();
  ~DataFileScanner();
  DataFileScanner(const DataFileScanner&) = delete;
  DataFileScanner& operator=(const DataFileScanner&) = delete;

  // False with a reason in `error` when the file cannot be read or its
  // header is invalid.
  bool Open(const std::string& path, std::string& error);
  const DataFileHeader& header() const;
  // The next active record: its number and the record bytes its head
  // section holds (the start of the record; valid until the next call of
  // NextHead or ReadWhole).
  // False after the last one.
  bool NextHead(int32_t& number, std::span<const uint8_t>& head);
  // The whole record whose head section is `number`; false when its chain
  // of sections is broken.
  bool ReadWhole(int32_t number, std::vector<uint8_t>& record);
  // True when the header counts sections beyond the end of the file (the
  // scan stops at the end): the file was cut short.
  bool CutShort() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Reads every active variable-length record of a data file. False with a
// reason in `error` when the file cannot be read or its header is invalid.
bool ReadDataFile(const std::string& path, DataFileContents& contents, std::string& error);

// The number of keys of each of the first `index_count` indexes, from the
// key headers of an index file.
bool ReadIndexKeyCounts(const std::string& path, int index_count, std::vector<int32_t>& counts,
                        std::string& error);

}  // namespace vorn::catalog
