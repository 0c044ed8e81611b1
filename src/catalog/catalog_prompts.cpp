/*
 * Fills each hook the program left empty with a default that declines or does nothing, so callers
 * can call any hook without checking it first.
 */
#include "catalog/catalog_prompts.h"

#include "catalog/engine/isam.h"

namespace vorn::catalog {

CatalogPrompts WithDefaults(CatalogPrompts prompts) {
  if (!prompts.yes_no) prompts.yes_no = [](std::string_view) { return false; };
  if (!prompts.request_box) prompts.request_box = [](const std::array<std::string, 4>&) { return false; };
  if (!prompts.message_box) prompts.message_box = [](std::string_view) {};
  if (!prompts.bottom_message) prompts.bottom_message = [](std::string_view) {};
  if (!prompts.progress) prompts.progress = [](std::string_view) {};
  if (!prompts.fatal_error) prompts.fatal_error = [](std::string_view) {};
  if (!prompts.rebuild_fileblock) {
    prompts.rebuild_fileblock = [](CatalogFileblock&) {
      // The default rebuild fails with the defective-fileblock code set in IsamError, so a caller
      // that gets false also has a reason to report.
      engine::SetIsamError(engine::kIsamFileblockDefective);
      return false;
    };
  }
  return prompts;
}

}  // namespace vorn::catalog
