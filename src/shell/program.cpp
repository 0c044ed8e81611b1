#include "shell/program.h"

#include <iostream>

namespace vorn::shell {

int RunProgram() {
  std::cout << "\nThanks for using Vornholt\n";
  return 0;
}

}  // namespace vorn::shell
