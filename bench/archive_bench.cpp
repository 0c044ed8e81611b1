// Lists a ZIP archive of 10,000 members, generated in a temporary folder, with
// the ZIP reader and with `unzip -Z1` on the same file, and prints both times
// (median of several runs) and their ratio. Then lists a 200 MB file of zeros
// named .LZH, which the LZH reader searches through for a header from end to
// end, and prints that time. Run by hand.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cataloging/archives/member_listing.h"
#include "cataloging/archives/read_archive.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kMembers = 10000;
constexpr int kRuns = 15;
constexpr int kZeroRuns = 3;
constexpr std::int64_t kZeroBytes = 200 << 20;

void Put16(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(Bytes& out, uint32_t v) {
  Put16(out, v);
  Put16(out, v >> 16);
}

void PutText(Bytes& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}

// A stored archive: member i holds the text "member i\n" under dirNN/fileNNNNN.txt.
Bytes MakeArchive() {
  Bytes local, central;
  for (int i = 0; i < kMembers; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "dir%02d/file%05d.txt", i % 100, i);
    std::string data = "member " + std::to_string(i) + "\n";
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char c : data) {
      crc ^= c;
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    crc ^= 0xFFFFFFFF;
    uint32_t offset = static_cast<uint32_t>(local.size());
    std::string n = name;
    Put32(local, 0x04034B50);
    Put16(local, 10);
    Put16(local, 0);
    Put16(local, 0);
    Put16(local, 0x6000);
    Put16(local, 0x3A21);
    Put32(local, crc);
    Put32(local, data.size());
    Put32(local, data.size());
    Put16(local, n.size());
    Put16(local, 0);
    PutText(local, n);
    PutText(local, data);
    Put32(central, 0x02014B50);
    Put16(central, 0x031E);
    Put16(central, 10);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0x6000);
    Put16(central, 0x3A21);
    Put32(central, crc);
    Put32(central, data.size());
    Put32(central, data.size());
    Put16(central, n.size());
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put32(central, 0x81A40000);
    Put32(central, offset);
    PutText(central, n);
  }
  Bytes out = local;
  out.insert(out.end(), central.begin(), central.end());
  Put32(out, 0x06054B50);
  Put32(out, 0);
  Put16(out, kMembers);
  Put16(out, kMembers);
  Put32(out, central.size());
  Put32(out, local.size());
  Put16(out, 0);
  return out;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Seconds to list the archive with the reader chosen by `name`, writing the
// lines as vorninfo does.
double TimeReader(const std::string& path, const std::string& name, size_t& members) {
  auto start = std::chrono::steady_clock::now();
  std::FILE* sink = std::fopen("/dev/null", "w");
  auto source = vorn::archives::FileSource::Open(path);
  members = 0;
  if (source) {
    vorn::archives::ReadArchiveMembers(*source, name,
                                       [&](const vorn::archives::MemberEntry& entry) {
                                         std::string line = vorn::archives::ListingLine(entry);
                                         std::fputs(line.c_str(), sink);
                                         std::fputc('\n', sink);
                                         ++members;
                                       });
  }
  std::fclose(sink);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds for `unzip -Z1 PATH > /dev/null`; negative when it cannot run.
double TimeUnzip(const std::string& path) {
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    std::FILE* null = std::freopen("/dev/null", "w", stdout);
    (void)null;
    execlp("unzip", "unzip", "-Z1", path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vorn_archive_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "bench.zip").string();
  Bytes archive = MakeArchive();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(archive.data()), archive.size());

  std::vector<double> ours, theirs;
  size_t members = 0;
  for (int run = 0; run < kRuns; ++run) {
    ours.push_back(TimeReader(path, "BENCH.ZIP", members));
    theirs.push_back(TimeUnzip(path));
  }

  // Written, not left sparse, so that the reads are those of a real file.
  std::string zeros = (dir / "zeros.lzh").string();
  {
    std::ofstream out(zeros, std::ios::binary);
    const std::vector<char> block(1 << 20, 0);
    for (std::int64_t done = 0; done < kZeroBytes; done += static_cast<std::int64_t>(block.size()))
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
  std::vector<double> zero_times;
  size_t zero_members = 0;
  for (int run = 0; run < kZeroRuns; ++run)
    zero_times.push_back(TimeReader(zeros, "ZEROS.LZH", zero_members));
  std::filesystem::remove_all(dir);
  std::printf("LZH search through %lld MB of zeros: %8.3f ms (%zu members)\n",
              static_cast<long long>(kZeroBytes >> 20), Median(zero_times) * 1000, zero_members);

  double our_time = Median(ours);
  double unzip_time = Median(theirs);
  std::printf("ZIP of %d members, %zu bytes; reader listed %zu members\n", kMembers, archive.size(),
              members);
  std::printf("reader     %8.3f ms\n", our_time * 1000);
  if (unzip_time < 0) {
    std::printf("unzip -Z1  not available\n");
    return 0;
  }
  std::printf("unzip -Z1  %8.3f ms\n", unzip_time * 1000);
  std::printf("ratio      %8.3f (reader / unzip)\n", our_time / unzip_time);
  return 0;
}
