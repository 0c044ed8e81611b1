#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archives/archive_test_support.h"

namespace vorn::archives {
namespace {

using namespace testing;

constexpr uint32_t kLocal = 0x04034B50;
constexpr uint32_t kCentral = 0x02014B50;
constexpr uint32_t kEnd = 0x06054B50;

struct ZipMember {
  std::string name;
  std::string data;
};

struct ZipShape {
  bool sizes_after_data = false;  // streamed: flag bit 3, zero sizes in the local header
  bool zero_local_sizes = false;  // zero sizes without the flag
  std::string stub;               // bytes in front, offsets not adjusted
  bool end_record = true;
};

// A stored ZIP archive built field by field.
Bytes MakeZip(const std::vector<ZipMember>& members, const ZipShape& shape = {}) {
  Bytes out;
  PutText(out, shape.stub);
  std::vector<uint32_t> offsets;
  for (const ZipMember& m : members) {
    offsets.push_back(static_cast<uint32_t>(out.size() - shape.stub.size()));
    bool zero = shape.sizes_after_data || shape.zero_local_sizes;
    Put32(out, kLocal);
    Put16(out, 10);
    Put16(out, shape.sizes_after_data ? 8 : 0);
    Put16(out, 0);
    Put16(out, DosTime(1, 2, 4));
    Put16(out, DosDate(1999, 9, 9));
    Put32(out, 0);
    Put32(out, zero ? 0 : m.data.size());
    Put32(out, zero ? 0 : m.data.size());
    Put16(out, m.name.size());
    Put16(out, 0);
    PutText(out, m.name);
    PutText(out, m.data);
    if (shape.sizes_after_data) {
      Put32(out, 0x08074B50);
      Put32(out, 0);
      Put32(out, m.data.size());
      Put32(out, m.data.size());
    }
  }
  size_t central_at = out.size() - shape.stub.size();
  for (size_t i = 0; i < members.size(); ++i) {
    const ZipMember& m = members[i];
    Put32(out, kCentral);
    Put16(out, 10);
    Put16(out, 10);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, DosTime(1, 2, 4));
    Put16(out, DosDate(1999, 9, 9));
    Put32(out, 0);
    Put32(out, m.data.size());
    Put32(out, m.data.size() + 7);
    Put16(out, m.name.size());
    Put16(out, 0);
    Put16(out, 0);
    PutZeros(out, 8);
    Put32(out, offsets[i]);
    PutText(out, m.name);
  }
  if (shape.end_record) {
    size_t central_size = out.size() - shape.stub.size() - central_at;
    Put32(out, kEnd);
    Put32(out, 0);
    Put16(out, members.size());
    Put16(out, members.size());
    Put32(out, central_size);
    Put32(out, central_at);
    Put16(out, 0);
  }
  return out;
}

const std::vector<ZipMember> kMembers = {
    {"SOURCE/PROGRAM.C", "int x;"}, {"SUB/", ""}, {"READ.ME", "hello"}};
const std::vector<std::string> kNames = {"PROGRAM.C", "", "READ.ME"};

TEST(ZipReader, NamesArePartsAfterTheLastSlash) {
  Listing listing = ReadBytes(MakeZip(kMembers), "T.ZIP");
  EXPECT_EQ(listing.Names(), kNames);
  ASSERT_EQ(listing.members.size(), 3u);
  EXPECT_EQ(listing.members[0].compressed_size, 6u);
  EXPECT_EQ(listing.members[0].uncompressed_size, 13u);
  EXPECT_EQ(listing.Lines()[2], "READ.ME\t12\t5\t1999-09-09\t01:02:04");
}

// Whatever keeps the local headers from leading to the central directory, the
// end record at the end of the file still finds it.
TEST(ZipReader, FindsTheCentralDirectoryWhenTheLocalHeadersCannotBeWalked) {
  ZipShape streamed;
  streamed.sizes_after_data = true;
  ZipShape zero_sizes;
  zero_sizes.zero_local_sizes = true;
  ZipShape stub;
  stub.stub = std::string(300, 'S');
  for (const ZipShape& shape : {streamed, zero_sizes, stub}) {
    Listing listing = ReadBytes(MakeZip(kMembers, shape), "T.ZIP");
    EXPECT_EQ(listing.Names(), kNames);
    EXPECT_TRUE(listing.notices.empty());
  }
}

TEST(ZipReader, WithoutAnyWayToTheDirectoryGivesTheNotice) {
  ZipShape shape;
  shape.zero_local_sizes = true;
  shape.end_record = false;
  std::vector<Bytes> inputs = {MakeZip(kMembers, shape), Bytes{'n', 'o', 't', ' ', 'z', 'i', 'p'},
                               Bytes{}};
  for (const Bytes& bytes : inputs) {
    Listing listing = ReadBytes(bytes, "BAD.ZIP");
    EXPECT_TRUE(listing.members.empty());
    EXPECT_EQ(listing.notices,
              std::vector<std::string>{"Failed to find central ZIP directory for BAD.ZIP"});
  }
}

TEST(ZipReader, AnEmptyArchiveHasNoMembersAndNoNotice) {
  Listing listing = ReadBytes(MakeZip({}), "EMPTY.ZIP");
  EXPECT_TRUE(listing.members.empty());
  EXPECT_TRUE(listing.notices.empty());
}

// End records whose figures do not fit the file are not followed. (A wrong
// directory offset alone is survived: the directory right before the end
// record is taken, as for a self-extractor stub.)
TEST(ZipReader, RejectsEndRecordsThatDisagreeWithTheFile) {
  ZipShape shape;
  shape.zero_local_sizes = true;
  Bytes good = MakeZip(kMembers, shape);
  size_t end = good.size() - 22;
  struct Patch {
    size_t offset;
    uint32_t value;
    int width;
  };
  const Patch patches[] = {
      {end + 12, 0x7FFFFFF0, 4},  // directory size beyond the file
      {end + 10, 0xFFF0, 2},      // more entries than the directory can hold
  };
  for (const Patch& patch : patches) {
    Bytes bad = good;
    for (int i = 0; i < patch.width; ++i)
      bad[patch.offset + i] = static_cast<uint8_t>(patch.value >> (8 * i));
    Listing listing = ReadBytes(bad, "BAD.ZIP");
    EXPECT_TRUE(listing.members.empty()) << patch.offset;
    EXPECT_EQ(listing.notices.size(), 1u);
  }
}

TEST(ZipReader, ADamagedEntryKeepsTheMembersBeforeIt) {
  Bytes bytes = MakeZip(kMembers);
  // The third central entry's name length runs past the end of the file.
  size_t third = bytes.size() - 22 - (46 + 7);
  bytes[third + 28] = 0xFF;
  bytes[third + 29] = 0xFF;
  Listing listing = ReadBytes(bytes, "T.ZIP");
  EXPECT_EQ(listing.Names(), (std::vector<std::string>{"PROGRAM.C", ""}));
}

}  // namespace
}  // namespace vorn::archives
