// Reads arbitrary bytes as VORN.INI: both read steps and the colour utility's
// copy must stay inside their buffers, and whatever was read must come back
// unchanged through a write and a second read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "config/config_image.h"
#include "config/config_sections.h"

using vorn::config::Configuration;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> file(data, size);
  Configuration config;
  if (vorn::config::ParseStartupPart(file, config) == vorn::config::ConfigStatus::kOk) {
    vorn::config::ParseRemainingPart(file, config);
  }

  std::vector<uint8_t> written = vorn::config::EncodeConfiguration(config);
  if (written.size() != vorn::config::kConfigFileSize) std::abort();
  Configuration again;
  if (vorn::config::ParseStartupPart(written, again) != vorn::config::ConfigStatus::kOk) {
    std::abort();
  }
  vorn::config::ParseRemainingPart(written, again);
  if (!(again == config)) std::abort();

  std::vector<uint8_t> updated = vorn::config::ReplaceColourSections(file, config);
  Configuration colours;
  vorn::config::ParseRemainingPart(updated, colours);
  if (colours.colours != config.colours || colours.dialog_colours != config.dialog_colours) {
    std::abort();
  }
  return 0;
}
