#include "cataloging_test_support.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "catalog/engine/isam.h"
#include "catalog/keys.h"

namespace vorn::cataloging::testing {

int FakeRunScreen::DiskettePrompt(std::string_view text) {
  log.push_back("prompt: " + std::string(text));
  if (prompt_keys.empty()) return 0x1C0D;
  int key = prompt_keys.front();
  prompt_keys.pop_front();
  return key;
}

int FakeRunScreen::ReadWaitingKey() {
  if (waiting_keys.empty()) return 0;
  int key = waiting_keys.front();
  waiting_keys.pop_front();
  return key;
}

CatalogDialogEnd FakeRunScreen::CatalogDialog(CatalogDialogValues& values) {
  log.push_back("dialog");
  dialog_shown = values;
  return dialog ? dialog(values) : CatalogDialogEnd::kStart;
}

void FakeRunScreen::OpenAddUpdate(std::string_view catalog_name, std::string_view volume_name) {
  log.push_back("open: " + std::string(catalog_name) + " " + std::string(volume_name));
}

void FakeRunScreen::BottomMessage(std::string_view text) {
  // The update keys come one per record; only the first is kept.
  if (text.starts_with("Working on update key") && Logged("bottom: Working on update key")) return;
  log.push_back("bottom: " + std::string(text));
}

int FakeRunScreen::MessageBox(std::string_view text) {
  log.push_back("box: " + std::string(text));
  return 0x1C0D;
}

void FakeRunScreen::ShowNotice(std::string_view text) {
  log.push_back("notice: " + std::string(text));
}

bool FakeRunScreen::AbortRequested() {
  ++abort_asked;
  return abort_from > 0 && abort_asked >= abort_from;
}

bool FakeRunScreen::Logged(const std::string& prefix) const {
  return std::any_of(log.begin(), log.end(),
                     [&](const std::string& line) { return line.starts_with(prefix); });
}

std::vector<std::string> FakeRunScreen::RowNames() const {
  std::vector<std::string> names;
  for (const AddUpdateRows& row : rows) {
    std::string name = row.file_name;
    name.erase(name.find_last_not_of(' ') + 1);
    names.push_back(name);
  }
  return names;
}

TempFolder::TempFolder() {
  std::random_device random;
  path_ = (std::filesystem::temp_directory_path() /
           ("vorn_cataloging_" + std::to_string(getpid()) + "_" + std::to_string(random())))
              .string();
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code error;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, error);
  std::filesystem::remove_all(path_, error);
}

std::string FixturePath(const std::string& name) { return std::string(VORN_FIXTURES) + "/" + name; }

void CopyFile(const std::string& from, const std::string& to) {
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<StoredRecord> AllRecords(catalog::CatalogFileblock& fileblock) {
  std::vector<StoredRecord> records;
  fileblock.ClearKey(catalog::kNameIndex);
  int32_t ref = 0;
  std::string key;
  while (fileblock.NextKey(catalog::kNameIndex, ref, key)) {
    StoredRecord stored;
    stored.ref = ref;
    EXPECT_TRUE(fileblock.ReadRecord(ref, stored.record));
    records.push_back(std::move(stored));
  }
  std::sort(records.begin(), records.end(),
            [](const StoredRecord& a, const StoredRecord& b) { return a.ref < b.ref; });
  return records;
}

const catalog::CatalogRecord* FindRecord(const std::vector<StoredRecord>& records,
                                         const std::string& name) {
  for (const StoredRecord& stored : records)
    if (stored.record.name == name) return &stored.record;
  return nullptr;
}

const catalog::CatalogRecord* FindRecord(const std::vector<StoredRecord>& records,
                                         const std::string& name, const std::string& directory) {
  for (const StoredRecord& stored : records)
    if (stored.record.name == name && stored.record.directory == directory &&
        !stored.record.IsMember())
      return &stored.record;
  return nullptr;
}

const catalog::CatalogRecord* FindMember(const std::vector<StoredRecord>& records,
                                         const std::string& name, const std::string& archive) {
  for (const StoredRecord& stored : records)
    if (stored.record.name == name && stored.record.archive_name == archive) return &stored.record;
  return nullptr;
}

void CatalogingTest::SetUp() {
  if (!engine::EngineInitialised())
    engine::InitEngine(0, std::max<int64_t>(engine::FreeHeap() - 500000, 0));
  config.defaults.catalog_name = folder / "CATALOG";
  catalog::CatalogOptions options;
  options.config_path = folder / "VORN.INI";
  ASSERT_TRUE(catalog::OpenCatalog(catalog, config, options));
}

void CatalogingTest::TearDown() { catalog::CloseCatalog(catalog); }

void CatalogingTest::MapDrive(char letter, const std::string& host_path) {
  std::vector<std::string> messages;
  drives = dos::DriveTable::Build((std::string(1, letter) + "=" + host_path).c_str(), "/", messages);
  config.defaults.drive_letter = static_cast<uint8_t>(letter);
}

std::string CatalogingTest::MapImage(const std::string& fixture) {
  std::string image = folder / "a.img";
  CopyFile(FixturePath("cataloging/" + fixture), image);
  MapDrive('A', image);
  return image;
}

RunReport CatalogingTest::Run(bool quick) {
  RunContext context{catalog, config.defaults, drives, state, screen};
  return RunCataloging(context, quick);
}

}  // namespace vorn::cataloging::testing
