// The bounded byte reader and writer: little-endian fields, length-prefixed
// strings, and bytes outside the image read as zero and never written.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace vorn::base {
namespace {

TEST(ByteImage, FieldsRoundTripLittleEndian) {
  std::array<uint8_t, 16> image{};
  ByteWriter out(image);
  out.PutU16(0, 0xBEEF);
  out.PutI32(2, -2);
  out.PutU32(6, 0x01020304);
  out.PutBool(10, true);
  EXPECT_EQ(image[0], 0xEF);
  EXPECT_EQ(image[1], 0xBE);
  EXPECT_EQ(image[6], 0x04);
  EXPECT_EQ(image[9], 0x01);
  const ByteReader in(image);
  EXPECT_EQ(in.U16(0), 0xBEEF);
  EXPECT_EQ(in.I32(2), -2);
  EXPECT_EQ(in.U32(6), 0x01020304u);
  EXPECT_TRUE(in.Bool(10));
  EXPECT_EQ(in.U64(2), 0x01020304FFFFFFFEull);
}

TEST(ByteImage, BytesBeyondTheEndReadAsZeroAndAreNotWritten) {
  std::vector<uint8_t> bytes = {0x11, 0x22, 0x33};
  const ByteReader in(bytes);
  EXPECT_EQ(in.U16(2), 0x0033);  // the half that is there
  EXPECT_EQ(in.U32(1), 0x00003322u);
  EXPECT_EQ(in.U8(3), 0);
  EXPECT_EQ(in.U32(SIZE_MAX - 1), 0u);  // no wrap-around of the offset
  EXPECT_FALSE(in.Covers(2, 2));
  EXPECT_TRUE(in.Covers(3, 0));
  EXPECT_EQ(in.Sub(1, 100).size(), 2u);
  EXPECT_EQ(in.Sub(5, 1).size(), 0u);
  EXPECT_FALSE(in.Matches(2, "3X"));

  std::array<uint8_t, 4> backing = {0, 0, 0, 0xAA};
  ByteWriter out(std::span<uint8_t>(backing).first(3));
  out.PutU32(1, 0x01020304);
  out.PutLengthPrefixed(2, 5, "xyz");
  EXPECT_EQ(backing, (std::array<uint8_t, 4>{0, 0x04, 3, 0xAA}));
}

TEST(ByteImage, LengthPrefixedStrings) {
  std::array<uint8_t, 8> image{};
  ByteWriter out(image);
  out.PutLengthPrefixed(0, 4, "ABCDEF");  // cut to the capacity, rest of the field zero
  EXPECT_EQ(image, (std::array<uint8_t, 8>{4, 'A', 'B', 'C', 'D', 0, 0, 0}));
  out.PutLengthPrefixed(0, 6, "AB");
  EXPECT_EQ(image, (std::array<uint8_t, 8>{2, 'A', 'B', 0, 0, 0, 0, 0}));

  const std::array<uint8_t, 5> stored = {9, 'a', 'b', 'c', 'd'};
  const ByteReader in(stored);
  EXPECT_EQ(in.LengthPrefixed(0, 3), "abc");  // a length above the capacity is capped
  // A string cut off by the end of the image keeps its length; the missing
  // characters read as zero.
  EXPECT_EQ(in.LengthPrefixed(0, 6), std::string("abcd\0\0", 6));
  EXPECT_EQ(in.LengthPrefixed(7, 6), "");
  EXPECT_EQ(in.ZeroEnded(1, 10), "abcd");
}

}  // namespace
}  // namespace vorn::base
