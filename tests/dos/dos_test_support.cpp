/*
 * Implements the shared test helpers: paths into the fixture tree, whole-file reads and writes, a
 * temporary folder that removes itself, and shell commands whose output is captured. The parsers
 * turn mdir, mattrib and minfo text into the maps and numbers that the listing and free-space
 * tests compare with the DOS layer's results. The listing parsers skip any line they do not
 * recognise rather than fail.
 */
#include "dos_test_support.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace vorn::dos::testing {

// VORN_FIXTURES is a string macro that the build must define.
std::string FixturePath(const std::string& name) { return std::string(VORN_FIXTURES) + "/dos/" + name; }

// A missing file gives an empty string, since the failed stream inserts nothing.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::string text = ReadFile(path);
  return std::vector<uint8_t>(text.begin(), text.end());
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TempDir::TempDir() {
  char pattern[] = "/tmp/vorn-dos-XXXXXX";
  // mkdtemp replaces the XXXXXX in pattern in place and creates the folder with owner-only access.
  path_ = mkdtemp(pattern);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Read-only folders made by a test must not stop the clean-up.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // Symlinks are skipped, so the permission change never follows a link out of the folder. Every
    // error goes into ec and is ignored, so the destructor does not throw.
    if (it->is_directory(ec) && !it->is_symlink(ec))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
  }
  std::filesystem::remove_all(path_, ec);
}

bool HaveTool(const std::string& name) {
  // command -v exits with 0 only when the shell finds the name.
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string RunTool(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  int rc = pclose(pipe);
  // The status is the exit code when the process ended normally and -1 when it died by a signal;
  // it is not written when popen fails.
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

namespace {
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}
std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
}  // namespace

std::map<std::string, std::vector<MdirEntry>> ParseMdir(const std::string& text) {
  // Matches an 8-character base, a 3-character extension, a size or <DIR>, the date, hour:minute
  // and an optional long name. Headers and totals do not match and are skipped.
  static const std::regex line_re(
      R"(^(.{8}) (.{3}) +(<DIR>|\d+) +(\d{4}-\d\d-\d\d) +(\d+):(\d\d) ?(.*)$)");
  std::map<std::string, std::vector<MdirEntry>> out;
  std::string dir;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("Directory for ", 0) == 0) {
      dir = line.substr(14);
      // Creates the key, so a directory with no entries still appears.
      out[dir];
      continue;
    }
    std::smatch m;
    if (!std::regex_match(line, m, line_re)) continue;
    MdirEntry e;
    std::string base = TrimRight(m[1]), ext = TrimRight(m[2]);
    // A blank-padded "README" and "TXT" give "README.TXT"; an empty extension adds no dot.
    e.name = Upper(ext.empty() ? base : base + "." + ext);
    e.directory = m[3] == "<DIR>";
    e.size = e.directory ? 0 : static_cast<uint32_t>(std::stoul(m[3]));
    e.date = m[4];
    e.hours = std::stoi(m[5]);
    e.minutes = std::stoi(m[6]);
    size_t start = m[7].str().find_first_not_of(' ');
    e.long_name = start == std::string::npos ? "" : TrimRight(m[7].str().substr(start));
    out[dir].push_back(e);
  }
  return out;
}

uint64_t MdirBytesFree(const std::string& text) {
  std::smatch m;
  static const std::regex free_re(R"(([\d ]+) bytes free)");
  // Blanks inside the figure are group separators, so "1 457 664 bytes free" gives 1457664; a text
  // with no such figure gives 0.
  if (!std::regex_search(text, m, free_re)) return 0;
  std::string digits;
  for (char c : m[1].str())
    if (c != ' ') digits += c;
  return std::stoull(digits);
}

std::map<std::string, std::string> ParseMattrib(const std::string& text) {
  std::map<std::string, std::string> out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    size_t at = line.find("::/");
    if (at == std::string::npos) continue;
    // The text before "::/" holds the attribute letters with blanks removed, and the path from
    // "::/" onward is the key.
    std::string flags = line.substr(0, at), letters;
    for (char c : flags)
      if (c != ' ') letters += c;
    out[line.substr(at)] = letters;
  }
  return out;
}

long MinfoValue(const std::string& text, const std::string& key) {
  size_t at = text.find("\n" + key + ": ");
  if (at == std::string::npos) return -1;
  // The key must follow a line break, so a key on the first line is not found. The 3 skips the
  // '\n' and ": ", and stol stops at the unit after the number.
  return std::stol(text.substr(at + key.size() + 3));
}

}  // namespace vorn::dos::testing
