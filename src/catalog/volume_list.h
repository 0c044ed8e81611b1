// The in-memory list of volume names offered by the view selector. It holds
// the volumes' index-1 keys (upper-cased names padded to 13), in key order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorn::catalog {

class CatalogFileblock;

class VolumeList {
 public:
  // Fills the list from index 1 of the volume fileblock. Empty keys (the
  // statistics record's entry after a rebuild) name no volume and are left
  // out. False when the walk hit an engine error.
  bool Load(CatalogFileblock& volumes);
  void Insert(std::string_view key);
  void Remove(std::string_view key);
  bool Contains(std::string_view key) const;
  void Clear() { names_.clear(); }
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
};

}  // namespace vorn::catalog
