/*
 * Joins the file layer and the section codec: reads VORN.INI into memory and hands the bytes to
 * the parsers, or encodes a configuration into a whole new file for ReplaceFile. FromRead and
 * FromWrite turn the file layer's outcomes into a ConfigResult.
 */
#include "config/config_file.h"

#include <vector>

#include "config/config_sections.h"

namespace vorn::config {

namespace {

ConfigResult FromRead(const FileReadResult& read) {
  // A missing file is checked before the error number, so that result carries no DOS code.
  if (read.missing) return {ConfigStatus::kMissingFile, 0};
  if (read.dos_error != 0) return {ConfigStatus::kIoError, read.dos_error};
  return {};
}

ConfigResult FromWrite(int dos_error) {
  if (dos_error != 0) return {ConfigStatus::kIoError, dos_error};
  return {};
}

}  // namespace

FileReadResult ReadConfigFile(const std::string& path) {
  return ReadFileStart(path, kLongestConfigFile);
}

ConfigResult ReadStartupPart(Configuration& config, const std::string& path) {
  FileReadResult read = ReadConfigFile(path);
  ConfigResult result = FromRead(read);
  // Only a successful read is parsed; the parser's status, such as a wrong version, replaces kOk.
  if (result.Ok()) result.status = ParseStartupPart(read.bytes, config);
  return result;
}

ConfigResult ReadRemainingPart(Configuration& config, const std::string& path) {
  FileReadResult read = ReadConfigFile(path);
  ConfigResult result = FromRead(read);
  // This parser returns no status, so the result reflects only the read.
  if (result.Ok()) ParseRemainingPart(read.bytes, config);
  return result;
}

ConfigResult Write(const Configuration& config, const std::string& path) {
  std::vector<uint8_t> file = EncodeConfiguration(config);
  return FromWrite(ReplaceFile(path, file));
}

ConfigResult WriteColourUpdate(std::span<const uint8_t> old_file, const Configuration& config,
                               const std::string& path, const std::string& temp_name) {
  std::vector<uint8_t> file = ReplaceColourSections(old_file, config);
  return FromWrite(ReplaceFile(path, file, temp_name));
}

std::string VersionChangedMessage(std::string_view file_name) {
  return "configuration file version changed.  delete \"" + std::string(file_name) +
         "\" and restart";
}

std::string IoErrorMessage(int dos_error, std::string_view file_name) {
  return "Error " + std::to_string(dos_error) + " accessing \"" + std::string(file_name) + "\"";
}

}  // namespace vorn::config
