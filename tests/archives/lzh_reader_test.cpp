#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "archives/archive_test_support.h"

namespace vorn::archives {
namespace {

using namespace testing;

struct Extension {
  uint8_t type;
  std::string data;
};

// A level-0 or level-1 header, its extended headers (level 1) and the data.
Bytes MakeLevel01(int level, const std::string& method, const std::string& name,
                  const std::string& data, const std::vector<Extension>& extensions = {}) {
  Bytes body;
  PutText(body, method);
  size_t extension_bytes = 0;
  for (const Extension& e : extensions) extension_bytes += e.data.size() + 3;
  Put32(body, data.size() + (level == 1 ? extension_bytes : 0));
  Put32(body, data.size() * 3);
  Put16(body, DosTime(6, 7, 8));
  Put16(body, DosDate(1995, 5, 31));
  Put8(body, 0x20);
  Put8(body, level);
  Put8(body, name.size());
  PutText(body, name);
  Put16(body, 0);  // CRC
  if (level == 1) {
    Put8(body, 'M');
    Put16(body, extensions.empty() ? 0 : extensions[0].data.size() + 3);
  }
  uint8_t sum = 0;
  for (uint8_t b : body) sum = static_cast<uint8_t>(sum + b);
  Bytes out;
  out.reserve(body.size() + 2);
  Put8(out, body.size());
  Put8(out, sum);
  for (uint8_t b : body) Put8(out, b);
  for (size_t i = 0; i < extensions.size(); ++i) {
    Put8(out, extensions[i].type);
    PutText(out, extensions[i].data);
    Put16(out, i + 1 < extensions.size() ? extensions[i + 1].data.size() + 3 : 0);
  }
  PutText(out, data);
  return out;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

TEST(LzhReader, LevelOneSizesLeaveOutTheExtendedHeaders) {
  Bytes bytes = Join({MakeLevel01(1, "-lh5-", "", "12345",
                                  {{0x54, "abcd"}, {0x01, "LONGER.NAME"}, {0x02, "DIR\xFF"}}),
                      MakeLevel01(1, "-lh0-", "NEXT.TXT", "xy"), Bytes{0}});
  Listing listing = ReadBytes(bytes, "E.LZH");
  EXPECT_EQ(listing.Lines(), (std::vector<std::string>{"LONGER.NAME\t15\t5\t1995-05-31\t06:07:08",
                                                       "NEXT.TXT\t6\t2\t1995-05-31\t06:07:08"}));
}

TEST(LzhReader, NamesLoseTheirPathAndLzsMethodsCount) {
  Bytes bytes = Join({MakeLevel01(0, "-lz5-", "DIR\\SUB\\FILE.TXT", "a"),
                      MakeLevel01(0, "-lzs-", "C:NAME.TXT", "b"),
                      MakeLevel01(0, "-lh1-", "A_VERY_LONG_NAME.TXT", "c"), Bytes{0}});
  EXPECT_EQ(ReadBytes(bytes, "P.LZS").Names(),
            (std::vector<std::string>{"FILE.TXT", "NAME.TXT", "A_VERY_LONG_"}));
}

// Bytes in front of the first header are searched through at every offset;
// a stray method name without a valid header around it is passed over.
TEST(LzhReader, SearchesPastBytesInFront) {
  Bytes member = MakeLevel01(0, "-lh0-", "FOUND.TXT", "data");
  for (size_t junk = 1; junk <= 7; ++junk) {
    Bytes bytes(junk, 'j');
    PutText(bytes, "xx-lh5-yy");
    bytes = Join({bytes, member, Bytes{0}});
    EXPECT_EQ(ReadBytes(bytes, "S.LZH").Names(), std::vector<std::string>{"FOUND.TXT"}) << junk;
  }
}

// What the search finds, table by table: near misses in the junk (a marker
// without its closing '-', a level-0 header whose checksum fails) are passed
// over, a level-2 lookalike is taken (and ends the listing, being damaged),
// and junk without any header lists nothing.
TEST(LzhReader, SearchOutcomesOverJunk) {
  Bytes member = MakeLevel01(0, "-lh0-", "FOUND.TXT", "data");
  Bytes bad_sum = MakeLevel01(0, "-lh0-", "BADSUM.TXT", "x");
  bad_sum[1] ^= 0x55;
  Bytes level2_lookalike = {0, 0, '-', 'l', 'z', '5', '-'};
  level2_lookalike.resize(22, 0);
  level2_lookalike[20] = 2;
  struct Case {
    const char* what;
    Bytes bytes;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"marker without its end", Join({Bytes{'j', '-', 'l', 'h', '5', 'x'}, member, Bytes{0}}),
       {"FOUND.TXT"}},
      {"failing checksum", Join({Bytes{'j'}, bad_sum, member, Bytes{0}}), {"FOUND.TXT"}},
      {"level-2 lookalike", Join({Bytes{'j'}, level2_lookalike, member, Bytes{0}}), {}},
      {"no header, zero at the end", Join({Bytes(100, 'j'), Bytes(21, 0)}), {}},
      {"no header, junk to the end", Bytes(100, 'j'), {}},
      {"shorter than a header", Bytes(21, 'j'), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadBytes(c.bytes, "J.LZH").Names(), c.names);
  }
}

// Junk of about a megabyte, so that the header (and a near miss just before
// it) stand at every offset across the point where the search reads its next
// block: the header is found at each.
TEST(LzhReader, SearchFindsAHeaderAcrossItsReadBlocks) {
  Bytes member = MakeLevel01(0, "-lh0-", "FOUND.TXT", "data");
  for (size_t junk = (size_t{1} << 20) - 12; junk <= (size_t{1} << 20) + 4; ++junk) {
    Bytes bytes(junk, 'j');
    const char miss[] = "-lh5x";
    std::copy(miss, miss + 5, bytes.end() - 6);
    bytes = Join({bytes, member, Bytes{0}});
    EXPECT_EQ(ReadBytes(bytes, "B.LZH").Names(), std::vector<std::string>{"FOUND.TXT"}) << junk;
  }
}

TEST(LzhReader, CorruptHeadersEndTheArchive) {
  Bytes first = MakeLevel01(0, "-lh0-", "FIRST.TXT", "1");
  Bytes bad_level = MakeLevel01(0, "-lh0-", "BAD.TXT", "2");
  bad_level[20] = 3;
  Bytes long_name = MakeLevel01(0, "-lh0-", "BAD.TXT", "2");
  long_name[21] = 200;  // the name would run past the header
  Bytes short_extension = MakeLevel01(1, "-lh0-", "BAD.TXT", "2", {{0x40, "xx"}});
  short_extension[short_extension.size() - 1 - 5 - 2] = 2;  // first extended size below 3
  Bytes endless_extension = MakeLevel01(1, "-lh0-", "BAD.TXT", "2", {{0x40, "xx"}});
  endless_extension[endless_extension.size() - 1 - 2] = 5;  // next extended header: itself again
  for (const Bytes& bad : {bad_level, long_name, short_extension, endless_extension}) {
    Bytes bytes = Join({first, bad, MakeLevel01(0, "-lh0-", "AFTER.TXT", "3"), Bytes{0}});
    EXPECT_EQ(ReadBytes(bytes, "C.LZH").Names(), std::vector<std::string>{"FIRST.TXT"});
  }
}

TEST(LzhReader, LevelTwoHeadersRunByTheirOwnLayout) {
  Bytes header;
  Put16(header, 0);  // size, set below
  PutText(header, "-lh5-");
  Put32(header, 4);
  Put32(header, 40);
  Put32(header, 763734644);  // 1994-03-15 12:30:44 UTC
  Put8(header, 0x20);
  Put8(header, 2);
  Put16(header, 0);
  Put8(header, 'U');
  Put16(header, 3 + 8);
  Put8(header, 0x02);
  PutText(header, "DOCS\xFFOLD");
  Put16(header, 3 + 9);
  Put8(header, 0x01);
  PutText(header, "MANUAL.TX");
  Put16(header, 0);
  header[0] = static_cast<uint8_t>(header.size());
  Bytes bytes =
      Join({header, Bytes{'d', 'a', 't', 'a'}, MakeLevel01(0, "-lh0-", "NEXT", ""), Bytes{0}});
  EXPECT_EQ(ReadBytes(bytes, "L2.LZH").Lines(),
            (std::vector<std::string>{"MANUAL.TX\t40\t4\t1994-03-15\t12:30:44",
                                      "NEXT\t0\t0\t1995-05-31\t06:07:08"}));
}

}  // namespace
}  // namespace vorn::archives
