// The three catalog lists, numbered in the order their layouts and view
// selectors are stored in VORN.INI. (The catalog record's own kind byte numbers
// them the other way round: 0 file, 1 archive, 2 volume.)
#pragma once

namespace vorn::config {

enum class ListKind : int { kVolume = 0, kArchive = 1, kFile = 2 };
constexpr int kListKindCount = 3;

enum class Device : int { kScreen = 0, kPrinter = 1 };

}  // namespace vorn::config
