// The read-only reader finds what the catalog wrote, reports a file left in
// use without touching it, and reports a broken chain instead of following it.
#include "catalog/catalog_file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>

#include "catalog/catalog.h"
#include "catalog/keys.h"
#include "catalog_test_support.h"

namespace vorn::catalog {
namespace {

// Opens a fresh catalog in a temporary folder and adds 30 file records, every third with 150
// characters of notes, then deletes the fifth, so 29 file records remain besides the statistics
// record; TearDown closes the catalog.
class CatalogFileReader : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::StartEngine();
    config = testing::ConfigIn(folder);
    ASSERT_TRUE(OpenCatalog(catalog, config, testing::OptionsIn(folder)));
    for (int i = 0; i < 30; ++i) {
      CatalogRecord record = testing::FileRecord("F" + std::to_string(i) + ".TXT", "V" + std::to_string(i % 2));
      if (i % 3 == 0) record.notes = std::string(150, 'n') + kNotesEnd;  // two continuations
      int32_t ref = 0;
      ASSERT_TRUE(catalog.files.AddRecord(record, ref));
      refs.push_back(ref);
      records.push_back(record);
    }
    // The deleted record lets the tests check that the reader lists only records still in use.
    ASSERT_TRUE(catalog.files.DeleteRecord(refs[4], records[4]));
  }
  void TearDown() override { CloseCatalog(catalog); }

  testing::TempFolder folder;
  config::Configuration config;
  Catalog catalog;
  std::vector<int32_t> refs;
  std::vector<CatalogRecord> records;
};

TEST_F(CatalogFileReader, FindsTheRecordsAndKeyCounts) {
  // Flushing first writes the header with in_use 0 and puts every record on disk; the in-use test
  // below deliberately skips this step.
  ASSERT_TRUE(catalog.files.FlushCatalogFileblock());
  DataFileContents contents;
  std::string error;
  ASSERT_TRUE(ReadDataFile(folder.File("CATALOG.DAF"), contents, error)) << error;
  // 112 bytes per record and 5 indexes, as the file fileblock uses them.
  EXPECT_EQ(contents.header.record_length, 112);
  EXPECT_EQ(contents.header.index_count, 5);
  EXPECT_EQ(contents.header.in_use, 0);
  // 30 records added minus the one deleted gives 29.
  ASSERT_EQ(contents.records.size(), 1u + 29u);  // statistics record and the files
  EXPECT_EQ(contents.records[0].number, kStatisticsRecordNumber);
  EXPECT_TRUE(contents.unreadable.empty());
  for (size_t i = 1; i < contents.records.size(); ++i) {
    const StoredRecord& stored = contents.records[i];
    // Records must come back in rising record-number order.
    EXPECT_GT(stored.number, contents.records[i - 1].number);
    CatalogRecord expected;
    ASSERT_TRUE(catalog.files.ReadRecord(stored.number, expected));
    // Decoding the stored bytes, notes continuations included, must give what the catalog itself
    // reads.
    EXPECT_TRUE(EqualRec(DecodeRecord(stored.bytes), expected)) << stored.number;
  }
  std::vector<int32_t> counts;
  ASSERT_TRUE(ReadIndexKeyCounts(folder.File("CATALOG.IXF"), 5, counts, error)) << error;
  // counts holds index 1 at position 0, so counts[i - 1] belongs to index i.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(counts[i - 1], catalog.files.UsedKeys(i)) << i;
}

TEST_F(CatalogFileReader, ReportsAFileLeftInUseWithoutChangingIt) {
  std::vector<uint8_t> before = testing::ReadBytes(folder.File("CATALOG.DAF"));
  // Without a flush the in-use byte at offset 20 stays 1.
  ASSERT_EQ(before[20], 1) << "changed and not flushed";
  DataFileContents contents;
  std::string error;
  ASSERT_TRUE(ReadDataFile(folder.File("CATALOG.DAF"), contents, error));
  EXPECT_EQ(contents.header.in_use, 1);
  // The file is byte for byte unchanged afterwards, so the reader never clears the flag.
  EXPECT_EQ(testing::ReadBytes(folder.File("CATALOG.DAF")), before);
}

