// Shared pieces of the catalog tests: a temporary folder, the engine started
// once, records of each kind and prompts that log what they were asked.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/catalog_record.h"

namespace vorn::catalog::testing {

// A fresh folder, removed at the end of the test.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Starts the engine for the test process (once).
void StartEngine();

CatalogRecord VolumeRecord(const std::string& name, int32_t size = 1000);
CatalogRecord ArchiveRecord(const std::string& name, const std::string& volume, int32_t size = 500);
CatalogRecord FileRecord(const std::string& name, const std::string& volume, int32_t size = 100,
                         const std::string& directory = "\\");
CatalogRecord MemberRecord(const std::string& name, const std::string& archive, int type,
                           const std::string& volume, int32_t size = 80, int32_t packed = 40);

// Prompts that record every question and message and give set answers.
struct PromptLog {
  std::vector<std::string> questions;
  std::vector<std::string> messages;
  std::vector<std::string> bottom;
  std::vector<std::string> fatal;
  int rebuilds = 0;
  bool answer = false;
  CatalogPrompts Prompts();
};

// A configuration whose catalog lives in `folder` under the name CATALOG.
config::Configuration ConfigIn(const TempFolder& folder);
CatalogOptions OptionsIn(const TempFolder& folder);

// A catalog opened in a fresh folder for each test (prompts logged), closed
// at its end.
class FolderCatalog : public ::testing::Test {
 protected:
  void SetUp() override {
    StartEngine();
    config = ConfigIn(folder);
    catalog.SetPrompts(log.Prompts());
    ASSERT_TRUE(OpenCatalog(catalog, config, OptionsIn(folder)));
  }
  void TearDown() override { CloseCatalog(catalog); }

  TempFolder folder;
  config::Configuration config;
  PromptLog log;
  Catalog catalog;
};

// Bytes of a file, and a patch of one byte in it.
std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
void PatchByte(const std::string& path, size_t offset, uint8_t value);

// All (key, record number) pairs of one index, in index order.
std::vector<std::pair<std::string, int32_t>> IndexEntries(CatalogFileblock& fileblock, int index);

}  // namespace vorn::catalog::testing
