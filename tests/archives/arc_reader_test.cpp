/*
 * Tests the ARC/PAK member reader. Each test builds archive bytes in memory with PutArcMember,
 * reads them through ReadBytes and compares the listed lines or names. The cases cover old type-1
 * headers that have no uncompressed-size field, damaged input that ends the listing but keeps the
 * members before it, and names that end at a zero byte or are cut to twelve characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archives/archive_test_support.h"

namespace vorn::archives {
namespace {

using namespace testing;

// Appends one member: the 0x1A marker, the type byte, a 13-byte name field, the 32-bit stored
// size, the DOS date and time, a zero 16-bit field, then a 32-bit uncompressed size unless the
// type is 1, then the data. A type-1 header is therefore 2+13+4+2+2+2 = 25 bytes, and any other
// type gives 29.
void PutArcMember(Bytes& out, int type, const std::string& name, const std::string& data,
                  uint32_t uncompressed) {
  Put8(out, 0x1A);
  Put8(out, type);
  // The name is cut to 13 bytes and padded with zeros, so the field is always exactly 13 bytes;
  // "THIRTEENCHARS" fits whole, yet the reader lists only twelve of its characters.
  std::string field = name.substr(0, 13);
  field.resize(13, '\0');
  PutText(out, field);
  Put32(out, data.size());
  Put16(out, DosDate(1986, 1, 2));
  Put16(out, DosTime(3, 4, 6));
  Put16(out, 0);
  // Type 1 writes no uncompressed size, so the reader lists its stored size twice, as "3\t3" for
  // ONE.TXT.
  if (type != 1) Put32(out, uncompressed);
  PutText(out, data);
}

TEST(ArcReader, OldHeadersAreTwentyFiveBytesAndStoreTheirData) {
  Bytes bytes;
  PutArcMember(bytes, 1, "ONE.TXT", "abc", 0);
  PutArcMember(bytes, 1, "TWO.TXT", "defgh", 0);
  // A type-8 member lists its given uncompressed size before its stored size: "99\t2".
  PutArcMember(bytes, 8, "THREE.TXT", "ij", 99);
  // The marker followed by a zero type byte closes the archive.
  bytes.insert(bytes.end(), {0x1A, 0x00});
  Listing listing = ReadBytes(bytes, "OLD.ARC");
  EXPECT_EQ(listing.Lines(), (std::vector<std::string>{"ONE.TXT\t3\t3\t1986-01-02\t03:04:06",
                                                       "TWO.TXT\t5\t5\t1986-01-02\t03:04:06",
                                                       "THREE.TXT\t99\t2\t1986-01-02\t03:04:06"}));
}

TEST(ArcReader, DamageEndsTheArchiveAndKeepsEarlierMembers) {
  Bytes good;
  PutArcMember(good, 2, "A.TXT", "aa", 2);
  // Offset of B.TXT's marker: A's 29-byte header plus its 2 data bytes gives 31.
  size_t second = good.size();
  PutArcMember(good, 2, "B.TXT", "bb", 2);
  good.insert(good.end(), {0x1A, 0x00});

  Bytes no_marker = good;
  // A byte other than 0x1A where B's marker should be stops the reading before B.
  no_marker[second] = 0x1B;
  // Keeps 20 bytes of B's 29-byte header.
  Bytes short_header(good.begin(), good.begin() + second + 20);
  Bytes huge_size = good;
  // Marker 1 + type 1 + name 13 puts the stored size at second+15, and +3 is its top byte, so the
  // size becomes 0x7F000002.
  huge_size[second + 15 + 3] = 0x7F;  // the data would run far past the end
  // Drops the closing 0x1A 0x00 header.
  Bytes no_end(good.begin(), good.end() - 2);
  for (const Bytes& bytes : {no_marker, short_header}) {
    EXPECT_EQ(ReadBytes(bytes, "X.ARC").Names(), std::vector<std::string>{"A.TXT"});
  }
  // A whole header is listed even when its data or the end header is missing.
  for (const Bytes& bytes : {huge_size, no_end}) {
    EXPECT_EQ(ReadBytes(bytes, "X.PAK").Names(), (std::vector<std::string>{"A.TXT", "B.TXT"}));
  }
}

TEST(ArcReader, NamesEndAtTheirZeroByteAndAreCutToTwelve) {
  Bytes bytes;
  PutArcMember(bytes, 2, "THIRTEENCHARS", "", 0);
  bytes.insert(bytes.end(), {0x1A, 0x1F});  // closing a level that is not open
  // The length argument keeps the embedded zero, so the field holds "AB\0CD" and the listed name
  // stops at "AB".
  PutArcMember(bytes, 2, std::string("AB\0CD", 5), "", 0);
  bytes.insert(bytes.end(), {0x1A, 0x00});
  EXPECT_EQ(ReadBytes(bytes, "N.ARC").Names(), (std::vector<std::string>{"THIRTEENCHAR", "AB"}));
}

}  // namespace
}  // namespace vorn::archives