TEST_F(CatalogFileReader, BrokenChainsAndHeadersAreReported) {
  ASSERT_TRUE(catalog.files.FlushCatalogFileblock());
  std::string path = folder.File("CATALOG.DAF");
  std::vector<uint8_t> bytes = testing::ReadBytes(path);
  // Make the first record with notes link to itself.
  size_t head = static_cast<size_t>(refs[0]) * 112;
  for (int i = 0; i < 4; ++i) bytes[head + 108 + i] = static_cast<uint8_t>(refs[0] >> (8 * i));
  testing::WriteBytes(path, bytes);
  DataFileContents contents;
  std::string error;
  ASSERT_TRUE(ReadDataFile(path, contents, error));
  // The looping chain is listed as unreadable while the rest of the file is still read, so the
  // call succeeds.
  EXPECT_EQ(contents.unreadable, std::vector<int32_t>{refs[0]});

  // Bytes 12 to 15 hold the record length as a little-endian 32-bit value; a bad length refuses
  // the whole file with a message.
  bytes[12] = 3;  // record length below 21
  bytes[13] = bytes[14] = bytes[15] = 0;
  testing::WriteBytes(path, bytes);
  EXPECT_FALSE(ReadDataFile(path, contents, error));
  EXPECT_FALSE(error.empty());
  // Three bytes are too few for a header.
  testing::WriteBytes(path, {1, 2, 3});
  EXPECT_FALSE(ReadDataFile(path, contents, error));
  std::vector<int32_t> counts;
  EXPECT_FALSE(ReadIndexKeyCounts(folder.File("NOSUCH.IXF"), 5, counts, error));
}

// A FIFO (that no writer ever opens) or a folder in place of a file is
// refused at once, with a message that names what is there.
TEST_F(CatalogFileReader, FifoAndFolderAreRefusedWithoutWaiting) {
  const std::string fifo = folder.File("PIPE.DAF");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string dir = folder.File("DIR.DAF");
  std::filesystem::create_directory(dir);
  DataFileContents contents;
  std::vector<int32_t> counts;
  std::string error;
  // A FIFO without a writer is refused before any open could block, and both readers give the same
  // message.
  EXPECT_FALSE(ReadDataFile(fifo, contents, error));
  EXPECT_EQ(error, fifo + ": not a regular file");
  EXPECT_FALSE(ReadIndexKeyCounts(fifo, 5, counts, error));
  EXPECT_EQ(error, fifo + ": not a regular file");
  EXPECT_FALSE(ReadDataFile(dir, contents, error));
  EXPECT_EQ(error, dir + ": is a folder, not a file");
}

// Stored page lengths at the edges of a 32-bit value are refused, never
// computed with.
TEST_F(CatalogFileReader, KeyHeaderPageLengthsAtTheEdgesAreRefused) {
  ASSERT_TRUE(catalog.files.FlushCatalogFileblock());
  const std::string path = folder.File("CATALOG.IXF");
  std::vector<uint8_t> original = testing::ReadBytes(path);
  // Lengths from INT32_MIN up to INT32_MAX, including -1, 0, 564 and 564 + 62 × 31, are written
  // into the first key header; each one must be refused for index 1.
  for (int64_t length : {int64_t{INT32_MIN}, int64_t{INT32_MIN} + 564, int64_t{-1}, int64_t{0},
                         int64_t{564}, int64_t{564 + 62 * 31}, int64_t{INT32_MAX}}) {
    SCOPED_TRACE(length);
    std::vector<uint8_t> bytes = original;
    // The int64 is shifted and cut to single bytes, so a negative length keeps its
    // two's-complement form: INT32_MIN is written as 00 00 00 80.
    for (int i = 0; i < 4; ++i) bytes[12 + static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));
    testing::WriteBytes(path, bytes);
    std::vector<int32_t> counts;
    std::string error;
    EXPECT_FALSE(ReadIndexKeyCounts(path, 5, counts, error));
    EXPECT_EQ(error, path + ": invalid key header of index 1");
  }
}

}  // namespace
}  // namespace vorn::catalog
