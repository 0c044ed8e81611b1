// Fixed-length and variable-length records.
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>

#include "catalog/engine/fileblock.h"
#include "catalog/engine/isam.h"
#include "engine/engine_fixture.h"
#include "engine/format_reader.h"

namespace vorn::engine::testing {
namespace {

using RecordsTest = EngineTest;

// Bytes count up from the seed, wrapping at 256, and the first four bytes (or fewer, for shorter
// records) are zeroed. For example, length 6 with seed 5 gives 0, 0, 0, 0, 9, 10.
std::vector<std::uint8_t> Record(std::size_t length, std::uint8_t seed) {
  std::vector<std::uint8_t> r(length);
  std::iota(r.begin(), r.end(), seed);
  std::fill(r.begin(), r.begin() + std::min<std::size_t>(4, length), 0);
  return r;
}

TEST_F(RecordsTest, BufferedAppendsWriteTheSameFile) {
  // Records of one to many sections, some deleted and reused, some read
  // back between additions; then the same with the appends held back.
  auto Fill = [&](bool buffered, const std::string& base) {
    Fileblock* fb = Make(40, {}, base);
    fb->bufferAppends = buffered;
    std::vector<std::int32_t> heads;
    for (int i = 0; i < 3000; ++i) {
      // Lengths run from 1 to 300 bytes, so with 40-byte sections records take anywhere from one
      // to many sections.
      const auto record = Record(1 + (i * 37) % 300, static_cast<std::uint8_t>(i));
      heads.push_back(AddVariableRec(fb, record.data(), record.size()));
      EXPECT_TRUE(IsamOK) << IsamError;
      // Every 500th addition reads the newest record back and deletes one added seven steps
      // earlier, mixing reads and frees in with the held appends.
      if (i % 500 == 499) {
        std::vector<std::uint8_t> back(record.size());
        GetVariableRec(fb, heads.back(), back.data(), back.size());
        EXPECT_EQ(back, record);
        DeleteVariableRec(fb, heads[static_cast<std::size_t>(i) - 7]);
      }
    }
    CloseFileblock(fb);
    EXPECT_TRUE(IsamOK) << IsamError;
    return ReadFileBytes(DataPath(base));
  };
  const auto direct = Fill(false, "DIRECT");
  // Holding appends back must not change a single byte of the final file.
  EXPECT_EQ(Fill(true, "HELD"), direct);
}

TEST_F(RecordsTest, DeletedRecordsAreReusedLastInFirstOut) {
  Fileblock* fb = Make(40, {});
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(AddRec(fb, Record(40, i).data()), i);
  DeleteRec(fb, 5);
  DeleteRec(fb, 9);
  EXPECT_EQ(UsedRecs(fb), 8);
  FlushFileblock(fb);
  auto file = ReadFileBytes(DataPath());
  // The chain starts at the most recently deleted record.
  EXPECT_EQ(DeletedChain(file), (std::vector<std::int32_t>{9, 5}));
  EXPECT_EQ(ParseDataHeader(file).freeCount, 2);
  EXPECT_EQ(AddRec(fb, Record(40, 77).data()), 9);
  EXPECT_EQ(AddRec(fb, Record(40, 78).data()), 5);
  // Once the chain is empty, allocation appends after the highest record.
  EXPECT_EQ(AddRec(fb, Record(40, 79).data()), 11);
  std::vector<std::uint8_t> back(40);
  GetRec(fb, 5, back.data());
  EXPECT_EQ(back, Record(40, 78));
  PutRec(fb, 5, Record(40, 90).data());
  GetRec(fb, 5, back.data());
  EXPECT_EQ(back, Record(40, 90));
}

TEST_F(RecordsTest, RecordNumberChecks) {
  Fileblock* fb = Make(40, {});
  AddRec(fb, Record(40, 1).data());
  FlushFileblock(fb);
  auto before = ReadFileBytes(DataPath());
  // Record 0 and any record past the highest are out of range.
  DeleteRec(fb, 0);
  EXPECT_EQ(IsamError, kIsamRecordNumberOutOfRange);
  DeleteRec(fb, 2);
  EXPECT_EQ(IsamError, kIsamRecordNumberOutOfRange);
  PutRec(fb, 0, Record(40, 1).data());
  // `PutRec` reports a zero record number with its own code.
  EXPECT_EQ(IsamError, kIsamRecordNumberZero);
  std::vector<std::uint8_t> back(40);
  GetRec(fb, 5, back.data());
  EXPECT_EQ(IsamError, kIsamReadBeyondEnd);
  FlushFileblock(fb);
  // The refused calls leave the file exactly as it was.
  EXPECT_EQ(ReadFileBytes(DataPath()), before);
}

TEST_F(RecordsTest, CorruptDeletedChainStopsAllocation) {
  Fileblock* fb = Make(40, {});
  for (int i = 1; i <= 3; ++i) AddRec(fb, Record(40, i).data());
  DeleteRec(fb, 2);
  CloseFileblock(fb);
  // Record 2's link now points at itself's neighbour 3, an active record.
  {
    std::fstream f(DataPath(), std::ios::in | std::ios::out | std::ios::binary);
    // A deleted record's link is its first four bytes; record 2 starts at offset 2 * 40.
    f.seekp(2 * 40);
    const char link[4] = {3, 0, 0, 0};
    f.write(link, 4);
  }
  fb = OpenFileblock(Name());
  ASSERT_TRUE(IsamOK);
  // The first allocation still takes record 2 and then follows the patched link to 3.
  EXPECT_EQ(AddRec(fb, Record(40, 9).data()), 2);
  EXPECT_EQ(AddRec(fb, Record(40, 9).data()), 0);  // record 3 starts with 0: not free
  EXPECT_EQ(IsamError, kIsamChainCorrupt);
}

TEST_F(RecordsTest, VariableRecordsUseSectionsAsLaidOut) {
  Fileblock* fb = Make(112, {});
  // 113 bytes: a head of 106 and one continuation of 7; the continuation is
  // allocated first.
  auto rec = Record(113, 5);
  EXPECT_EQ(AddVariableRec(fb, rec.data(), rec.size()), 2);
  EXPECT_EQ(UsedRecs(fb), 2);
  EXPECT_EQ(GetVariableRecLength(fb, 2), 113u);
  FlushFileblock(fb);
  auto file = ReadFileBytes(DataPath());
  std::vector<std::int32_t> sections;
  EXPECT_EQ(RawVariableRecord(file, 2, &sections), rec);
  EXPECT_EQ(sections, (std::vector<std::int32_t>{2, 1}));
  auto head = RawRecord(file, 2);
  // Bytes 106 and 107 hold the section's used length, little-endian.
  EXPECT_EQ(head[106] | head[107] << 8, 106);
  auto cont = RawRecord(file, 1);
  // A continuation's first byte is 1, unlike the zero bytes a head starts with.
  EXPECT_EQ(cont[0], 1);
  EXPECT_EQ(cont[106] | cont[107] << 8, 7);
  EXPECT_EQ(ActiveHeads(file), (std::vector<std::int32_t>{2}));

  struct Case {
    std::size_t length;
    int sections;
  };
  // A head holds 106 bytes and a continuation 105. So 211 = 106 + 105 fits two sections and 212
  // needs three, 533 exceeds 106 + 4 × 105 = 526 and needs six, and 65520 needs 623 continuations
  // plus the head, 624 sections.
  const Case cases[] = {{1, 1}, {106, 1}, {107, 2}, {211, 2}, {212, 3}, {533, 6}, {65520, 624}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    std::int32_t used = UsedRecs(fb);
    auto r = Record(c.length, static_cast<std::uint8_t>(c.length));
    std::int32_t n = AddVariableRec(fb, r.data(), r.size());
    ASSERT_TRUE(IsamOK) << IsamError;
    EXPECT_EQ(UsedRecs(fb) - used, c.sections);
    // The buffer is larger than the largest record, so every length is read in full.
    std::vector<std::uint8_t> back(70000);
    EXPECT_EQ(GetVariableRec(fb, n, back.data(), back.size()), c.length);
    back.resize(c.length);
    EXPECT_EQ(back, r);
  }
  // One byte past the largest record of 65520 bytes is refused.
  AddVariableRec(fb, rec.data(), 65521);
  EXPECT_EQ(IsamError, kIsamVariableRecordInvalid);
}

TEST_F(RecordsTest, SmallBufferGetsTheFirstBytes) {
  Fileblock* fb = Make(112, {});
  auto rec = Record(300, 3);
  std::int32_t n = AddVariableRec(fb, rec.data(), rec.size());
  std::vector<std::uint8_t> back(150);
  // The return value is the number of bytes copied, not the record's full length.
  EXPECT_EQ(GetVariableRec(fb, n, back.data(), back.size()), 150u);
  EXPECT_TRUE(std::equal(back.begin(), back.end(), rec.begin()));
}

TEST_F(RecordsTest, PutVariableRecKeepsTheNumberAndFreesTheOldTail) {
  Fileblock* fb = Make(112, {});
  auto longRec = Record(500, 1);
  std::int32_t n = AddVariableRec(fb, longRec.data(), longRec.size());  // 5 sections
  auto other = Record(200, 2);
  std::int32_t m = AddVariableRec(fb, other.data(), other.size());
  auto shortRec = Record(120, 9);
  // The 120-byte record needs 2 sections, so three of the five sections are freed while the record
  // number stays `n`.
  PutVariableRec(fb, n, shortRec.data(), shortRec.size());
  ASSERT_TRUE(IsamOK);
  EXPECT_EQ(UsedRecs(fb), 2 + 2);
  std::vector<std::uint8_t> back(600);
  back.resize(GetVariableRec(fb, n, back.data(), back.size()));
  EXPECT_EQ(back, shortRec);
  back.resize(600);
  back.resize(GetVariableRec(fb, m, back.data(), back.size()));
  EXPECT_EQ(back, other);
  PutVariableRec(fb, n, longRec.data(), longRec.size());
  back.resize(600);
  back.resize(GetVariableRec(fb, n, back.data(), back.size()));
  EXPECT_EQ(back, longRec);
  DeleteVariableRec(fb, n);
  EXPECT_EQ(UsedRecs(fb), 2);
  FlushFileblock(fb);
  auto file = ReadFileBytes(DataPath());
  EXPECT_EQ(ActiveHeads(file), (std::vector<std::int32_t>{m}));
  // The chain walked from the header must have exactly as many entries as the header's free count.
  EXPECT_EQ(DeletedChain(file).size(), static_cast<std::size_t>(ParseDataHeader(file).freeCount));
}

TEST_F(RecordsTest, OnlyActiveHeadsCanBeChangedOrDeleted) {
  Fileblock* fb = Make(112, {});
  auto rec = Record(300, 1);
  std::int32_t head = AddVariableRec(fb, rec.data(), rec.size());  // sections 1, 2 and head 3
  // Continuations cannot be changed or deleted as records, only heads can.
  DeleteVariableRec(fb, 1);  // a continuation
  EXPECT_EQ(IsamError, kIsamRecordNumberOutOfRange);
  PutVariableRec(fb, 2, rec.data(), rec.size());
  EXPECT_EQ(IsamError, kIsamRecordNumberOutOfRange);
  DeleteVariableRec(fb, head);
  ASSERT_TRUE(IsamOK);
  DeleteVariableRec(fb, head);  // twice would loop the deleted chain
  EXPECT_EQ(IsamError, kIsamRecordNumberOutOfRange);
  FlushFileblock(fb);
  EXPECT_EQ(DeletedChain(ReadFileBytes(DataPath())).size(), 3u);
}

TEST_F(RecordsTest, CorruptChainsAreErrorsNotLoops) {
  Fileblock* fb = Make(40, {});
  // With 40-byte sections, 200 bytes take one head of 34 and six continuations of 33.
  auto rec = Record(200, 1);  // head 34 bytes + continuations of 33
  std::int32_t n = AddVariableRec(fb, rec.data(), rec.size());
  CloseFileblock(fb);
  auto patchLink = [&](std::int32_t section, std::int32_t link) {
    std::fstream f(DataPath(), std::ios::in | std::ios::out | std::ios::binary);
    // Offset 36 is the link within a 40-byte section.
    f.seekp(section * 40 + 36);
    auto u = static_cast<std::uint32_t>(link);
    const char b[4] = {char(u), char(u >> 8), char(u >> 16), char(u >> 24)};
    f.write(b, 4);
  };
  patchLink(n, n);  // the head links to itself
  fb = OpenFileblock(Name());
  std::vector<std::uint8_t> back(1000);
  GetVariableRec(fb, n, back.data(), back.size());
  EXPECT_EQ(IsamError, kIsamVariableRecordInvalid);
  GetVariableRecLength(fb, n);
  EXPECT_EQ(IsamError, kIsamVariableRecordInvalid);
  DeleteVariableRec(fb, n);
  EXPECT_EQ(IsamError, kIsamVariableRecordInvalid);
  CloseFileblock(fb);
  patchLink(n, 1000);  // beyond the file
  fb = OpenFileblock(Name());
  GetVariableRec(fb, n, back.data(), back.size());
  // A link beyond the file is reported as a read past the end, not as an invalid record.
  EXPECT_EQ(IsamError, kIsamReadBeyondEnd);
  CloseFileblock(fb);
  patchLink(n, 1);  // a loop of sections 1 -> ... -> 1 through the original tail
  patchLink(1, n - 1);
  fb = OpenFileblock(Name());
  GetVariableRecLength(fb, n);
  EXPECT_EQ(IsamError, kIsamVariableRecordInvalid);
}

}  // namespace
}  // namespace vorn::engine::testing
