#include <iostream>

#include "vorninfo/commands.h"

namespace vorn::info {

int RunArchive(const Args&) {
  std::cerr << "vorninfo: archive is not available yet\n";
  return 1;
}

}  // namespace vorn::info
