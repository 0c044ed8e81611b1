// The frame around the readers: dispatch, paths, opening, notices, output.
#include "cataloging/archives/read_archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "archives/archive_test_support.h"
#include "base/printable_text.h"

namespace vorn::archives {
namespace {

using namespace testing;

// The test reads the same ZIP bytes under three extensions.
TEST(ReadArchive, PicksTheReaderByExtensionIgnoringCase) {
  // The same bytes under another extension go to another reader.
  Bytes zip = LoadFixture("zip_plain.zip");
  // The mixed-case ".Zip" still picks the ZIP reader, which finds both members.
  EXPECT_EQ(ReadBytes(zip, "plain.Zip").members.size(), 2u);
  // The ARJ and LZH readers find no member in the ZIP bytes.
  EXPECT_TRUE(ReadBytes(zip, "plain.arj").members.empty());
  EXPECT_TRUE(ReadBytes(zip, "plain.lzh").members.empty());
}

TEST(ReadArchive, BuildsThePathOpensItAndNamesTheArchiveInEachEntry) {
  struct Case {
    const char* directory;
    const char* path;
  };
  // A directory ending in a backslash or a drive colon is joined directly, any other directory
  // gets a backslash, and an empty directory gives a root path.
  const Case cases[] = {{"A:\\", "A:\\PLAIN.ZIP"},
                        {"A:\\UTIL", "A:\\UTIL\\PLAIN.ZIP"},
                        {"B:", "B:PLAIN.ZIP"},
                        {"", "\\PLAIN.ZIP"}};
  for (const Case& c : cases) EXPECT_EQ(ArchivePath(c.directory, "PLAIN.ZIP"), c.path);

  std::vector<std::string> opened;
  std::vector<MemberEntry> members;
  // Records the path it is asked to open and always returns the ZIP fixture, so the test can check
  // the built path on its own.
  auto open = [&](const std::string& path) -> std::unique_ptr<ByteSource> {
    opened.push_back(path);
    return FileSource::Open(FixturePath("zip_plain.zip"));
  };
  // Called without a notice callback.
  ReadArchive("C:\\OLD", "PLAIN.ZIP", open, [&](const MemberEntry& e) { members.push_back(e); });
  EXPECT_EQ(opened, std::vector<std::string>{"C:\\OLD\\PLAIN.ZIP"});
  ASSERT_EQ(members.size(), 2u);
  // archive_name holds the archive's file name, not the full path that was opened.
  EXPECT_EQ(members[1].archive_name, "PLAIN.ZIP");
  EXPECT_EQ(members[1].name, "DATA.TXT");

  members.clear();
  // An opener that returns nullptr must deliver no member.
  ReadArchive(
      "C:\\", "GONE.ZIP", [](const std::string&) { return nullptr; },
      [&](const MemberEntry& e) { members.push_back(e); });
  EXPECT_TRUE(members.empty());
}

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, which is why pattern is a writable array.
    char pattern[] = "/tmp/vorn_archives_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  // Removes the directory and everything made in it after each test.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(TempDir, FileSourceOpensOnlyRegularFiles) {
  std::string fifo = dir_ + "/pipe.zip";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(FileSource::Open(fifo), nullptr);  // and does not wait for a writer
  // A directory and a path that does not exist are refused as well as the FIFO.
  EXPECT_EQ(FileSource::Open(dir_), nullptr);
  EXPECT_EQ(FileSource::Open(dir_ + "/missing.zip"), nullptr);
}

TEST_F(TempDir, FileSourceReadsAcrossItsBufferWindows) {
  std::string path = dir_ + "/big.bin";
  Bytes content(200000);
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<uint8_t>(i * 7 + i / 251);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(content.data()), content.size());
  auto source = FileSource::Open(path);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->Size(), content.size());
  // The offsets straddle 65536 and 131072 and run near the end, then jump back to 150000 and 10.
  // At 199990 only min(100, 200000−199990) = 10 bytes come back.
  for (uint64_t offset : {0ul, 65530ul, 131071ul, 199990ul, 150000ul, 10ul}) {
    uint8_t buffer[100] = {};
    size_t got = source->ReadAt(offset, buffer, sizeof buffer);
    size_t expected = std::min<size_t>(sizeof buffer, content.size() - offset);
    ASSERT_EQ(got, expected) << offset;
    EXPECT_TRUE(std::equal(buffer, buffer + got, content.begin() + offset)) << offset;
  }
  uint8_t byte = 0;
  // A read that starts exactly at the end returns zero bytes.
  EXPECT_EQ(source->ReadAt(content.size(), &byte, 1), 0u);
}

TEST(ReadArchive, TheDefaultNoticeGoesToStandardOutputPrintably) {
  std::ostringstream captured;
  // Redirects std::cout into a string, then restores it before the check runs.
  std::streambuf* saved = std::cout.rdbuf(captured.rdbuf());
  MemorySource source(nullptr, 0);
  // With no notice callback, the notice goes to standard output with the ESC byte in the name
  // shown as \x1B.
  ReadArchiveMembers(source, "BAD\x1b[2J.ZIP", [](const MemberEntry&) {});
  std::cout.rdbuf(saved);
  EXPECT_EQ(captured.str(), "Failed to find central ZIP directory for BAD\\x1B[2J.ZIP\n");
}

// Every byte outside printable ASCII becomes \xHH with two uppercase hex digits, 0x7F included,
// and a backslash is doubled.
TEST(PrintableText, EscapesEverythingButPrintableAscii) {
  EXPECT_EQ(base::PrintableText("PLAIN.TXT"), "PLAIN.TXT");
  EXPECT_EQ(base::PrintableText(std::string("a\tb\nc\0d", 7)), "a\\x09b\\x0Ac\\x00d");
  EXPECT_EQ(base::PrintableText("\x82t\x7f\\"), "\\x82t\\x7F\\\\");
}

}  // namespace
}  // namespace vorn::archives
