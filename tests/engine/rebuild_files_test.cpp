// Rebuild and reorganise: the backup, the data pass with its unreadable
// chains, the index passes with their duplicates, the report and the codes.
#include "catalog/engine/rebuild_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <tuple>

#include "catalog/engine/isam.h"
#include "catalog/engine/key_batch.h"
#include "engine/engine_fixture.h"
#include "engine/format_reader.h"

namespace vorn::engine::testing {
namespace {

namespace fs = std::filesystem;

// Section length of every fileblock in these tests. As the records tests show for 112, a head then
// carries 106 data bytes, bytes 106 and 107 hold the used length, and bytes 108 to 111 hold the
// link, which is the spot the `Link` helpers below patch.
constexpr std::int32_t kLength = 112;

// A record: 4 zero bytes, the name, '|', then filler up to `length` bytes.
std::vector<std::uint8_t> Rec(const std::string& name, std::size_t length) {
  // Records handed to the engine start with four zero bytes, the form the reorganise test says a
  // stored record always has.
  std::vector<std::uint8_t> r(4, 0);
  for (char c : name + '|') r.push_back(static_cast<std::uint8_t>(c));
  // The filler depends on the position, not on the name. For example, `Rec("ab", 10)` gives four
  // zeros, then 'a', 'b' and '|' at 4 to 6, then 'h', 'i' and 'j' at positions 7 to 9.
  for (std::size_t i = r.size(); i < length; ++i) r.push_back(static_cast<std::uint8_t>('a' + i % 26));
  return r;
}

// Skips the four leading bytes and stops at the first '|'. With no '|' present, `find` gives npos
// and `substr` keeps the rest, while an empty name yields "".
std::string NameOf(RecordBytes r) {
  std::string text(r.begin() + 4, r.end());
  return text.substr(0, text.find('|'));
}

// The cast to unsigned char keeps `toupper` defined for bytes above 127. Upper-casing is what
// makes names such as "Disk" and "DISK" collide in index 2.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Writes the value least significant byte first, so 9999 (0x270F) lands as 0F 27 00 00. Opening
// with both in and out keeps the rest of the file instead of truncating it.
void PatchInt32(const std::string& path, std::int64_t at, std::int32_t value) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(at);
  for (int i = 0; i < 4; ++i) f.put(static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Index 1: the name (duplicates allowed); index 2: the name upper-cased
// (no duplicates).
const std::vector<IndexDefinition> kIndexes{{20, true}, {20, false}};

class RebuildTest : public EngineTest {
 protected:
  RebuildTest() {
    // Index 1 keys on the name as stored and index 2 on its upper-case form, so the no-duplicates
    // index is the one that rejects names differing only in case.
    hooks_.buildKey = [](RecordBytes r, int index) {
      return index == 1 ? NameOf(r) : Upper(NameOf(r));
    };
    // Logs every progress call. Returning false when the pass index equals `stopAt_` makes the
    // rebuild stop with `kIsamProgressFailed`, and the default of -1 never matches a pass.
    hooks_.progress = [this](int index, std::int32_t read, std::int32_t written, RecordBytes r) {
      calls_.emplace_back(index, read, written, NameOf(r));
      return index != stopAt_;
    };
  }

  // A closed fileblock holding `records` (no keys); returns the heads.
  std::vector<std::int32_t> Fill(const std::vector<std::vector<std::uint8_t>>& records) {
    // The records go in with no keys, so the index contents seen after a rebuild come from the
    // rebuild alone. Heads are returned in the order the records were added.
    Fileblock* fb = Make(kLength, kIndexes);
    std::vector<std::int32_t> heads;
    for (const auto& r : records) heads.push_back(AddVariableRec(fb, r.data(), r.size()));
    CloseFileblock(fb);
    EXPECT_TRUE(IsamOK) << IsamError;
    return heads;
  }

  void Rebuild() { RebuildFiles(Name(), kLength, kIndexes, hooks_); }

  // The records of the data file in record order, read from the file.
  std::vector<std::vector<std::uint8_t>> Records() const {
    // Reads the data file's bytes directly rather than through the engine, so the checks see
    // exactly what the rebuild wrote.
    auto file = ReadFileBytes(DataPath());
    std::vector<std::vector<std::uint8_t>> records;
    for (std::int32_t head : ActiveHeads(file)) records.push_back(RawVariableRecord(file, head));
    return records;
  }

  // Every file of the folder with its bytes.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    // A directory inside the folder is recorded as "<dir>", so a report path turned into a
    // directory still compares between snapshots.
    for (const auto& entry : fs::directory_iterator(dir_))
      files[entry.path().filename().string()] =
          entry.is_regular_file() ? Text(ReadFileBytes(entry.path().string())) : "<dir>";
    return files;
  }

  // These match the names `MakeRebuildFileNames` derives when no separate backup is given: the
  // base name plus ".SAV" and ".MSG".
  std::string BackupPath() const { return Name() + ".SAV"; }
  std::string ReportPath() const { return Name() + ".MSG"; }

  RebuildHooks hooks_;
  std::vector<std::tuple<int, std::int32_t, std::int32_t, std::string>> calls_;
  int stopAt_ = -1;
};

TEST_F(RebuildTest, FileNamesOfTheRebuild) {
  const struct {
    const char* name;
    const char* data;
    const char* index;
    const char* backup;
    const char* report;
    bool separate;
  } cases[] = {
      {"CAT", "CAT.DAT", "CAT.IX", "CAT.SAV", "CAT.MSG", false},
      {" d/CAT.X ", "d/CAT.DAT", "d/CAT.IX", "d/CAT.SAV", "d/CAT.MSG", false},
      {"A;B", "A.DAT", "B.IX", "A.SAV", "A.MSG", false},
      {"A;B;C.BAK", "A.DAT", "B.IX", "C.SAV", "A.MSG", true},
  };
  // Each case checks several things: surrounding blanks and an extension are dropped, ';' splits
  // the data and index names, and only a third part sets a separate backup, which also names the
  // backup file.
  for (const auto& c : cases) {
    RebuildFileNames names = MakeRebuildFileNames(c.name);
    EXPECT_EQ(names.data, c.data) << c.name;
    EXPECT_EQ(names.index, c.index) << c.name;
    EXPECT_EQ(names.backup, c.backup) << c.name;
    EXPECT_EQ(names.report, c.report) << c.name;
    EXPECT_EQ(names.separateBackup, c.separate) << c.name;
  }
}

TEST_F(RebuildTest, DeletedIndexIsRecreatedAndRecordsKeepTheirOrder) {
  Fileblock* fb = Make(kLength, kIndexes);
  std::map<std::string, std::int32_t> head;
  for (auto [name, length] : {std::pair{"alpha", 112}, {"bravo", 50}, {"charlie", 400},
                              {"delta", 30}, {"echo", 300}}) {
    auto r = Rec(name, static_cast<std::size_t>(length));
    head[name] = AddVariableRec(fb, r.data(), r.size());
  }
  // Deleted sections and reuse: foxtrot takes delta's freed section.
  DeleteVariableRec(fb, head["bravo"]);
  DeleteVariableRec(fb, head["delta"]);
  auto foxtrot = Rec("foxtrot", 60);
  head["foxtrot"] = AddVariableRec(fb, foxtrot.data(), foxtrot.size());
  // delta and foxtrot both fit one 112-byte section, so the freed head is handed straight back.
  ASSERT_EQ(head["foxtrot"], head["delta"]);
  CloseFileblock(fb);
  ASSERT_TRUE(IsamOK);
  const auto before = Records();
  ASSERT_EQ(before.size(), 4u);  // alpha, foxtrot, charlie, echo by head number
  // With the index gone, opening is refused as defective, which is the state a rebuild is meant to
  // repair.
  fs::remove(IndexPath());
  EXPECT_EQ(OpenFileblock(Name()), nullptr);
  EXPECT_EQ(IsamError, kIsamFileblockDefective);

  Rebuild();
  ASSERT_TRUE(IsamOK) << IsamError;

  EXPECT_EQ(Records(), before);
  auto data = ReadFileBytes(DataPath());
  RawDataHeader h = ParseDataHeader(data);
  // The rebuilt data file is written densely, so no deleted sections remain to chain.
  EXPECT_EQ(h.firstFree, -1);
  EXPECT_EQ(h.freeCount, 0);
  EXPECT_EQ(h.inUse, 0);
  EXPECT_EQ(h.highest, 2 + 1 + 4 + 3);  // sections of 112, 60, 400 and 300 bytes
  // A continuation is allocated before its head. alpha's 112 bytes need two sections, so section 1
  // takes the tail and the head becomes 2.
  EXPECT_EQ(ActiveHeads(data).front(), 2) << "the first record is again record 2";
  // A successful rebuild removes the backup it made.
  EXPECT_FALSE(fs::exists(BackupPath()));
  EXPECT_FALSE(fs::exists(ReportPath())) << "no problem, no report";

  RawIndexFile index(IndexPath(), 2);
  std::vector<std::pair<std::string, std::int32_t>> byName, byUpper;
  for (std::int32_t n : ActiveHeads(data)) {
    std::string name = NameOf(RawVariableRecord(data, n));
    byName.emplace_back(name, n);
    byUpper.emplace_back(Upper(name), n);
  }
  // Sorting (key, record) pairs gives the order an index walk returns, including the record number
  // as tie-breaker.
  std::sort(byName.begin(), byName.end());
  std::sort(byUpper.begin(), byUpper.end());
  EXPECT_EQ(index.Keys(1), byName);
  EXPECT_EQ(index.Keys(2), byUpper);
  // `CheckTree` returns an empty string when the tree is consistent.
  EXPECT_EQ(index.CheckTree(1), "");
  EXPECT_EQ(index.CheckTree(2), "");
  fb = OpenFileblock(Name());
  EXPECT_TRUE(IsamOK) << IsamError;
  CloseFileblock(fb);

  // Progress: the data pass, then each index, with counters reset per pass.
  ASSERT_EQ(calls_.size(), 12u);
  EXPECT_EQ(calls_[0], std::make_tuple(0, 1, 1, std::string("alpha")));
  EXPECT_EQ(calls_[3], std::make_tuple(0, 4, 4, std::string("echo")));
  EXPECT_EQ(calls_[4], std::make_tuple(1, 1, 1, std::string("alpha")));
  EXPECT_EQ(calls_[11], std::make_tuple(2, 4, 4, std::string("echo")));
}

TEST_F(RebuildTest, EmptyKeysAreEnteredOnlyWhenAsked) {
  for (bool addEmpty : {false, true}) {
    // The empty name gives an empty key on both indexes; only index 1's count is checked.
    Fill({Rec("", 40), Rec("named", 40)});
    hooks_.addEmptyKeys = addEmpty;
    Rebuild();
    ASSERT_TRUE(IsamOK) << IsamError;
    Fileblock* fb = OpenFileblock(Name());
    EXPECT_EQ(UsedKeys(fb, 1), addEmpty ? 2 : 1) << addEmpty;
    CloseFileblock(fb);
  }
}

TEST_F(RebuildTest, UnreadableChainsAreDumpedAndLeftOut) {
  auto heads = Fill({Rec("good1", 200), Rec("loop", 200), Rec("pastend", 200), Rec("cycle", 400),
                     Rec("badused", 200), Rec("tohead", 200), Rec("good2", 200)});
  const std::string data = DataPath();
  // Byte offset of a section's link: section n starts at n * kLength, and the link sits at 108
  // within it.
  auto Link = [&](std::int32_t section) { return static_cast<std::int64_t>(section) * kLength + 108; };
  auto file = ReadFileBytes(data);
  std::vector<std::int32_t> cycle;
  // Collects the sections of the 400-byte record, head first, so `cycle[1]` and `cycle[2]` are two
  // of its continuations.
  RawVariableRecord(file, heads[3], &cycle);
  PatchInt32(data, Link(heads[1] - 1), heads[1] - 1);  // a continuation linking to itself
  PatchInt32(data, Link(heads[2]), 9999);              // a link past the end of the file
  PatchInt32(data, Link(cycle[2]), cycle[1]);          // two continuations in a ring
  // Byte 106 is the low byte of the head's used length. 107 is one more than the 106 data bytes a
  // head holds.
  std::fstream(data, std::ios::in | std::ios::out | std::ios::binary)
      .seekp(heads[4] * kLength + 106).put(static_cast<char>(107));  // more than a head holds
  PatchInt32(data, Link(heads[5]), heads[0]);  // a link to another record's head
  file = ReadFileBytes(data);
  std::string expected;
  // Expects one entry per broken record, in record order, each dumping only the raw head section
  // and ending with a blank line.
  for (int bad : {1, 2, 3, 4, 5})
    expected += "Data not readable\r\nDump follows\r\n" + Text(RawRecord(file, heads[bad])) + "\r\n\r\n";
  fs::remove(IndexPath());

  Rebuild();
  ASSERT_TRUE(IsamOK) << IsamError;

  auto records = Records();
  // All five patched records are left out; only the two untouched ones are written.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(NameOf(records[0]), "good1");
  EXPECT_EQ(NameOf(records[1]), "good2");
  EXPECT_EQ(Text(ReadFileBytes(ReportPath())), expected);
  EXPECT_FALSE(fs::exists(BackupPath()));
}

// "Disk" and "DISK" share the index 2 key "DISK". The later record is refused there, and its key
// already entered in index 1 is taken out as well.
TEST_F(RebuildTest, DuplicateKeyRemovesTheLaterRecordWithItsEarlierKeys) {
  auto disk = Rec("DISK", 150);
  Fill({Rec("Disk", 150), Rec("other", 60), disk});
  // An existing report is appended to, not replaced.
  WriteText(ReportPath(), "earlier report\r\n");  // kept: the new entry is appended

  Rebuild();
  ASSERT_TRUE(IsamOK) << IsamError;

  auto records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(NameOf(records[0]), "Disk");
  EXPECT_EQ(NameOf(records[1]), "other");
  RawIndexFile index(IndexPath(), 2);
  auto heads = ActiveHeads(ReadFileBytes(DataPath()));
  EXPECT_EQ(index.Keys(1), (std::vector<std::pair<std::string, std::int32_t>>{
                               {"Disk", heads[0]}, {"other", heads[1]}}));
  // A count of 2 shows that DISK's index 1 key was removed, not just hidden from the walk.
  EXPECT_EQ(index.Header(1).keyCount, 2);
  // The report names the key, the number of the index that refused it, and dumps the whole refused
  // record.
  EXPECT_EQ(Text(ReadFileBytes(ReportPath())),
            "earlier report\r\nKey DISK\r\nwith Number 2 duplicate!\r\nDump follows\r\n" + Text(disk) +
                "\r\n\r\n");
  // The record left out is not handed on as processed.
  for (const auto& call : calls_)
    if (std::get<0>(call) == 2) {
      EXPECT_NE(std::get<3>(call), "DISK");
    }
}

TEST_F(RebuildTest, SortedAndRecordOrderIndexPassesAgree) {
  // Names that often differ only in letter case, so that index 2 (without
  // duplicates) rejects many records, some of them holding several sections,
  // with deleted sections in between.
  std::mt19937 random(11);
  std::vector<std::vector<std::uint8_t>> records;
  for (int n = 0; n < 600; ++n) {
    std::string name;
    // Upper-casing maps "abcdAB" onto four letters. Names of 1 to 3 letters therefore give at most
    // 4 + 16 + 64 = 84 distinct index 2 keys among the 514 records left after deleting every
    // seventh, so most are refused.
    for (std::size_t k = 1 + random() % 3; k > 0; --k) name += "abcdAB"[random() % 6];
    // Lengths of 20 to 319 bytes take one to three 112-byte sections.
    records.push_back(Rec(name, 20 + random() % 300));
  }
  struct Outcome {
    std::vector<std::uint8_t> data;
    std::vector<std::pair<std::string, std::int32_t>> keys1, keys2;
    std::string report;
    decltype(calls_) calls;
  };
  // Each run builds the same file from the same records, with the same deletions, so any
  // difference in the outcome comes from the batch limit alone.
  auto RunWithLimit = [&](std::size_t limit) {
    Fileblock* fb = Make(kLength, kIndexes);
    std::vector<std::int32_t> heads;
    for (const auto& r : records) heads.push_back(AddVariableRec(fb, r.data(), r.size()));
    for (std::size_t k = 0; k < heads.size(); k += 7) DeleteVariableRec(fb, heads[k]);
    CloseFileblock(fb);
    EXPECT_TRUE(IsamOK) << IsamError;
    fs::remove(IndexPath());
    fs::remove(ReportPath());
    calls_.clear();
    SetKeyBatchLimit(limit);
    Rebuild();
    // The limit is reset right away so that later runs and tests use the default.
    SetKeyBatchLimit(kDefaultKeyBatchLimit);
    EXPECT_TRUE(IsamOK) << IsamError;
    RawIndexFile index(IndexPath(), 2);
    EXPECT_EQ(index.CheckTree(1), "");
    EXPECT_EQ(index.CheckTree(2), "");
    Outcome outcome{ReadFileBytes(DataPath()), index.Keys(1), index.Keys(2),
                    Text(ReadFileBytes(ReportPath())), calls_};
    // Removes the files so the next run starts from nothing.
    DeleteFileblock(Name());
    return outcome;
  };

  // The run with limit 0 is the reference that the batched runs must match byte for byte.
  const Outcome inRecordOrder = RunWithLimit(0);
  // A non-empty report confirms that duplicates were really met.
  ASSERT_GT(inRecordOrder.report.size(), 0u);
  ASSERT_LT(inRecordOrder.keys2.size(), 400u) << "many duplicates were left out";
  // The default batch holds every key; two pages run out part of the way.
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  for (std::size_t limit : {kDefaultKeyBatchLimit, 2 * page}) {
    SCOPED_TRACE(limit);
    const Outcome outcome = RunWithLimit(limit);
    EXPECT_EQ(outcome.data, inRecordOrder.data);
    EXPECT_EQ(outcome.keys1, inRecordOrder.keys1);
    EXPECT_EQ(outcome.keys2, inRecordOrder.keys2);
    EXPECT_EQ(outcome.report, inRecordOrder.report);
    // Progress calls must also match, so batching may not change which records are reported, nor
    // their order.
    EXPECT_EQ(outcome.calls, inRecordOrder.calls);
  }
}

TEST_F(RebuildTest, BackupBesideTheDataFileIsRefusedAndNothingChanges) {
  Fill({Rec("one", 40)});
  // Any file at the backup path blocks the rebuild, whatever it holds.
  WriteText(BackupPath(), "an interrupted rebuild's backup");
  const auto before = Snapshot();

  Rebuild();

  EXPECT_EQ(IsamError, kIsamBackupAndDataExist);
  // The refusal happens before anything in the folder is touched.
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(RebuildTest, InterruptedRebuildResumesFromTheBackupAlone) {
  Fill({Rec("one", 40), Rec("two", 300)});
  const auto before = Records();
  // Leaves only the backup, as after a rebuild that had not yet written a data file. The rebuild
  // reads from it and removes it once done.
  fs::rename(DataPath(), BackupPath());
  fs::remove(IndexPath());

  Rebuild();
  ASSERT_TRUE(IsamOK) << IsamError;

  EXPECT_EQ(Records(), before);
  EXPECT_FALSE(fs::exists(BackupPath()));
  EXPECT_EQ(RawIndexFile(IndexPath(), 2).Header(1).keyCount, 2);
}

TEST_F(RebuildTest, BadArgumentsAndMissingFilesChangeNothing) {
  Fill({Rec("one", 40)});
  const auto before = Snapshot();
  const struct {
    std::int32_t length;
    std::vector<IndexDefinition> indexes;
    int code;
  } cases[] = {
      {65521, kIndexes, kIsamRecordLengthTooLarge},
      {20, kIndexes, kIsamRecordLengthTooSmall},
      {kLength, {{31, false}}, kIsamKeyLengthInvalid},
  };
  // Each argument error is reported before any file is touched.
  for (const auto& c : cases) {
    RebuildFiles(Name(), c.length, c.indexes, hooks_);
    EXPECT_EQ(IsamError, c.code);
    EXPECT_EQ(Snapshot(), before);
  }
  // A name with neither a data file nor a backup is refused with its own code.
  RebuildFiles(Name("NONE"), kLength, kIndexes, hooks_);
  EXPECT_EQ(IsamError, kIsamNoDataNoBackup);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(RebuildTest, StoppedRebuildMakesTheNextOpenAskAgain) {
  // Stopped in the data pass: the backup stays beside a partial data file,
  // which the next rebuild refuses to touch. Stopped in an index pass: the
  // data is complete and the next rebuild succeeds.
  for (int stop : {0, 1}) {
    SCOPED_TRACE(stop);
    Fill({Rec("one", 40), Rec("two", 300)});
    const auto records = Records();
    stopAt_ = stop;
    Rebuild();
    EXPECT_EQ(IsamError, kIsamProgressFailed);
    // Only a stop in the data pass leaves the backup behind. A stop in an index pass happens after
    // the data file is complete.
    EXPECT_EQ(fs::exists(BackupPath()), stop == 0);
    // Either way the index is incomplete, so opening is refused.
    EXPECT_EQ(OpenFileblock(Name()), nullptr);
    EXPECT_EQ(IsamError, kIsamFileblockDefective);
    stopAt_ = -1;
    Rebuild();
    if (stop == 0) {
      EXPECT_EQ(IsamError, kIsamBackupAndDataExist);
      fs::remove(BackupPath());
      continue;
    }
    ASSERT_TRUE(IsamOK) << IsamError;
    EXPECT_EQ(Records(), records);
  }
}

TEST_F(RebuildTest, ReportThatCannotBeWrittenEndsTheRebuild) {
  auto heads = Fill({Rec("good", 200), Rec("bad", 200)});
  // A link past the end makes the second record unreadable, so the rebuild must write a report
  // entry.
  PatchInt32(DataPath(), static_cast<std::int64_t>(heads[1]) * kLength + 108, 9999);
  // A directory at the report path makes opening the report as a file fail.
  fs::create_directory(ReportPath());  // the report cannot be opened as a file

  Rebuild();

  EXPECT_EQ(IsamError, kIsamReportWriteFailed + 5);
  EXPECT_EQ(OpenFileblock(Name()), nullptr);
  EXPECT_EQ(IsamError, kIsamFileblockDefective);
}

TEST_F(RebuildTest, BackupThatCannotBeNamedIsRefused) {
  Fill({Rec("one", 40)});
  const auto before = Snapshot();
  // The third part names the backup. A 300-character file name exceeds what common file systems
  // allow, so renaming the data file to it fails.
  std::string name = Name() + ";" + Name() + ";" + (dir_ / std::string(300, 'B')).string();
  RebuildFiles(name, kLength, kIndexes, hooks_);
  EXPECT_EQ(IsamError, kIsamBackupRenameFailed);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(RebuildTest, SeparateBackupOnAnotherFileSystemIsCopied) {
  const fs::path other = "/dev/shm";
  struct stat a, b;
  // The test only means something when /dev/shm is on a different device from the test folder,
  // since a rename cannot cross devices.
  if (::stat(other.c_str(), &a) != 0 || ::stat(dir_.c_str(), &b) != 0 || a.st_dev == b.st_dev)
    GTEST_SKIP() << "needs a second file system";
  Fill({Rec("one", 40), Rec("two", 300)});
  const auto before = Records();
  const fs::path backup = other / ("vorn_rebuild_" + std::to_string(::getpid()));
  RebuildFiles(Name() + ";" + Name() + ";" + backup.string(), kLength, kIndexes, hooks_);
  ASSERT_TRUE(IsamOK) << IsamError;
  EXPECT_EQ(Records(), before);
  // The copied backup is removed after success, like a renamed one.
  EXPECT_FALSE(fs::exists(backup.string() + ".SAV"));
  EXPECT_EQ(RawIndexFile(IndexPath(), 2).Header(2).keyCount, 2);
}

TEST_F(RebuildTest, ReorganiseConvertsRecordsToANewLength) {
  Fill({Rec("keep", 100), Rec("drop", 100), Rec("also", 250)});
  ConvertRecFunction convert = [](const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out) {
    std::string name = NameOf(in);
    // Returning false leaves the record out of the reorganised file.
    if (name == "drop") return false;
    out = Rec(Upper(name) + "2", in.size() + 10);
    out[0] = 7;  // a stored record always starts with four zero bytes
    return true;
  };
  ReorganiseFiles(Name(), 60, kIndexes, hooks_, convert);
  ASSERT_TRUE(IsamOK) << IsamError;

  auto file = ReadFileBytes(DataPath());
  // The data file is rewritten with the new record length of 60.
  EXPECT_EQ(ParseDataHeader(file).recordLength, 60);
  auto records = Records();
  ASSERT_EQ(records.size(), 2u);
  // The expected record has its first byte put back to 0 to match what the engine stores.
  auto keep = Rec("KEEP2", 110);
  keep[0] = 0;
  EXPECT_EQ(records[0], keep);
  EXPECT_EQ(NameOf(records[1]), "ALSO2");
  // 250 bytes plus the 10 the conversion adds.
  EXPECT_EQ(records[1].size(), 260u);
  auto keys = RawIndexFile(IndexPath(), 2).Keys(1);
  ASSERT_EQ(keys.size(), 2u);
  // Keys are in index order, not record order.
  EXPECT_EQ(keys[0].first, "ALSO2");
  EXPECT_EQ(keys[1].first, "KEEP2");
}

}  // namespace
}  // namespace vorn::engine::testing
