/*
 * Provides the helpers the catalog tests share: a uniquely named temporary folder that is deleted
 * on destruction, a once-per-process engine start, and builders that fill catalog records of each
 * kind with fixed dates and times. PromptLog::Prompts returns callbacks that append every question
 * and message to the log's vectors. The byte helpers read, write and patch whole files.
 * IndexEntries rewinds an index of a fileblock and collects every (key, record number) pair in
 * index order.
 */
#include "catalog_test_support.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <random>

#include "catalog/engine/isam.h"
#include "catalog/keys.h"

namespace vorn::catalog::testing {

// The name joins the process id and a random number, so test processes running in parallel are
// unlikely to collide; create_directories throws if it fails.
TempFolder::TempFolder() {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() /
          ("vorn_catalog_" + std::to_string(getpid()) + "_" + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
TempFolder::~TempFolder() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

void StartEngine() {
  // Every fixture's SetUp calls this, so the guard limits initialisation to the first call in the
  // process.
  if (engine::EngineInitialised()) return;
  // The engine gets all free heap but 500000, clamped at zero: 2000000 free gives 1500000, and
  // 300000 free gives 0 rather than a negative amount.
  engine::InitEngine(0, std::max<int64_t>(engine::FreeHeap() - 500000, 0));
}

namespace {

// The date and time are fixed so that keys built from them are the same in every test.
CatalogRecord Base(RecordKind kind, const std::string& name, int32_t size) {
  CatalogRecord r;
  r.in_use = 1;
  r.kind = static_cast<uint8_t>(kind);
  r.name = name;
  r.size = size;
  r.date = 140000;
  r.time = 3600;
  return r;
}

}  // namespace

CatalogRecord VolumeRecord(const std::string& name, int32_t size) {
  CatalogRecord r = Base(RecordKind::kVolume, name, size);
  r.second_size = size * 2;
  return r;
}

CatalogRecord ArchiveRecord(const std::string& name, const std::string& volume, int32_t size) {
  CatalogRecord r = Base(RecordKind::kArchive, name, size);
  r.volume_name = volume;
  // The archive name is the name without its extension, so "DOCS.ZIP" gives "DOCS".
  r.archive_name = JustName(name);
  r.archive_type = 9;
  r.directory = "\\";
  return r;
}

CatalogRecord FileRecord(const std::string& name, const std::string& volume, int32_t size,
                         const std::string& directory) {
  CatalogRecord r = Base(RecordKind::kFile, name, size);
  r.volume_name = volume;
  r.directory = directory;
  return r;
}

CatalogRecord MemberRecord(const std::string& name, const std::string& archive, int type,
                           const std::string& volume, int32_t size, int32_t packed) {
  // A member starts as a plain file in directory "\\" and then gets its archive's name and type;
  // its packed size goes into second_size.
  CatalogRecord r = FileRecord(name, volume, size);
  r.archive_name = archive;
  r.archive_type = static_cast<uint8_t>(type);
  r.second_size = packed;
  return r;
}

CatalogPrompts PromptLog::Prompts() {
  CatalogPrompts prompts;
  // The callbacks capture this, so the PromptLog must outlive whatever holds the prompts. yes_no
  // returns answer as it is when asked, so a test can change answer after calling Prompts.
  prompts.yes_no = [this](std::string_view q) {
    questions.emplace_back(q);
    return answer;
  };
  prompts.message_box = [this](std::string_view m) { messages.emplace_back(m); };
  prompts.bottom_message = [this](std::string_view m) { bottom.emplace_back(m); };
  prompts.fatal_error = [this](std::string_view m) { fatal.emplace_back(m); };
  return prompts;
}

config::Configuration ConfigIn(const TempFolder& folder) {
  config::Configuration config;
  config.defaults.catalog_name = folder.File("CATALOG");
  return config;
}

CatalogOptions OptionsIn(const TempFolder& folder) {
  CatalogOptions options;
  options.config_path = folder.File("VORN.INI");
  return options;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void PatchByte(const std::string& path, size_t offset, uint8_t value) {
  std::vector<uint8_t> bytes = ReadBytes(path);
  // An offset past the end leaves the bytes unchanged, but the file is still rewritten.
  if (offset < bytes.size()) bytes[offset] = value;
  WriteBytes(path, bytes);
}

std::vector<std::pair<std::string, int32_t>> IndexEntries(CatalogFileblock& fileblock, int index) {
  std::vector<std::pair<std::string, int32_t>> entries;
  // ClearKey puts the index before its first entry, so the first NextKey yields the lowest key.
  // The loop ends when NextKey returns false.
  fileblock.ClearKey(index);
  int32_t ref = 0;
  std::string key;
  while (fileblock.NextKey(index, ref, key)) entries.emplace_back(key, ref);
  return entries;
}

}  // namespace vorn::catalog::testing
