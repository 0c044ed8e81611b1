#include <iostream>

#include "vorninfo/commands.h"

namespace vorn::info {

int RunCatalog(const Args&) {
  std::cerr << "vorninfo: catalog is not available yet\n";
  return 1;
}

}  // namespace vorn::info
