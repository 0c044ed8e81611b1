// Engine set-up, fileblock create/open/flush/close/delete and their codes.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "catalog/engine/isam.h"
#include "engine/engine_fixture.h"
#include "engine/format_reader.h"

namespace vorn::engine::testing {
namespace {

// Overwrites bytes in place: opening for both input and output keeps the rest of the file, and a
// file that does not exist is not created, so the write then does nothing.
void PatchBytes(const std::string& path, std::int64_t at, std::vector<std::uint8_t> bytes) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(at);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Encodes a value as four bytes, low byte first, the order the format reader decodes; 101 gives
// {101, 0, 0, 0} and -1 gives four 255s.
std::vector<std::uint8_t> Le32(std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
          static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
}

using FileblockTest = EngineTest;

// A second InitEngine and a second ExitEngine are each refused, and no fileblock can be created
// while the engine is down. The second InitEngine argument is the heap left over, so FreeHeap()
// minus n buffer costs yields n buffers: seven is refused without initialising the engine, and
// eight is accepted.
TEST_F(FileblockTest, EngineLifecycleCodes) {
  InitEngine(0, 0);
  EXPECT_EQ(IsamError, kIsamEngineInitialised);
  ExitEngine();
  EXPECT_TRUE(IsamOK);
  ExitEngine();
  EXPECT_EQ(IsamError, kIsamEngineNotInitialised);
  CreateFileblock(Name(), 112, {});
  EXPECT_EQ(IsamError, kIsamEngineNotInitialised);
  // Fewer than 8 buffers: 10000; the free-heap figure is the program's own.
  InitEngine(0, FreeHeap() - 7 * kPageBufferCost);
  EXPECT_EQ(IsamError, kIsamTooFewPageBuffers);
  EXPECT_FALSE(EngineInitialised());
  InitEngine(0, FreeHeap() - 8 * kPageBufferCost);
  EXPECT_TRUE(IsamOK);
  EXPECT_EQ(PageBufferCount(), 8);
  ExitEngine();
  InitEngine(0, FreeHeap() - 500000);
  EXPECT_EQ(PageBufferCount(), 500000 / kPageBufferCost);
}

// The data file holds only the header, one record of 112 bytes. The index file holds one slot per
// index of 62 times the key length plus 564 bytes: 1804 for key length 20 and 2424 for 30, 4228 in
// all.
TEST_F(FileblockTest, CreateWritesHeadersAsLaidOut) {
  Fileblock* fb = Make(112, {{20, false}, {30, true}});
  CloseFileblock(fb);
  ASSERT_TRUE(IsamOK);
  auto data = ReadFileBytes(DataPath());
  ASSERT_EQ(data.size(), 112u);
  RawDataHeader h = ParseDataHeader(data);
  EXPECT_EQ(h.firstFree, -1);
  EXPECT_EQ(h.freeCount, 0);
  EXPECT_EQ(h.highest, 0);
  EXPECT_EQ(h.recordLength, 112);
  EXPECT_EQ(h.indexCount, 2);
  EXPECT_EQ(h.inUse, 0);
  RawIndexFile ix(IndexPath(), 2);
  EXPECT_EQ(ix.FileSize(), static_cast<std::size_t>(62 * 20 + 564 + 62 * 30 + 564));
  RawKeyHeader k2 = ix.Header(2);
  EXPECT_EQ(k2.pageLength, 62 * 30 + 564);
  // A new index has an empty free chain (-1) and no root page (0).
  EXPECT_EQ(k2.firstFree, -1);
  EXPECT_EQ(k2.root, 0);
  EXPECT_TRUE(k2.duplicates);
  EXPECT_FALSE(ix.Header(1).duplicates);
}

TEST_F(FileblockTest, CreateRefusesBadArgumentsAndKeepsOldFiles) {
  struct Case {
    std::int32_t length;
    std::vector<IndexDefinition> indexes;
    int code;
  };
  // Record length 20 and key lengths 0 and 31 fall outside what create accepts, and 101 indexes is
  // more than it allows; each refusal leaves no data file behind.
  const Case cases[] = {
      {20, {}, kIsamRecordLengthTooSmall},
      {112, std::vector<IndexDefinition>(101, {10, false}), kIsamTooManyIndexesAtCreate},
      {112, {{0, false}}, kIsamKeyLengthInvalid},
      {112, {{31, false}}, kIsamKeyLengthInvalid},
  };
  for (const auto& c : cases) {
    CreateFileblock(Name("NEW"), c.length, c.indexes);
    EXPECT_EQ(IsamError, c.code);
    EXPECT_FALSE(std::filesystem::exists(DataPath("NEW")));
  }
  // A refused create over an existing name keeps the files that were there.
  Fileblock* fb = Make(112, {{10, false}});
  CloseFileblock(fb);
  CreateFileblock(Name(), 112, std::vector<IndexDefinition>{{31, false}});
  EXPECT_EQ(IsamError, kIsamKeyLengthInvalid);
  EXPECT_TRUE(std::filesystem::exists(DataPath()));
}

TEST_F(FileblockTest, NoIndexesMeansNoIndexFile) {
  Fileblock* fb = Make(21, {});
  EXPECT_EQ(NumberOfIndexes(fb), 0);
  CloseFileblock(fb);
  EXPECT_FALSE(std::filesystem::exists(IndexPath()));
}

// Blanks are dropped and any given extension is replaced by the engine's pair, so "CAT ALOG.XYZ"
// becomes CATALOG.DAV and CATALOG.IXV; a semicolon gives the data file and the index file names of
// their own.
TEST_F(FileblockTest, NamesLoseBlanksAndTakeTheEngineExtensions) {
  SetFileExtensions("DAV", "IXV");
  CreateFileblock(Name("CAT ALOG.XYZ"), 112, std::vector<IndexDefinition>{{5, false}});
  ASSERT_TRUE(IsamOK);
  EXPECT_TRUE(std::filesystem::exists(Name("CATALOG.DAV")));
  EXPECT_TRUE(std::filesystem::exists(Name("CATALOG.IXV")));
  CreateFileblock(Name("D1") + ";" + Name("I1"), 112, std::vector<IndexDefinition>{{5, false}});
  EXPECT_TRUE(std::filesystem::exists(Name("D1.DAV")));
  EXPECT_TRUE(std::filesystem::exists(Name("I1.IXV")));
  DeleteFileblock(Name("CATALOG"));
  EXPECT_TRUE(IsamOK);
  EXPECT_FALSE(std::filesystem::exists(Name("CATALOG.DAV")));
  EXPECT_FALSE(std::filesystem::exists(Name("CATALOG.IXV")));
  DeleteFileblock(Name("CATALOG"));  // missing files are no error
  EXPECT_TRUE(IsamOK);
}

// A missing file and a missing folder have codes of their own.
TEST_F(FileblockTest, OpenReportsMissingAndDefectiveFiles) {
  EXPECT_EQ(OpenFileblock(Name("NONE")), nullptr);
  EXPECT_EQ(IsamError, kIsamFileNotFound);
  EXPECT_EQ(OpenFileblock(Name("NODIR/X")), nullptr);
  EXPECT_EQ(IsamError, kIsamPathNotFound);

  Fileblock* fb = Make(112, {{10, false}, {20, true}});
  CloseFileblock(fb);
  struct Case {
    const char* what;
    std::function<void()> damage;
    int code;
  };
  // Start of the second index's slot: the first slot is 62 * 10 + 564 = 1184 bytes long, and the
  // page length sits 12 bytes into each slot.
  const std::int32_t p1 = 62 * 10 + 564;
  const Case cases[] = {
      {"index file missing", [&] { std::filesystem::remove(IndexPath()); }, kIsamFileblockDefective},
      {"in-use byte", [&] { PatchBytes(DataPath(), 20, {1}); }, kIsamFileblockDefective},
      {"too many indexes", [&] { PatchBytes(DataPath(), 16, Le32(101)); }, kIsamTooManyIndexesInFile},
      {"page length", [&] { PatchBytes(IndexPath(), p1 + 12, Le32(62 * 20 + 565)); },
       kIsamPageLengthInvalid},
      {"other layout", [&] { PatchBytes(IndexPath(), 12, Le32(62 * 31 + 564)); },
       kIsamOtherPageLayout},
      {"short data file", [&] { std::filesystem::resize_file(DataPath(), 10); }, kIsamReadBeyondEnd},
      {"record length", [&] { PatchBytes(DataPath(), 12, Le32(0)); }, kIsamFileblockDefective},
  };
  // Each case damages freshly made files, so damages never add up. One byte past the 62 * k + 564
  // form is an invalid page length, while that form with k = 31 gives a different code.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fb = Make(112, {{10, false}, {20, true}});
    CloseFileblock(fb);
    c.damage();
    EXPECT_EQ(OpenFileblock(Name()), nullptr);
    EXPECT_EQ(IsamError, c.code);
  }
}

// The in-use byte reaches the disk with the first change, before any other header field; the flush
// writes those fields and clears the byte, and the next change sets it again.
TEST_F(FileblockTest, FirstChangeSetsInUseByteFlushClearsIt) {
  Fileblock* fb = Make(112, {{10, false}});
  EXPECT_EQ(ParseDataHeader(ReadFileBytes(DataPath())).inUse, 0);
  std::vector<std::uint8_t> rec(112, 0);
  AddRec(fb, rec.data());
  EXPECT_EQ(ParseDataHeader(ReadFileBytes(DataPath())).inUse, 1);
  // Header fields other than the in-use byte wait for the flush.
  EXPECT_EQ(ParseDataHeader(ReadFileBytes(DataPath())).highest, 0);
  FlushFileblock(fb);
  ASSERT_TRUE(IsamOK);
  RawDataHeader h = ParseDataHeader(ReadFileBytes(DataPath()));
  EXPECT_EQ(h.inUse, 0);
  EXPECT_EQ(h.highest, 1);
  AddKey(fb, 1, 1, "KEY");
  EXPECT_EQ(ParseDataHeader(ReadFileBytes(DataPath())).inUse, 1);
  CloseFileblock(fb);
  // CloseFileblock takes the pointer by reference and sets it to null.
  EXPECT_EQ(fb, nullptr);
  EXPECT_EQ(ParseDataHeader(ReadFileBytes(DataPath())).inUse, 0);
  RawIndexFile ix(IndexPath(), 1);
  EXPECT_EQ(ix.Keys(1), (std::vector<std::pair<std::string, std::int32_t>>{{"KEY", 1}}));
}

// The stale copy keeps the old address after the close nulls fb: a second close gives CloseNotOpen
// and any other call InvalidFileblock. Index numbers start at 1, so with one index both 0 and 2
// are out of range.
TEST_F(FileblockTest, ClosedOrUnknownFileblocksAreRefused) {
  Fileblock* fb = Make(112, {{10, false}});
  Fileblock* stale = fb;
  CloseFileblock(fb);
  CloseFileblock(stale);
  EXPECT_EQ(IsamError, kIsamCloseNotOpen);
  std::vector<std::uint8_t> rec(112, 0);
  AddRec(stale, rec.data());
  EXPECT_EQ(IsamError, kIsamInvalidFileblock);
  fb = OpenFileblock(Name());
  AddKey(fb, 2, 1, "X");
  EXPECT_EQ(IsamError, kIsamIndexNumberOutOfRange);
  AddKey(fb, 0, 1, "X");
  EXPECT_EQ(IsamError, kIsamIndexNumberOutOfRange);
}

// The open deletes a file that has the fileblock's name with the extension DIA.
TEST_F(FileblockTest, LeftOverCompanionFileIsRemovedAtOpen) {
  Fileblock* fb = Make(112, {{10, false}});
  CloseFileblock(fb);
  std::ofstream(Name() + ".DIA") << "x";
  fb = OpenFileblock(Name());
  ASSERT_TRUE(IsamOK);
  EXPECT_FALSE(std::filesystem::exists(Name() + ".DIA"));
}

// ExitEngine closes whatever is still open, so the pending key reaches the index file and the
// in-use byte is cleared.
TEST_F(FileblockTest, ExitEngineClosesOpenFileblocks) {
  Fileblock* fb = Make(112, {{10, false}});
  std::vector<std::uint8_t> rec(112, 0);
  AddRec(fb, rec.data());
  AddKey(fb, 1, 1, "A");
  ExitEngine();
  ASSERT_TRUE(IsamOK);
  EXPECT_EQ(ParseDataHeader(ReadFileBytes(DataPath())).inUse, 0);
  EXPECT_EQ(RawIndexFile(IndexPath(), 1).Keys(1).size(), 1u);
}

// Pairs of error code and class, each checked on its own; the streamed code names the case that
// fails.
TEST(ErrorClassTest, ClassesForRetries) {
  const std::pair<int, int> cases[] = {
      {0, 0},     {9903, 1},  {10200, 1}, {10299, 1}, {10410, 1}, {9900, 2},  {10110, 2},
      {10399, 2}, {10306, 2}, {10397, 2}, {10001, 3}, {10009, 3}, {10075, 4}, {10010, 4}};
  for (auto [code, cls] : cases) EXPECT_EQ(ErrorClass(code), cls) << code;
}

}  // namespace
}  // namespace vorn::engine::testing
