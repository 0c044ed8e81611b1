// Test tool of the end-to-end tests: catalogues a diskette image into the
// catalog CATALOG in the current folder (created when missing), as a quick
// Update/Add from drive A: would, without any screen. Prints the numbers of
// volume, archive and file records afterwards.
//
// Usage: catalog_image IMAGE [CATEGORY]
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/engine/isam.h"
#include "catalog/keys.h"
#include "cataloging/cataloging_run.h"
#include "cataloging/run_screen.h"
#include "config/configuration.h"
#include "dos/drive_table.h"

namespace {

using namespace vorn;

// A run screen that shows nothing and never asks: Start for the Catalog
// dialog; a drive that is not ready at once gets Esc (the run ends).
class SilentScreen : public cataloging::RunScreen {
 public:
  int DiskettePrompt(std::string_view) override { return cataloging::kEscKey; }
  int ReadWaitingKey() override { return waited_ ? cataloging::kEscKey : 0; }
  void Idle() override { waited_ = true; }
  cataloging::CatalogDialogEnd CatalogDialog(cataloging::CatalogDialogValues&) override {
    return cataloging::CatalogDialogEnd::kStart;
  }
  void OpenAddUpdate(std::string_view, std::string_view) override {}
  void ShowAddUpdate(const cataloging::AddUpdateRows&) override {}
  void CloseAddUpdate() override {}
  void BottomMessage(std::string_view) override {}
  int MessageBox(std::string_view text) override {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    return 0x1C0D;
  }
  void ShowNotice(std::string_view) override {}
  void RemoveNotice() override {}
  bool AbortRequested() override { return false; }
  void RedrawStatus() override {}

 private:
  bool waited_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: catalog_image IMAGE [CATEGORY]\n");
    return 2;
  }
  config::Configuration settings;
  settings.defaults.drive_letter = 'A';
  catalog::Catalog catalog;
  if (!catalog::OpenCatalog(catalog, settings)) {
    std::fprintf(stderr, "catalog_image: the catalog cannot be opened (%d)\n", engine::IsamError);
    return 1;
  }
  std::vector<std::string> messages;
  dos::DriveTable drives = dos::DriveTable::Build(("A=" + std::filesystem::absolute(argv[1]).string()).c_str(), "/", messages);
  cataloging::RunState state;
  if (argc == 3) state.category = argv[2];
  SilentScreen screen;
  cataloging::RunContext context{catalog, settings.defaults, drives, state, screen};
  const cataloging::RunReport report = cataloging::RunCataloging(context, true);
  const int32_t volumes = catalog.volumes.UsedKeys(catalog::kNameIndex);
  const int32_t archives = catalog.archives.UsedKeys(catalog::kNameIndex);
  const int32_t files = catalog.files.UsedKeys(catalog::kNameIndex);
  const bool closed = catalog::CloseCatalog(catalog);
  if (!report.walked || report.first_error != 0 || !closed) {
    std::fprintf(stderr, "catalog_image: the run failed (%d)\n", report.first_error);
    return 1;
  }
  std::printf("%d %d %d\n", volumes, archives, files);
  return 0;
}
