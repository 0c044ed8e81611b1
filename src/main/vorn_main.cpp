// VORN: the disk cataloguer. Takes no arguments.
#include "shell/program.h"

int main() { return vorn::shell::RunProgramOnTerminal(); }
