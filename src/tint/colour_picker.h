// The colour picker: the user chooses a foreground colour (0-15) and a
// background colour (0-7) on the two palettes.
//
//   Up/Down      the active palette's cursor one row, wrapping
//   Left/Right   one cell, wrapping within the row
//   Tab/Shift-Tab  the other palette becomes active
//   Enter, left click   accept: background * 16 + foreground
//   Esc, right click    cancel: the byte keeps its value
//
// The palettes' markers follow the cursors.
#pragma once

#include <cstdint>

#include "kit/display.h"
#include "tint/palettes.h"

namespace vorn::tint {

// Runs the picker on `byte` (its low four bits the foreground, bits 4-6 the
// background). True when accepted: the byte then holds the chosen colours,
// bit 7 clear. Both labels are idle again afterwards.
bool PickColour(kit::Display& display, Palettes& palettes, uint8_t& byte);

// One cursor step in a palette of `rows` rows of four cells: the colour
// reached from `colour` by (dx, dy), wrapping within the row and the column.
int StepColour(int colour, int dx, int dy, int rows);

}  // namespace vorn::tint
