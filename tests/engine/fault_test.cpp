// Failed writes and reads through an injected file layer: every failure is a
// code, and what the operation had started is given back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "catalog/engine/file_io.h"
#include "catalog/engine/isam.h"
#include "engine/engine_fixture.h"
#include "engine/format_reader.h"

namespace vorn::engine::testing {
namespace {

// Fails the n-th write or read from now (1 = the next one) with `code`, or
// every write that would grow a file (a full disk).
class FaultyIo : public FileIo {
 public:
  int failWrite = 0;
  int failRead = 0;
  int code = kIsamDiskFull;
  bool diskFull = false;

  int Write(int fd, std::int64_t offset, const void* data, std::size_t size) override {
    struct stat st;
    if (diskFull && ::fstat(fd, &st) == 0 && offset + static_cast<std::int64_t>(size) > st.st_size)
      return kIsamDiskFull;
    if (failWrite > 0 && --failWrite == 0) return code;
    return FileIo::Write(fd, offset, data, size);
  }
  int Extend(int fd, std::int64_t offset, std::int64_t size) override {
    struct stat st;
    if (diskFull && ::fstat(fd, &st) == 0 && offset + size > st.st_size) return kIsamDiskFull;
    if (failWrite > 0 && --failWrite == 0) return code;
    return FileIo::Extend(fd, offset, size);
  }
  // A full disk has no room to set aside either.
  int Reserve(int fd, std::int64_t offset, std::int64_t size) override {
    struct stat st;
    if (diskFull && ::fstat(fd, &st) == 0 && offset + size > st.st_size) return kIsamDiskFull;
    return FileIo::Reserve(fd, offset, size);
  }
  int Read(int fd, std::int64_t offset, void* buffer, std::size_t size) override {
    if (failRead > 0 && --failRead == 0) return code;
    return FileIo::Read(fd, offset, buffer, size);
  }
};

class FaultTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetFileIo(&io_);
  }
  void TearDown() override {
    SetFileIo(nullptr);
    EngineTest::TearDown();
  }
  std::vector<std::uint8_t> Rec(std::size_t n) { return std::vector<std::uint8_t>(n, 0); }
  FaultyIo io_;
};

TEST_F(FaultTest, FailedAddRecGivesItsNumberBack) {
  Fileblock* fb = Make(40, {});
  for (int i = 0; i < 4; ++i) AddRec(fb, Rec(40).data());
  DeleteRec(fb, 2);
  DeleteRec(fb, 3);
  io_.failWrite = 1;
  EXPECT_EQ(AddRec(fb, Rec(40).data()), 0);
  EXPECT_EQ(IsamError, kIsamDiskFull);
  EXPECT_EQ(AddRec(fb, Rec(40).data()), 3);
  io_.diskFull = true;
  AddRec(fb, Rec(40).data());  // takes 2 from the chain: an overwrite, allowed
  EXPECT_TRUE(IsamOK);
  EXPECT_EQ(AddRec(fb, Rec(40).data()), 0);  // would grow the file
  EXPECT_EQ(IsamError, kIsamDiskFull);
  io_.diskFull = false;
  EXPECT_EQ(AddRec(fb, Rec(40).data()), 5);
}

TEST_F(FaultTest, HeldRecordsMeetAFullDiskAtOnceAndNeverMissFromACleanFile) {
  Fileblock* fb = Make(40, {});
  HoldAppends(fb, true);
  // No room on the disk: the add that needs some fails at once, nothing held.
  io_.diskFull = true;
  EXPECT_EQ(AddVariableRec(fb, Rec(60).data(), 60), 0);
  EXPECT_EQ(IsamError, kIsamDiskFull);
  EXPECT_EQ(HighestRecordNumber(fb), 0);
  io_.diskFull = false;
  std::vector<std::int32_t> heads;
  for (int i = 0; i < 100; ++i) {
    auto r = Rec(60);
    r[10] = static_cast<std::uint8_t>(i);
    heads.push_back(AddVariableRec(fb, r.data(), r.size()));
  }
  ASSERT_TRUE(IsamOK) << IsamError;
  EXPECT_EQ(ReadFileBytes(DataPath()).size(), 40u) << "the records are held, not written";
  // A write that fails keeps them held and the file marked in use; the
  // next flush writes them.
  io_.code = kIsamCriticalError;
  io_.failWrite = 1;
  FlushFileblock(fb);
  EXPECT_EQ(IsamError, kIsamCriticalError);
  EXPECT_EQ(ParseDataHeader(ReadFileBytes(DataPath())).inUse, 1);
  FlushFileblock(fb);
  ASSERT_TRUE(IsamOK) << IsamError;
  CloseFileblock(fb);
  struct stat st {};
  ASSERT_EQ(::stat(DataPath().c_str(), &st), 0);
  EXPECT_LE(st.st_blocks * 512, st.st_size + 65536) << "the room set aside past the end is given back";
  fb = OpenFileblock(Name());
  ASSERT_TRUE(IsamOK) << IsamError;
  for (int i = 0; i < 100; ++i) {
    std::vector<std::uint8_t> back(60);
    EXPECT_EQ(GetVariableRec(fb, heads[static_cast<std::size_t>(i)], back.data(), back.size()), 60u);
    EXPECT_EQ(back[10], i);
  }
  // A close that cannot write what is held leaves the file to the rebuild.
  HoldAppends(fb, true);
  AddVariableRec(fb, Rec(60).data(), 60);
  io_.failWrite = 1;
  CloseFileblock(fb);
  EXPECT_EQ(IsamError, kIsamErrorWhileClosing);
  EXPECT_EQ(OpenFileblock(Name()), nullptr);
  EXPECT_EQ(IsamError, kIsamFileblockDefective);
}

