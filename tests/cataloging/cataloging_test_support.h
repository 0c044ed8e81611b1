// Shared pieces of the cataloging tests: a screen that records what the run
// shows and answers as told, a catalog in a temporary folder, and readers
// of what the run stored.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/catalog.h"
#include "cataloging/cataloging_run.h"
#include "cataloging/run_screen.h"
#include "config/configuration.h"
#include "dos/drive_table.h"

namespace vorn::cataloging::testing {

// Records every call as a line ("bottom: No matching files.", "box: ...",
// "prompt: ...", "dialog", "open: CATALOG VORNDISK", "close", "notice: ...",
// "status") and the file names of the Add/Update rows.
class FakeRunScreen : public RunScreen {
 public:
  std::vector<std::string> log;
  std::vector<AddUpdateRows> rows;
  std::deque<int> prompt_keys;   // keys closing the diskette boxes (Enter when none left)
  std::deque<int> waiting_keys;  // keys the ready check finds waiting
  // The Catalog dialog; without one it starts with the values as filled in.
  std::function<CatalogDialogEnd(CatalogDialogValues&)> dialog;
  CatalogDialogValues dialog_shown;  // the values it was opened with
  // AbortRequested says yes from this call on (counted from 1); 0: never.
  int abort_from = 0;
  int abort_asked = 0;

  int DiskettePrompt(std::string_view text) override;
  int ReadWaitingKey() override;
  void Idle() override { log.push_back("idle"); }
  CatalogDialogEnd CatalogDialog(CatalogDialogValues& values) override;
  void OpenAddUpdate(std::string_view catalog_name, std::string_view volume_name) override;
  void ShowAddUpdate(const AddUpdateRows& row) override { rows.push_back(row); }
  void CloseAddUpdate() override { log.push_back("close"); }
  void BottomMessage(std::string_view text) override;
  int MessageBox(std::string_view text) override;
  void ShowNotice(std::string_view text) override;
  void RemoveNotice() override { log.push_back("notice removed"); }
  bool AbortRequested() override;
  void RedrawStatus() override { log.push_back("status"); }

  // Whether a line of the log starts with `prefix`.
  bool Logged(const std::string& prefix) const;
  // The file names of the rows shown, trimmed.
  std::vector<std::string> RowNames() const;
};

// A fresh temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string FixturePath(const std::string& name);
void CopyFile(const std::string& from, const std::string& to);
void WriteFile(const std::string& path, const std::string& text);

// A stored record and its number.
struct StoredRecord {
  int32_t ref = 0;
  catalog::CatalogRecord record;
};
// Every record of a fileblock reached through index 1, in record-number order.
std::vector<StoredRecord> AllRecords(catalog::CatalogFileblock& fileblock);
// The first record with this name; null when none.
const catalog::CatalogRecord* FindRecord(const std::vector<StoredRecord>& records,
                                         const std::string& name);
// The first record with this name and directory path that is no archive member.
const catalog::CatalogRecord* FindRecord(const std::vector<StoredRecord>& records,
                                         const std::string& name, const std::string& directory);
// The first member of this name of the archive with this base name.
const catalog::CatalogRecord* FindMember(const std::vector<StoredRecord>& records,
                                         const std::string& name, const std::string& archive);

// Every index of the fileblock but the update index holds exactly the keys
// its records give.
void ExpectIndexesMatchRecords(catalog::CatalogFileblock& fileblock);
// The statistics counters of the three fileblocks agree with their records.
void ExpectTotalsMatchRecords(catalog::Catalog& catalog);

// A catalog opened in a temporary folder, a drive table, run state and a
// fake screen: everything a run needs.
class CatalogingTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // Maps the letter to a host path (an image file or a folder).
  void MapDrive(char letter, const std::string& host_path);
  // A copy of a fixture image in the temporary folder, mapped to A:.
  std::string MapImage(const std::string& fixture);
  RunReport Run(bool quick = true);

  TempFolder folder;
  config::Configuration config;
  catalog::Catalog catalog;
  dos::DriveTable drives;
  RunState state;
  FakeRunScreen screen;
};

}  // namespace vorn::cataloging::testing
