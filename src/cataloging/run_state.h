// The names and category a cataloging run works with. They outlive a run:
// the next Catalog dialog shows the category again, and the names stay as
// the last run left them. The program context owns one for the program's
// life; nothing of it is written to the configuration file.
#pragma once

#include <string>

namespace vorn::cataloging {

struct RunState {
  std::string volume_name;  // Catalog dialog's Volume Name, at most 12 characters
  std::string alias_name;   // Catalog dialog's Alias Name, at most 12 characters
  std::string category;     // the current category, at most 8 characters
};

}  // namespace vorn::cataloging
