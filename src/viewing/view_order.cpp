/*
 * Reads a fileblock's sequence letters and stores new ones, then writes the settings.
 */
#include "viewing/view_order.h"

#include "catalog/engine/isam.h"

namespace vorn::viewing {

std::string_view CurrentSequence(const catalog::CatalogFileblock& fileblock) {
  return fileblock.sequence_letters();
}

bool ApplySequence(catalog::CatalogFileblock& fileblock, std::string_view letters,
                   const std::function<void()>& write_configuration) {
  bool changed = fileblock.ChangeSequence(letters);
  // IsamError is saved so that writing the configuration cannot overwrite the result of the
  // change.
  int error = engine::IsamError;
  if (write_configuration) write_configuration();
  engine::SetIsamError(error);
  return changed;
}

}  // namespace vorn::viewing
