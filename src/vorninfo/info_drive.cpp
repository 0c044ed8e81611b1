#include <iostream>

#include "vorninfo/commands.h"

namespace vorn::info {

int RunDrive(const Args&) {
  std::cerr << "vorninfo: drive is not available yet\n";
  return 1;
}

}  // namespace vorn::info
