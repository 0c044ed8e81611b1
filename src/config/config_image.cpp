/*
 * Moves VORN.INI images into and out of a Configuration by section position. For each wanted
 * section, the stored data is laid over the member's current encoded image and the result is
 * decoded back, so short data changes only the leading bytes. ParseStartupPart checks the version
 * before it changes anything. Writing either encodes every section, or keeps an old file's leading
 * sections and adds fresh colour sections after them.
 */
#include "config/config_image.h"

#include "base/byte_reader.h"
#include "config/config_sections.h"

namespace vorn::config {

namespace {

// Reads one section into its member: the member's image with the stored data
// laid over it.
void ApplySection(Configuration& config, int section, const StoredSection& stored) {
  // Starting from the member's own image keeps its trailing bytes when the stored data is shorter.
  std::vector<uint8_t> image = SectionData(config, section);
  OverlaySection(stored, image);
  SetSectionData(config, section, image);
}

// Reads sections first..last (zero-based) from the start of the file, skipping
// the ones before `first`.
void ReadSections(std::span<const uint8_t> file, int first, int last, Configuration& config) {
  SectionScanner scanner(file);
  StoredSection stored;
  // Sections before `first` are scanned but not applied; for example, ParseRemainingPart scans 0
  // and 1 this way. A cut section ends the loop, since the file ends inside it.
  for (int section = 0; section <= last; ++section) {
    if (!scanner.Next(stored)) return;
    if (section >= first) ApplySection(config, section, stored);
    if (stored.Truncated()) return;
  }
}

bool VersionMatches(std::span<const uint8_t> file) {
  SectionScanner scanner(file);
  StoredSection stored;
  // The buffer is zero-filled, so a missing or cut version section cannot form a match.
  std::vector<uint8_t> version(kSectionLengths[kVersionSection], 0);
  if (scanner.Next(stored)) OverlaySection(stored, version);
  return base::ByteReader(version).LengthPrefixed(0, kVersionCapacity) == kConfigVersion;
}

}  // namespace

ConfigStatus ParseStartupPart(std::span<const uint8_t> file, Configuration& config) {
  if (!VersionMatches(file)) return ConfigStatus::kWrongVersion;
  ReadSections(file, kDefaultsSection, kDefaultsSection, config);
  return ConfigStatus::kOk;
}

void ParseRemainingPart(std::span<const uint8_t> file, Configuration& config) {
  ReadSections(file, kFirstLayoutSection, kDialogColourSection, config);
}

std::vector<uint8_t> EncodeConfiguration(const Configuration& config) {
  std::vector<uint8_t> file;
  file.reserve(kConfigFileSize);
  for (int section = 0; section < kSectionCount; ++section) {
    AppendSection(file, kSectionTags[section], SectionData(config, section));
  }
  return file;
}

std::vector<uint8_t> ReplaceColourSections(std::span<const uint8_t> old_file,
                                           const Configuration& config) {
  std::vector<uint8_t> file;
  SectionScanner scanner(old_file);
  StoredSection stored;
  bool reading = true;
  for (int section = 0; section < kNonColourSectionCount; ++section) {
    // `reading` turns false at the old file's end or after a cut section, and every later position
    // up to 10 is then written from `config`.
    reading = reading && scanner.Next(stored);
    if (reading) {
      AppendSection(file, kSectionTags[section], stored.data);
      reading = !stored.Truncated();
    } else {
      AppendSection(file, kSectionTags[section], SectionData(config, section));
    }
  }
  for (int section = kFirstColourSection; section < kSectionCount; ++section) {
    AppendSection(file, kSectionTags[section], SectionData(config, section));
  }
  return file;
}

}  // namespace vorn::config
