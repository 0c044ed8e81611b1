// The section framing of VORN.INI: a row of sections taken by position, each
// an 8-byte header and its data.
//
// Section header:
//   0     length of the tag, always 5
//   1-5   tag characters, e.g. "[VER]"
//   6-7   length of the data that follows, 16-bit unsigned, low byte first
//
// The twenty sections, in file order, with the data length the program writes:
//    1 [VER]  13  version, string[12] "3.64"
//    2 [DEF] 102  SystemDefaults
//    3 [VVT] 440  ColumnLayout, volume list on the screen
//    4 [VAT] 440  ColumnLayout, archive list on the screen
//    5 [VFT] 440  ColumnLayout, file list on the screen
//    6 [PVT] 440  ColumnLayout, printed volume list
//    7 [PAT] 440  ColumnLayout, printed archive list
//    8 [PFT] 440  ColumnLayout, printed file list
//    9 [SVR] 414  ViewSelector, volume list
//   10 [SAR] 414  ViewSelector, archive list
//   11 [SFR] 414  ViewSelector, file list
//   12 [MMC]  62  ColourSet, main menu and help line
//   13 [MSC]  62  ColourSet, status screen
//   14 [VSC]  62  ColourSet, catalog view screens
//   15 [ESC]  62  ColourSet, edit windows
//   16 [RWC]  62  ColourSet, request and message windows
//   17 [DBC]  62  ColourSet, dialog boxes
//   18 [HWC]  62  ColourSet, help windows
//   19 [DCS]  22  DialogColourSet, dialog controls
//   20 [END]   0  end marker
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::config {

constexpr size_t kSectionHeaderSize = 8;
constexpr size_t kTagLength = 5;
constexpr int kSectionCount = 20;

// Zero-based positions of the sections.
constexpr int kVersionSection = 0;
constexpr int kDefaultsSection = 1;
constexpr int kFirstLayoutSection = 2;
constexpr int kFirstSelectorSection = 8;
constexpr int kFirstColourSection = 11;
constexpr int kDialogColourSection = 18;
constexpr int kEndSection = 19;
// The sections before the colour sections, which the colour utility copies.
constexpr int kNonColourSectionCount = kFirstColourSection;

constexpr std::array<std::string_view, kSectionCount> kSectionTags = {
    "[VER]", "[DEF]", "[VVT]", "[VAT]", "[VFT]", "[PVT]", "[PAT]",
    "[PFT]", "[SVR]", "[SAR]", "[SFR]", "[MMC]", "[MSC]", "[VSC]",
    "[ESC]", "[RWC]", "[DBC]", "[HWC]", "[DCS]", "[END]"};

constexpr std::array<uint16_t, kSectionCount> kSectionLengths = {
    13, 102, 440, 440, 440, 440, 440, 440, 414, 414,
    414, 62, 62, 62, 62, 62, 62, 62, 22, 0};

// The version the [VER] section must hold, a string[12].
inline constexpr std::string_view kConfigVersion = "3.64";
constexpr size_t kVersionCapacity = 12;

// Size of a file written by the program: 20 headers and 4,453 data bytes.
constexpr size_t kConfigFileSize = 4613;

// The most bytes a file with twenty sections can hold; readers never look further.
constexpr size_t kLongestConfigFile = kSectionCount * (kSectionHeaderSize + 65535);

// One section as found in a file.
struct StoredSection {
  std::string tag;              // the stored tag characters (not checked by readers)
  uint16_t stated_length = 0;   // data length from the header
  std::span<const uint8_t> data;  // the data present: shorter than stated at a cut end
  bool Truncated() const { return data.size() < stated_length; }
};

// Walks the sections of a file image in order.
class SectionScanner {
 public:
  explicit SectionScanner(std::span<const uint8_t> file) : file_(file) {}
  // Takes the next section. False when the file ends before a whole header.
  bool Next(StoredSection& section);

 private:
  std::span<const uint8_t> file_;
  size_t at_ = 0;
};

// Appends a section: length byte 5, the tag (blank-padded or cut to five
// characters), the data length, the data.
void AppendSection(std::vector<uint8_t>& out, std::string_view tag,
                   std::span<const uint8_t> data);

// Copies the data read for a section into its target: at most the target's
// size, so a longer section never writes past it and a shorter one leaves the
// rest of the target as it was.
void OverlaySection(const StoredSection& section, std::span<uint8_t> target);

}  // namespace vorn::config
