/*
 * Reads VORN.INI into its raw bytes and parsed colour records, saves it back through config's
 * colour-update writer, and builds the messages shown when the utility cannot go on. LoadConfig
 * checks in order: missing file, read error, version, then whether the copied sections are
 * complete. Only a file that passes every check has its colours parsed. The kept bytes are what
 * SaveConfig later copies ahead of the new colour sections.
 */
#include "tint/tint_file.h"

#include "config/config_file.h"
#include "config/config_image.h"
#include "config/config_sections.h"

namespace vorn::tint {

bool HoldsCopiedSections(const std::vector<uint8_t>& file) {
  config::SectionScanner scanner(file);
  config::StoredSection section;
  // Each of the leading non-colour sections must be read and not truncated. The scan stops at the
  // first that fails.
  for (int i = 0; i < config::kNonColourSectionCount; ++i) {
    if (!scanner.Next(section) || section.Truncated()) return false;
  }
  return true;
}

LoadedConfig LoadConfig(const std::string& path) {
  LoadedConfig loaded;
  config::FileReadResult read = config::ReadConfigFile(path);
  if (read.missing) {
    loaded.status = LoadStatus::kMissing;
    return loaded;
  }
  if (read.dos_error != 0) {
    loaded.status = LoadStatus::kIoError;
    loaded.dos_error = read.dos_error;
    return loaded;
  }
  loaded.bytes = std::move(read.bytes);
  // A scratch configuration: only the version parse's status is used.
  config::Configuration version_check;
  if (config::ParseStartupPart(loaded.bytes, version_check) != config::ConfigStatus::kOk) {
    loaded.status = LoadStatus::kWrongVersion;
  } else if (!HoldsCopiedSections(loaded.bytes)) {
    loaded.status = LoadStatus::kTooShort;
  } else {
    // Its status is not checked here.
    config::ParseRemainingPart(loaded.bytes, loaded.colours);
  }
  return loaded;
}

int SaveConfig(const std::string& path, const LoadedConfig& loaded,
               const config::Configuration& colours) {
  const config::ConfigResult written =
      config::WriteColourUpdate(loaded.bytes, colours, path, config::kColourUtilityFileName);
  // Maps the writer's result to 0 on success, or otherwise to its DOS error number.
  return written.Ok() ? 0 : written.dos_error;
}

std::string MissingFileMessage() {
  return "The VORN.INI file does not exist. Please run\n"
         " VORN and select [System][Save options] to create\n"
         " the file and then restart VORNTINT.  Thank you\n";
}

std::string RefusedFileMessage(LoadStatus status, int dos_error) {
  switch (status) {
    case LoadStatus::kIoError:
      return config::IoErrorMessage(dos_error) + "\n";
    case LoadStatus::kWrongVersion:
      return "The VORN.INI file is not of version " + std::string(config::kConfigVersion) +
             ".\n VORNTINT has left it unchanged.\n";
    case LoadStatus::kTooShort:
      return "The VORN.INI file is too short to hold its settings.\n"
             " VORNTINT has left it unchanged. Run VORN and select\n"
             " [System][Save options] to write it whole again.\n";
    // kOk and kMissing give an empty text; the missing file has its own message.
    default:
      return "";
  }
}

std::string WriteFailedMessage(int dos_error) {
  return config::IoErrorMessage(dos_error, config::kColourUtilityFileName) +
         "\n VORN.INI has been left as it was.\n";
}

}  // namespace vorn::tint