TEST_F(FaultTest, FailedVariableRecordRestoresTheDeletedChain) {
  Fileblock* fb = Make(40, {});
  std::vector<std::int32_t> heads;
  for (int i = 0; i < 6; ++i) heads.push_back(AddVariableRec(fb, Rec(60).data(), 60));
  DeleteVariableRec(fb, heads[1]);
  DeleteVariableRec(fb, heads[4]);
  FlushFileblock(fb);
  auto before = ReadFileBytes(DataPath());
  // 300 bytes need 9 sections: 4 come off the chain, 5 would grow the file.
  io_.diskFull = true;
  EXPECT_EQ(AddVariableRec(fb, Rec(300).data(), 300), 0);
  EXPECT_EQ(IsamError, kIsamDiskFull);
  io_.diskFull = false;
  FlushFileblock(fb);
  auto after = ReadFileBytes(DataPath());
  EXPECT_EQ(DeletedChain(after), DeletedChain(before));
  EXPECT_EQ(ParseDataHeader(after).highest, ParseDataHeader(before).highest);
  EXPECT_EQ(ParseDataHeader(after).freeCount, ParseDataHeader(before).freeCount);
  // A failed rewrite keeps the old record.
  auto bigger = Rec(300);
  bigger[10] = 42;
  io_.diskFull = true;
  PutVariableRec(fb, heads[0], bigger.data(), bigger.size());
  EXPECT_EQ(IsamError, kIsamDiskFull);
  io_.diskFull = false;
  EXPECT_EQ(GetVariableRecLength(fb, heads[0]), 60u);
  PutVariableRec(fb, heads[0], bigger.data(), bigger.size());
  ASSERT_TRUE(IsamOK);
  std::vector<std::uint8_t> back(400);
  back.resize(GetVariableRec(fb, heads[0], back.data(), back.size()));
  EXPECT_EQ(back, bigger);
}

TEST_F(FaultTest, FullDiskRefusesASplitCleanly) {
  Fileblock* fb = Make(112, {{10, false}});
  for (int i = 0; i < 62; ++i) AddKey(fb, 1, i + 1, std::to_string(1000 + i));
  FlushFileblock(fb);
  io_.diskFull = true;
  AddKey(fb, 1, 99, "9999");
  EXPECT_EQ(IsamError, kIsamDiskFull);
  EXPECT_EQ(UsedKeys(fb, 1), 62);
  io_.diskFull = false;
  FlushFileblock(fb);
  ASSERT_TRUE(IsamOK);
  RawIndexFile ix(IndexPath(), 1);
  EXPECT_EQ(ix.CheckTree(1), "");
  EXPECT_EQ(ix.Keys(1).size(), 62u);
  AddKey(fb, 1, 99, "9999");
  EXPECT_TRUE(IsamOK);
}

TEST_F(FaultTest, FailedFlushLeavesTheFileblockMarkedInUse) {
  Fileblock* fb = Make(112, {{10, false}});
  AddRec(fb, Rec(112).data());
  AddKey(fb, 1, 1, "A");
  io_.code = kIsamCriticalError;
  io_.failWrite = 1;  // the page
  FlushFileblock(fb);
  EXPECT_EQ(IsamError, kIsamCriticalError);
  EXPECT_EQ(ParseDataHeader(ReadFileBytes(DataPath())).inUse, 1);
  io_.failWrite = 1;
  CloseFileblock(fb);
  EXPECT_EQ(IsamError, kIsamErrorWhileClosing);
  EXPECT_EQ(fb, nullptr);
  EXPECT_EQ(OpenFileblock(Name()), nullptr);
  EXPECT_EQ(IsamError, kIsamFileblockDefective);
}

TEST_F(FaultTest, ReadErrorsAreReported) {
  Fileblock* fb = Make(112, {{10, false}});
  std::int32_t n = AddVariableRec(fb, Rec(300).data(), 300);
  for (int i = 0; i < 100; ++i) AddKey(fb, 1, i, std::to_string(100 + i));
  CloseFileblock(fb);
  fb = OpenFileblock(Name());
  io_.code = kIsamCriticalError;
  std::vector<std::uint8_t> back(400);
  io_.failRead = 2;  // the first continuation
  GetVariableRec(fb, n, back.data(), back.size());
  EXPECT_EQ(IsamError, kIsamCriticalError);
  io_.failRead = 1;
  std::int32_t ref = 0;
  FindKey(fb, 1, "150", ref);
  EXPECT_EQ(IsamError, kIsamCriticalError);
  FindKey(fb, 1, "150", ref);
  EXPECT_TRUE(IsamOK);
  EXPECT_EQ(ref, 50);
}

}  // namespace
}  // namespace vorn::engine::testing
