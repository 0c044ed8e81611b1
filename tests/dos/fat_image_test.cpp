// The image drive on a FAT12 floppy made by mkfs.fat and mtools, compared
// with what mdir, mattrib and minfo recorded about it; corrupt variants of it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "dos/dir_search.h"
#include "dos/dos_errors.h"
#include "dos/drive_table.h"
#include "dos/fat_layout.h"
#include "dos/fat_volume.h"
#include "dos/read_only_file.h"
#include "dos_test_support.h"

namespace vorn::dos {
namespace {

using testing::FixturePath;
using testing::ReadFile;
using testing::SearchNames;

// Maps A: to the fixture image; a clean fixture must give no messages.
DriveTable FixtureDrives(const std::string& image = FixturePath("fat12.img")) {
  std::vector<std::string> messages;
  DriveTable drives = DriveTable::Build(("A=" + image).c_str(), "/", messages);
  EXPECT_TRUE(messages.empty());
  return drives;
}

// Builds "1 2 3 ... 1500 ", which DATA.BIN must hold. That is 6393 bytes: 18 + 270 + 3600 + 2505
// for the one- to four-digit numbers with their blanks.
std::string DataBinContent() {
  std::string text;
  for (int i = 1; i <= 1500; ++i) text += std::to_string(i) + " ";
  return text;
}

TEST(FatImage, ListingMatchesMdirAndMattrib) {
  DriveTable drives = FixtureDrives();
  testing::ExpectListingMatchesMtools(drives, 'A', ReadFile(FixturePath("fat12.mdir")),
                                      ReadFile(FixturePath("fat12.mattrib")));
}

TEST(FatImage, SearchAttributeAndMaskRules) {
  DriveTable drives = FixtureDrives();
  using Names = std::vector<std::string>;
  struct Case {
    const char* mask;
    uint8_t attr;
    Names names;
  } cases[] = {
      {"A:\\*.*", 0x20, {"README.TXT", "DATA.BIN", "RO.TXT", "LOWER.TXT", "LONGFI~1.TEX"}},
      {"A:\\*.*", 0x30,
       {"UTIL", "EMPTY", "README.TXT", "DATA.BIN", "RO.TXT", "LOWER.TXT", "LONGFI~1.TEX"}},
      {"A:\\*.*", 0x08, {"FIXTURE"}},
      {"A:\\*.*", 0x26,
       {"README.TXT", "DATA.BIN", "HIDDEN.SYS", "RO.TXT", "LOWER.TXT", "LONGFI~1.TEX"}},
      {"A:\\*.*", 0x12, {"UTIL", "HIDDIR", "EMPTY", "README.TXT", "DATA.BIN", "RO.TXT",
                         "LOWER.TXT", "LONGFI~1.TEX"}},
      {"A:\\*.*", 0x2F, {"FIXTURE", "README.TXT", "DATA.BIN", "HIDDEN.SYS", "RO.TXT",
                         "LOWER.TXT", "LONGFI~1.TEX"}},
      {"A:\\*.TXT", 0x20, {"README.TXT", "RO.TXT", "LOWER.TXT"}},
      {"A:\\r?.*", 0x20, {"RO.TXT"}},
      {"A:\\*", 0x10, {"UTIL", "EMPTY"}},
      {"A:\\util\\*.*", 0x10, {".", "..", "DEEP", "TOOL.COM"}},
      {"A:\\UTIL\\DEEP\\*.*", 0x20, {"NOTE.TXT"}},
      {"A:\\HIDDIR\\*.*", 0x20, {"FILE.TXT"}},
      {"A:\\UTIL\\*.*", 0x08, {}},
  };
  // Except 0x08 alone, which returns only the volume label, plain files come with any value.
  // Hidden, system and directory entries come only when their bits are asked for. So 0x26 adds
  // HIDDEN.SYS but not HIDDIR, which also needs 0x10. And 0x12 adds HIDDIR but not HIDDEN.SYS,
  // which carries the system bit. The label lives only in the root, so UTIL with 0x08 is empty.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " attr " + std::to_string(c.attr));
    EXPECT_EQ(SearchNames(drives, c.mask, c.attr), c.names);
  }
}

TEST(FatImage, FailedSearchesGiveDosErrors) {
  DriveTable drives = FixtureDrives();
  struct Case {
    const char* mask;
    uint8_t attr;
    int code;
  } cases[] = {
      {"A:\\EMPTY\\*.*", 0x20, kNoMoreFiles},  {"A:\\*.XYZ", 0x20, kNoMoreFiles},
      {"A:\\NOPE.TXT", 0x20, kFileNotFound},   {"A:\\NOPE\\*.*", 0x20, kPathNotFound},
      {"A:\\README.TXT\\*.*", 0x20, kPathNotFound}, {"Q:\\*.*", 0x20, kInvalidDrive},
  };
  for (const Case& c : cases) {
    int rc = -1;
    SearchNames(drives, c.mask, c.attr, &rc);
    EXPECT_EQ(rc, c.code) << c.mask;
  }
}

TEST(FatImage, TimeStampsAsStored) {
  DriveTable drives = FixtureDrives();
  struct Case {
    const char* name;
    DosStamp stamp;
  } cases[] = {
      {"README.TXT", {PackDosDate(1994, 6, 15), PackDosTime(10, 20, 30)}},
      {"HIDDEN.SYS", {PackDosDate(1980, 1, 1), PackDosTime(0, 0, 0)}},
      {"RO.TXT", {PackDosDate(2107, 12, 31), PackDosTime(23, 59, 58)}},
      {"LOWER.TXT", {PackDosDate(1999, 12, 31), PackDosTime(23, 59, 58)}},
  };
  for (const Case& c : cases) {
    DirSearch search;
    // 0x27 adds hidden, system and read-only, so every listed file is found; the stamps include
    // both ends of the DOS range.
    ASSERT_EQ(search.First(drives, std::string("A:\\") + c.name, 0x27), kOk) << c.name;
    EXPECT_EQ(search.Found().stamp, c.stamp) << c.name;
  }
}

TEST(FatImage, LabelAndFreeSpaceMatchMinfoAndMdir) {
  DriveTable drives = FixtureDrives();
  std::string label;
  ASSERT_EQ(drives.ReadLabel('A', label), kOk);
  EXPECT_EQ(label, "FIXTURE");

  std::string minfo = ReadFile(FixturePath("fat12.minfo"));
  DiskFree free;
  ASSERT_EQ(drives.GetFree('A', free), kOk);
  EXPECT_EQ(long{free.bytes_per_sector}, testing::MinfoValue(minfo, "sector size"));
  EXPECT_EQ(long{free.sectors_per_cluster}, testing::MinfoValue(minfo, "cluster size"));
  // Root directory slots are 32 bytes each, so for example 224 slots take 224*32/512 = 14 sectors
  // of 512 bytes.
  long root_sectors = testing::MinfoValue(minfo, "max available root directory slots") * 32 / 512;
  long data = testing::MinfoValue(minfo, "small size") -
              testing::MinfoValue(minfo, "reserved (boot) sectors") -
              testing::MinfoValue(minfo, "fats") * testing::MinfoValue(minfo, "sectors per fat") -
              root_sectors;
  // Clusters are the data sectors divided by sectors per cluster. For instance, 2880 sectors with
  // one reserved, two FATs of 9 and 14 root sectors leave 2880-1-18-14 = 2847.
  EXPECT_EQ(long{free.total_clusters}, data / long{free.sectors_per_cluster});
  EXPECT_EQ(free.FreeBytes(), testing::MdirBytesFree(ReadFile(FixturePath("fat12.mdir"))));
  // Capacity must equal the total clusters times the bytes per cluster.
  EXPECT_EQ(free.Capacity(), free.total_clusters * free.BytesPerCluster());
}

TEST(FatImage, ReadsFileBytesAtAnyOffset) {
  DriveTable drives = FixtureDrives();
  std::string expected = DataBinContent();
  ReadOnlyFile file;
  ASSERT_EQ(file.Open(drives, "a:\\data.bin"), kOk);
  ASSERT_EQ(file.Size(), expected.size());
  // Odd chunk sizes cross every cluster boundary at a different place.
  for (uint32_t chunk : {1u, 7u, 511u, 2048u, 5000u}) {
    std::string got;
    for (uint32_t at = 0; at < file.Size(); at += chunk) {
      // The buffer matches the largest chunk. The last read of each pass gets fewer bytes than
      // asked, and n tells how many.
      char buffer[5000];
      uint32_t n = 0;
      ASSERT_EQ(file.ReadAt(at, buffer, chunk, n), kOk);
      got.append(buffer, n);
    }
    EXPECT_EQ(got, expected) << "chunk " << chunk;
  }
  char byte;
  uint32_t n = 99;
  // Reading at the end succeeds with zero bytes, and n is written even then.
  EXPECT_EQ(file.ReadAt(file.Size(), &byte, 1, n), kOk);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(file.Close(), kOk);
  // After Close the handle is gone, so reads and a second Close give kInvalidHandle.
  EXPECT_EQ(file.ReadAt(0, &byte, 1, n), kInvalidHandle);
  EXPECT_EQ(file.Close(), kInvalidHandle);
}

TEST(FatImage, OpenErrors) {
  DriveTable drives = FixtureDrives();
  struct Case {
    const char* path;
    int code;
  } cases[] = {
      {"A:\\HIDDEN.SYS", kOk},        {"A:\\UTIL\\DEEP\\NOTE.TXT", kOk},
      {"A:\\MISSING.TXT", kFileNotFound}, {"A:\\NODIR\\X.TXT", kPathNotFound},
      {"A:\\UTIL", kAccessDenied},    {"A:\\*.TXT", kFileNotFound},
      {"Z:\\X.TXT", kInvalidDrive},
  };
  for (const Case& c : cases) {
    ReadOnlyFile file;
    // Hidden files open like any other. A directory gives kAccessDenied, and a wild card is taken
    // as a plain name that is not found.
    EXPECT_EQ(file.Open(drives, c.path), c.code) << c.path;
  }
}

// ---- corrupt images, patched in memory ----

class CorruptImage : public ::testing::Test {
 protected:
  // Each test patches its own bytes_. The probe mount only supplies the geometry offsets used to
  // find entries and FAT slots.
  void SetUp() override {
    bytes_ = testing::ReadBytes(FixturePath("fat12.img"));
    FatVolume probe;
    ASSERT_EQ(probe.Mount(std::make_unique<MemoryByteSource>(bytes_)), kOk);
    g_ = probe.Geometry();
  }
  // Offset of the first directory entry with this 11-character name.
  size_t EntryOffset(const char* name11) {
    // Scans 32-byte entries from the root to the end of the image and returns the first whose
    // 11-byte name matches.
    for (size_t at = g_.root_offset; at + 32 <= bytes_.size(); at += 32)
      if (std::memcmp(&bytes_[at], name11, 11) == 0) return at;
    ADD_FAILURE() << name11;
    return 0;
  }
  // Bytes 26-27 of a directory entry hold its first cluster, little-endian.
  uint32_t ClusterOf(const char* name11) { return base::LoadU16(&bytes_[EntryOffset(name11) + 26]); }
  void SetCluster(const char* name11, uint16_t cluster) {
    base::StoreU16(&bytes_[EntryOffset(name11) + 26], cluster);
  }
  void SetFat(uint32_t cluster, uint16_t value) {
    // FAT12 stores 12 bits per cluster, so entry n starts at byte n + n/2; cluster 5 starts at
    // byte 7. An odd cluster's value is the upper 12 bits of the 16-bit word read there, an even
    // one's the lower 12. The other nibble belongs to the neighbouring entry and is kept.
    uint8_t* p = &bytes_[g_.fat_offset + cluster + cluster / 2];
    uint16_t old = base::LoadU16(p);
    base::StoreU16(p, (cluster & 1) ? static_cast<uint16_t>((old & 0x000F) | (value << 4))
                                : static_cast<uint16_t>((old & 0xF000) | (value & 0x0FFF)));
  }
  std::shared_ptr<FatVolume> Mount(int expect = kOk) {
    auto volume = std::make_shared<FatVolume>();
    // Each call mounts bytes_ as it stands, so patches made before the call take effect. The
    // shared_ptr keeps the volume alive for calls chained on the result.
    EXPECT_EQ(volume->Mount(std::make_unique<MemoryByteSource>(bytes_)), expect);
    return volume;
  }

