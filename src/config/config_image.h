// VORN.INI as bytes in memory: parsing the two read steps and building the
// file image. The file operations in config_file.h read and write through these.
//
// Reading rules: sections are taken by position, never by tag. A section's data
// goes into its target up to the target's size; the rest of a longer section is
// skipped, and a shorter one leaves the rest of the target as it was. A file
// that ends early (inside a header or inside data) is not an error: what was
// read is taken, everything after it keeps its value.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "config/configuration.h"

namespace vorn::config {

enum class ConfigStatus { kOk, kMissingFile, kWrongVersion, kIoError };

// The version section, then the settings record. Nothing changes and
// kWrongVersion comes back unless the version is exactly "3.64" (a file too
// short to hold it fails the check).
ConfigStatus ParseStartupPart(std::span<const uint8_t> file, Configuration& config);

// Skips the version and settings sections, then reads the layouts, the view
// selectors and the colour records. Members whose sections are missing keep
// their values.
void ParseRemainingPart(std::span<const uint8_t> file, Configuration& config);

// The whole file as the program writes it: twenty sections, 4,613 bytes.
std::vector<uint8_t> EncodeConfiguration(const Configuration& config);

// The file the colour utility writes: the first eleven sections of `old_file`
// copied with their data as read (the tags are the program's own for each
// position), then the colour sections of `config` and the end marker. A
// section the old file does not have is written from `config`, so the colour
// sections always sit at their positions.
std::vector<uint8_t> ReplaceColourSections(std::span<const uint8_t> old_file,
                                           const Configuration& config);

}  // namespace vorn::config
