// Smoke driver for the fuzz targets when libFuzzer is not available: feeds every
// file of a seed folder to the target, then a bounded number of random mutations
// of those seeds (byte flips, truncations, splices), with a fixed random seed so
// that a failure repeats.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Declared here for the fuzz target linked with this driver, which defines it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Files are taken in sorted name order, so the seed order, and with the fixed random seed the
// whole mutation sequence, repeats from run to run. A missing folder or a listing error gives no
// seeds instead of throwing.
std::vector<std::vector<uint8_t>> LoadSeeds(const std::filesystem::path& dir) {
  std::vector<std::vector<uint8_t>> seeds;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return seeds;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return seeds;
}

// Applies 1 to 8 random edits to a copy of the seed; every edit except insertion leaves an empty
// input as it is.
std::vector<uint8_t> Mutate(std::vector<uint8_t> data, std::mt19937& rng) {
  int steps = 1 + static_cast<int>(rng() % 8);
  for (int i = 0; i < steps; ++i) {
    switch (rng() % 5) {
      case 0:
        if (!data.empty()) data[rng() % data.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
        break;
      case 1:
        if (!data.empty()) data[rng() % data.size()] = static_cast<uint8_t>(rng());
        break;
      case 2:
        // Truncation keeps between 0 and size minus 1 bytes.
        if (!data.empty()) data.resize(rng() % data.size());
        break;
      case 3:
        data.insert(data.begin() + (data.empty() ? 0 : rng() % data.size()),
                    static_cast<uint8_t>(rng()));
        break;
      default:
        if (data.size() >= 4) {
          // The position ranges from 0 to size minus 4, so all four bytes of the value fit; the
          // value is either all ones or below 65536.
          size_t at = rng() % (data.size() - 3);
          uint32_t v = (rng() % 2) ? 0xFFFFFFFFu : static_cast<uint32_t>(rng() % 65536);
          for (int b = 0; b < 4; ++b) data[at + b] = static_cast<uint8_t>(v >> (8 * b));
        }
        break;
    }
  }
  return data;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: " << argv[0] << " SEED-FOLDER [MUTATIONS]\n";
    return 2;
  }
  // A count that is not a number gives 0 from atol, so only the seeds themselves are run.
  long mutations = argc > 2 ? std::atol(argv[2]) : 1000;
  auto seeds = LoadSeeds(argv[1]);
  // An empty seed folder yields one empty input, so the modulo on the seed count never divides by
  // zero and insertions can grow inputs from nothing.
  if (seeds.empty()) seeds.push_back({});
  for (const auto& seed : seeds) LLVMFuzzerTestOneInput(seed.data(), seed.size());
  std::mt19937 rng(12345);
  for (long i = 0; i < mutations; ++i) {
    const auto& seed = seeds[rng() % seeds.size()];
    auto input = Mutate(seed, rng);
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  std::cout << "replayed " << seeds.size() << " seeds and " << mutations << " mutations\n";
  return 0;
}