  std::vector<uint8_t> bytes_;
  FatGeometry g_;
};

TEST_F(CorruptImage, BootSectorWithZeroOrWrongFieldsIsNotReady) {
  std::vector<uint8_t> original = bytes_;
  // Each field is zeroed in turn. For the one-byte sectors-per-cluster and FAT-count fields, the
  // following byte is left as it was, since it belongs to the next field.
  for (size_t field : {fat::kBytesPerSectorOff, fat::kSectorsPerClusterOff, fat::kReservedSectorsOff,
                       fat::kFatCountOff, fat::kRootEntriesOff, fat::kTotalSectors16Off,
                       fat::kFatSectors16Off}) {
    bytes_ = original;
    bytes_[field] = 0;
    bytes_[field + 1] = field == fat::kSectorsPerClusterOff || field == fat::kFatCountOff
                            ? bytes_[field + 1] : 0;
    SCOPED_TRACE(field);
    Mount(kNotReady);
  }
  bytes_ = original;
  bytes_[fat::kSectorsPerClusterOff] = 3;  // not a power of two
  Mount(kNotReady);
  bytes_ = original;
  bytes_.resize(1024);  // the FATs and root run past the end
  Mount(kNotReady);
}

TEST_F(CorruptImage, LoopingFileChainFailsTheReadInsteadOfHanging) {
  uint32_t first = ClusterOf("DATA    BIN");
  // first + 1 is taken as the file's second cluster, so the fixture's DATA.BIN starts with two
  // consecutive clusters. Pointing that entry back at first makes the chain endless.
  SetFat(first + 1, static_cast<uint16_t>(first));  // second cluster leads back to the first
  auto volume = Mount();
  std::unique_ptr<FileSource> file;
  ASSERT_EQ(volume->OpenFile({}, "DATA.BIN", file), kOk);
  std::vector<char> buffer(file->Size());
  uint32_t got = 0;
  // Reading the whole file must stop with kGeneralFailure rather than follow the loop.
  EXPECT_EQ(file->ReadAt(0, buffer.data(), file->Size(), got), kGeneralFailure);
  EXPECT_EQ(file->ReadAt(0, buffer.data(), 100, got), kOk);  // the part before the loop reads
}

TEST_F(CorruptImage, ClusterOutOfRangeIsAFailedSearch) {
  SetCluster("UTIL       ", 0x0FF0);
  DirListing listing;
  // A first cluster past the last valid one still lets the call return kOk, with no entries and
  // the failure in listing.error. Cluster 0 makes the call itself fail.
  EXPECT_EQ(Mount()->ListDirectory({"UTIL"}, listing), kOk);
  EXPECT_TRUE(listing.entries.empty());
  EXPECT_EQ(listing.error, kGeneralFailure);
  SetCluster("UTIL       ", 0);
  EXPECT_EQ(Mount()->ListDirectory({"UTIL"}, listing), kGeneralFailure);
}

TEST_F(CorruptImage, DirectoryWithoutEndInALoopingChainEnds) {
  uint32_t util = ClusterOf("UTIL       ");
  uint64_t at = g_.ClusterOffset(util);
  // Each slot gets its own name (FILEAA, FILEBA, ...) from letters at bytes 4 and 5, plus
  // attribute 0x20. So no slot starts with the zero byte that ends a directory.
  for (uint32_t slot = 0; slot < g_.cluster_bytes / 32; ++slot) {  // no end marker anywhere
    uint8_t* e = &bytes_[at + slot * 32];
    std::memset(e, 0, 32);
    std::memcpy(e, "FILE       ", 11);
    e[4] = static_cast<uint8_t>('A' + slot % 26);
    e[5] = static_cast<uint8_t>('A' + slot / 26);
    e[11] = 0x20;
  }
  // UTIL's FAT entry points to itself, so its chain never ends.
  SetFat(util, static_cast<uint16_t>(util));
  DirListing listing;
  EXPECT_EQ(Mount()->ListDirectory({"UTIL"}, listing), kOk);
  // One cluster's worth of entries is kept before the loop is detected and reported in
  // listing.error.
  EXPECT_EQ(listing.entries.size(), g_.cluster_bytes / 32);
  EXPECT_EQ(listing.error, kGeneralFailure);
}

TEST_F(CorruptImage, SubdirectoryPointingAtItsParentIsNotEntered) {
  uint32_t util = ClusterOf("UTIL       ");
  // DEEP lives in UTIL's cluster: find it there and point it back at UTIL.
  uint64_t at = g_.ClusterOffset(util);
  for (uint32_t slot = 0; slot < g_.cluster_bytes / 32; ++slot) {
    uint8_t* e = &bytes_[at + slot * 32];
    // Giving DEEP its parent's cluster makes a cycle, and entering DEEP must fail rather than
    // loop.
    if (std::memcmp(e, "DEEP       ", 11) == 0) base::StoreU16(e + 26, static_cast<uint16_t>(util));
  }
  DirListing listing;
  EXPECT_EQ(Mount()->ListDirectory({"UTIL", "DEEP"}, listing), kGeneralFailure);
}

TEST(FatImageMbr, FindsTheFirstFatPartition) {
  std::vector<uint8_t> floppy = testing::ReadBytes(FixturePath("fat12.img"));
  const uint32_t start = 63;
  std::vector<uint8_t> disk(start * 512, 0);
  // A hard-disk image: 63 sectors whose partition table has an empty first slot and a FAT12-type
  // 0x01 entry in the second, followed by the floppy's bytes. Mount must skip the empty slot.
  uint8_t* entry = &disk[fat::kPartitionTableOff + fat::kPartitionEntrySize];  // second slot
  entry[fat::kPartitionTypeOff] = 0x01;
  // Only the low byte of the start field is written; 63 fits there and the other bytes are already
  // zero.
  entry[fat::kPartitionStartOff] = start;
  disk[510] = 0x55;
  disk[511] = 0xAA;
  disk.insert(disk.end(), floppy.begin(), floppy.end());
  FatVolume volume;
  ASSERT_EQ(volume.Mount(std::make_unique<MemoryByteSource>(disk)), kOk);
  // The volume starts 63*512 = 32256 bytes into the disk, and directories resolve from there.
  EXPECT_EQ(volume.Geometry().base, uint64_t{start} * 512);
  DirListing listing;
  ASSERT_EQ(volume.ListDirectory({"UTIL", "DEEP"}, listing), kOk);
  ASSERT_EQ(listing.entries.size(), 3u);
  EXPECT_EQ(listing.entries[2].name, "NOTE.TXT");
}

}  // namespace
}  // namespace vorn::dos
