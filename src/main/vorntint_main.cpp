// VORNTINT: the colour configurator of VORN. Takes no arguments besides
// --help and --version.
#include "tint/tint_program.h"

int main(int argc, char** argv) { return vorn::tint::TintMain(argc, argv); }
