// Reading and writing VORN.INI, the configuration file in the current
// directory. The file is open only inside one operation.
//
//   ReadStartupPart    at start-up: version check, then the settings record.
//   ReadRemainingPart  each time the catalog has been opened: layouts, view
//                      selectors and colours.
//   Write              by every command that saves a setting: the whole file.
//
// The in-memory form and the reading rules are in config_image.h; the
// section framing in config_sections.h.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "config/config_image.h"
#include "config/configuration.h"
#include "config/file_access.h"

namespace vorn::config {

inline constexpr const char* kConfigFileName = "VORN.INI";
// The colour utility's new file, put in place of VORN.INI once complete.
inline constexpr const char* kColourUtilityFileName = "NEWVORN.INI";

struct ConfigResult {
  ConfigStatus status = ConfigStatus::kOk;
  int dos_error = 0;  // the DOS-style error number when status is kIoError
  bool Ok() const { return status == ConfigStatus::kOk; }
};

// kOk, kMissingFile (the settings keep their values), kWrongVersion (nothing
// read; the caller prints VersionChangedMessage() and ends with exit code 1) or
// kIoError (the caller reports IoErrorMessage() and ends with exit code 1).
ConfigResult ReadStartupPart(Configuration& config, const std::string& path = kConfigFileName);

// kOk, kMissingFile (nothing changes) or kIoError. Members whose sections the
// file lacks keep their values: a caller that keeps a view selector elsewhere
// puts it into `config` first and takes it back afterwards.
ConfigResult ReadRemainingPart(Configuration& config, const std::string& path = kConfigFileName);

// Writes all twenty sections with version "3.64". The old file stays as it was
// until the new one is complete on the disk. kOk or kIoError.
ConfigResult Write(const Configuration& config, const std::string& path = kConfigFileName);

// The colour utility's write: the first eleven sections of the file as it was
// read (`old_file`) and the colour sections of `config`, through the new file
// `temp_name`, which then replaces `path`. kOk or kIoError.
ConfigResult WriteColourUpdate(std::span<const uint8_t> old_file, const Configuration& config,
                               const std::string& path = kConfigFileName,
                               const std::string& temp_name = kColourUtilityFileName);

// Reads the file's bytes (at most as many as twenty sections can hold).
FileReadResult ReadConfigFile(const std::string& path = kConfigFileName);

// "configuration file version changed.  delete "VORN.INI" and restart",
// with no line end.
std::string VersionChangedMessage(std::string_view file_name = kConfigFileName);

// The report of a failed read or write, e.g. "Error 5 accessing "VORN.INI"".
std::string IoErrorMessage(int dos_error, std::string_view file_name = kConfigFileName);

}  // namespace vorn::config
