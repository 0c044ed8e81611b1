// Helpers shared by the DOS service tests: fixture paths, temporary folders,
// and readers for the listings that mtools print.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vorn::dos::testing {

std::string FixturePath(const std::string& name);
std::string ReadFile(const std::string& path);
std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

// A fresh temporary folder, removed with everything in it at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Whether a program is on PATH (for tests that use mtools at run time).
bool HaveTool(const std::string& name);
// Runs a fixed command line through the shell; returns its standard output.
std::string RunTool(const std::string& command, int* status = nullptr);

// One line of an `mdir -a` listing.
struct MdirEntry {
  std::string name;       // short name as "NAME.EXT", upper case
  std::string long_name;  // the long name shown after it, if any
  bool directory = false;
  uint32_t size = 0;
  std::string date;       // YYYY-MM-DD
  int hours = 0, minutes = 0;
};
// Directory ("::/UTIL") -> its entries in listing order.
std::map<std::string, std::vector<MdirEntry>> ParseMdir(const std::string& text);
// The "bytes free" figure of an mdir listing.
uint64_t MdirBytesFree(const std::string& text);
// Path ("::/UTIL/TOOL.COM", case as mattrib prints it) -> attribute letters.
std::map<std::string, std::string> ParseMattrib(const std::string& text);
// A "key: value" figure of minfo's output ("sector size: 512 bytes" -> 512).
long MinfoValue(const std::string& text, const std::string& key);

}  // namespace vorn::dos::testing

namespace vorn::dos {
class DriveTable;
}

namespace vorn::dos::testing {

// Searches every directory of an `mdir -a -/` listing on `drive` with
// attribute 0x37 and expects the same entries in the same order, with the
// same sizes, dates and times (to the minute), and the attributes that the
// `mattrib -/` listing shows.
void ExpectListingMatchesMtools(DriveTable& drives, char drive, const std::string& mdir,
                                const std::string& mattrib);

// The names a search returns, in order ("" when the first search fails).
std::vector<std::string> SearchNames(DriveTable& drives, const std::string& mask, uint8_t attr,
                                     int* first_result = nullptr);

}  // namespace vorn::dos::testing
