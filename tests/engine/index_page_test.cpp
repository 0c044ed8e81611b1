// Pages are searched and edited in their stored byte form: key order over
// every byte value and length, and pages whose stored contents are out of
// range.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace vorn::engine::testing {
namespace {

class IndexPageTest : public EngineTest {};

// Unsigned bytewise order, a prefix first.
bool UnsignedLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) {
                                        return static_cast<unsigned char>(x) <
                                               static_cast<unsigned char>(y);
                                      });
}

TEST_F(IndexPageTest, KeysOrderAsUnsignedBytesAcrossTheirWholeLength) {
  // Keys that differ inside the first eight bytes, only after them, only in
  // length, and in bytes above 0x7F; enough of them for several pages.
  std::vector<std::string> keys = {"", "A", "ABCDEFG", "ABCDEFGH", "ABCDEFGHI", "ABCDEFGH\x01",
                                   "ABCDEFGH\xff", "ABCDEFGI", "\x80", "\xff\xff\xff\xff\xff\xff\xff\xff",
                                   "\x7f\xff\xff\xff\xff\xff\xff\xff\xff"};
  std::mt19937 rng(7);
  for (int i = 0; i < 400; ++i) {
    std::string k(1 + rng() % 20, 'A');
    for (char& c : k) c = static_cast<char>(rng() % 3 == 0 ? 0x7E + rng() % 4 : 'A' + rng() % 2);
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  }
  keys.erase(keys.begin());  // the empty key is no key
  Fileblock* fb = Make(112, {{20, false}});
  std::vector<std::string> shuffled = keys;
  std::shuffle(shuffled.begin(), shuffled.end(), rng);
  for (std::size_t i = 0; i < shuffled.size(); ++i) {
    AddKey(fb, 1, static_cast<std::int32_t>(i + 1), shuffled[i]);
    ASSERT_TRUE(IsamOK) << IsamError;
  }
  std::sort(keys.begin(), keys.end(), UnsignedLess);
  std::vector<std::string> walked;
  std::int32_t ref = 0;
  std::string key;
  ClearKey(fb, 1);
  for (NextKey(fb, 1, ref, key); IsamOK; NextKey(fb, 1, ref, key)) walked.push_back(key);
  EXPECT_EQ(walked, keys);
  for (std::size_t i = 0; i < shuffled.size(); ++i) {
    FindKey(fb, 1, shuffled[i], ref);
    ASSERT_TRUE(IsamOK) << IsamError;
    EXPECT_EQ(ref, static_cast<std::int32_t>(i + 1));
  }
  CloseFileblock(fb);
}

TEST_F(IndexPageTest, StoredPagesOutOfRangeAreReportedAsDefective) {
  // One index of key length 10: page 1 (the root leaf) starts at 1184.
  constexpr std::streamoff kPage1 = 62 * 10 + 564;
  struct Case {
    const char* what;
    std::streamoff offset;
    std::string bytes;
  };
  const Case cases[] = {
      {"63 items", kPage1, std::string("\x3f\x00", 2)},
      {"count far beyond a page", kPage1, std::string("\xff\xff", 2)},
      {"key longer than the key length", kPage1 + 6 + 8, std::string("\x0b", 1)},
      {"last key longer than any key", kPage1 + 6 + 2 * 19 + 8, std::string("\xff", 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fileblock* fb = Make(112, {{10, false}});
    for (int i = 1; i <= 3; ++i) AddKey(fb, 1, i, "KEY" + std::to_string(i));
    CloseFileblock(fb);
    {
      std::fstream f(IndexPath(), std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(c.offset);
      f.write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
    }
    fb = OpenFileblock(Name());
    ASSERT_TRUE(IsamOK) << IsamError;
    std::int32_t ref = 0;
    FindKey(fb, 1, "KEY2", ref);
    EXPECT_EQ(IsamError, kIsamFileblockDefective);
    std::string key;
    ClearKey(fb, 1);
    NextKey(fb, 1, ref, key);
    EXPECT_EQ(IsamError, kIsamFileblockDefective);
    CloseFileblock(fb);
  }
}

// Builds a two-level tree of key length 10 (a root over leaves, the leftmost
// leaf full), damages the root as stored and checks that searches, steps and
// an insertion into the full leaf (which moves items through the root) all
// stop at 10010.
TEST_F(IndexPageTest, DamagedInnerPagesAreReportedBeforeUse) {
  constexpr std::streamoff kRow = 62 * 10 + 564;
  auto le32 = [](std::int32_t v) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    return b;
  };
  struct Case {
    const char* what;
    std::streamoff at;  // offset inside the root page
    std::string bytes;
  };
  const Case cases[] = {
      {"item count 0", 0, std::string("\x00\x00", 2)},
      {"item count -1", 0, std::string("\xff\xff", 2)},
      {"leftmost child past the allocated pages", 2, le32(1000)},
      {"leftmost child negative", 2, le32(-5)},
      {"item child is the page itself", 6 + 4, ""},  // filled in below
      {"key length past the page", 6 + 8, std::string("\xff", 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fileblock* fb = Make(112, {{10, false}});
    for (int i = 1; i <= 63; ++i) AddKey(fb, 1, i, "K" + std::to_string(1000 + 2 * i));
    for (int i = 1; i <= 31; ++i) AddKey(fb, 1, 100 + i, "K" + std::to_string(1001 + 2 * i));
    ASSERT_TRUE(IsamOK) << IsamError;
    CloseFileblock(fb);
    std::fstream f(IndexPath(), std::ios::in | std::ios::out | std::ios::binary);
    char header[4];
    f.seekg(16);
    f.read(header, 4);
    std::int32_t root = 0;
    for (int i = 3; i >= 0; --i) root = root << 8 | static_cast<unsigned char>(header[i]);
    ASSERT_GT(root, 0);
    std::string bytes = c.bytes.empty() ? le32(root) : c.bytes;
    f.seekp(root * kRow + c.at);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    f.close();

    fb = OpenFileblock(Name());
    ASSERT_TRUE(IsamOK) << IsamError;
    std::int32_t ref = 0;
    std::string key;
    FindKey(fb, 1, "K1010", ref);
    EXPECT_EQ(IsamError, kIsamFileblockDefective);
    ClearKey(fb, 1);
    NextKey(fb, 1, ref, key);
    EXPECT_EQ(IsamError, kIsamFileblockDefective);
    AddKey(fb, 1, 999, "K1000");
    EXPECT_EQ(IsamError, kIsamFileblockDefective);
    DeleteKey(fb, 1, 5, "K1010");
    EXPECT_EQ(IsamError, kIsamFileblockDefective);
    CloseFileblock(fb);
  }
}

}  // namespace
}  // namespace vorn::engine::testing
