/*
 * Keeps volume keys in a sorted vector without duplicates, so Insert, Remove and Contains each
 * work by binary search. Load rebuilds the vector from a full key walk of the volume fileblock.
 */
#include "catalog/volume_list.h"

#include <algorithm>

#include "catalog/catalog_fileblock.h"
#include "catalog/keys.h"

namespace vorn::catalog {

bool VolumeList::Load(CatalogFileblock& volumes) {
  names_.clear();
  // Reserves 20 slots beyond the used keys, so a few later Inserts fit without growing the vector.
  names_.reserve(static_cast<size_t>(volumes.UsedKeys(kNameIndex)) + 20);
  if (!volumes.ClearKey(kNameIndex)) return false;
  int32_t ref = 0;
  std::string key;
  while (volumes.NextKey(kNameIndex, ref, key)) {
    if (!key.empty()) Insert(key);
  }
  // The walk stops when NextKey fails, and only the no-next-key error counts as a finished walk;
  // that error is then reset to 0.
  if (engine::IsamError != engine::kIsamNoNextKey) return false;
  engine::SetIsamError(0);
  return true;
}

void VolumeList::Insert(std::string_view key) {
  auto at = std::lower_bound(names_.begin(), names_.end(), key);
  // A key already present is skipped, which keeps the vector unique as well as sorted.
  if (at != names_.end() && *at == key) return;
  names_.insert(at, std::string(key));
}

void VolumeList::Remove(std::string_view key) {
  auto at = std::lower_bound(names_.begin(), names_.end(), key);
  if (at != names_.end() && *at == key) names_.erase(at);
}

bool VolumeList::Contains(std::string_view key) const {
  return std::binary_search(names_.begin(), names_.end(), key);
}

}  // namespace vorn::catalog
