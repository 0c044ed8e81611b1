// VORN.INI as VORNTINT reads and replaces it. The first eleven sections
// (version, settings, layouts, view selectors) are copied byte for byte,
// whatever their stored lengths; the eight colour sections are replaced.
//
// The new file is written whole as NEWVORN.INI beside VORN.INI, flushed to
// the disk and renamed over VORN.INI in one step, so that an interrupted run
// or a full disk never leaves the user without a configuration file.
//
// A file of another version, or one that ends before its eleventh section
// does, is refused: copying a foreign file's bytes as if they were sections
// would give a file VORN cannot read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/configuration.h"

namespace vorn::tint {

enum class LoadStatus { kOk, kMissing, kIoError, kWrongVersion, kTooShort };

struct LoadedConfig {
  LoadStatus status = LoadStatus::kOk;
  int dos_error = 0;              // for kIoError
  std::vector<uint8_t> bytes;     // the file as read
  config::Configuration colours;  // its colour records (the rest unused)
};

// Reads the file and its colour records. Colour sections that the file
// does not hold keep the program's defaults.
LoadedConfig LoadConfig(const std::string& path);

// Whether a file image holds the first eleven sections whole.
bool HoldsCopiedSections(const std::vector<uint8_t>& file);

// Writes the old file's first eleven sections and the colour records of
// `colours` through NEWVORN.INI (in the folder of `path`) over `path`.
// 0, or the DOS error number; on failure `path` is as it was.
int SaveConfig(const std::string& path, const LoadedConfig& loaded,
               const config::Configuration& colours);

// The texts written to standard output when the program cannot go on, each
// ending with a line end.
std::string MissingFileMessage();
std::string RefusedFileMessage(LoadStatus status, int dos_error);
std::string WriteFailedMessage(int dos_error);

}  // namespace vorn::tint
