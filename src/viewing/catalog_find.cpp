#include "viewing/catalog_find.h"

#include <algorithm>
#include <span>

#include "base/archive_type.h"
#include "catalog/catalog.h"
#include "catalog/catalog_file_reader.h"
#include "catalog/fileblock_kinds.h"
#include "base/cp437.h"
#include "kit/picture.h"
#include "viewing/match_list.h"
#include "viewing/record_filter.h"

namespace vorn::viewing {

namespace {

using catalog::CatalogRecord;

// Offsets in a record's image that the search reads before decoding it.
constexpr size_t kInUseOffset = 4;
constexpr size_t kNameOffset = 6;

std::string DateText(int32_t day) {
  std::string text = kit::FormatDate(day, "yyyy-mm-dd");
  return text.find_first_not_of(' ') == std::string::npos ? "-" : text;
}

std::string TimeText(int32_t seconds) {
  std::string text = kit::FormatTime(seconds, "hh:mm:ss");
  return text.find_first_not_of(' ') == std::string::npos ? "-" : text;
}

// The name field from the start of a record image; false when the image is
// too short to hold it.
bool NameFromHead(std::span<const uint8_t> head, std::string_view& name) {
  if (head.size() <= kNameOffset) return false;
  size_t length = std::min<size_t>(head[kNameOffset], catalog::kNameCapacity);
  if (head.size() < kNameOffset + 1 + length) return false;
  name = std::string_view(reinterpret_cast<const char*>(head.data()) + kNameOffset + 1, length);
  return true;
}

}  // namespace

// Names and paths as `vorninfo catalog` and `vorninfo drive` print them:
// their CP437 bytes as UTF-8, control bytes as their glyphs, so that no tab
// or line end inside a name breaks the line.
std::string FoundLine(const CatalogRecord& record) {
  using base::Cp437ToUtf8;
  std::string archive;
  if (record.IsMember()) archive = base::ArchiveFileName(record.archive_name, record.archive_type);
  std::string line;
  line += Cp437ToUtf8(record.volume_name) + '\t';
  line += Cp437ToUtf8(record.directory) + '\t';
  line += Cp437ToUtf8(record.name) + '\t';
  line += std::to_string(record.size) + '\t';
  line += DateText(record.date) + '\t';
  line += TimeText(record.time) + '\t';
  line += Cp437ToUtf8(archive);
  return line;
}

bool FindInCatalog(const FindRequest& request, const std::function<void(std::string_view)>& line,
                   std::string& error) {
  MatchList masks(request.exact_case);
  for (const std::string& argument : request.masks)
    for (const std::string& word : SplitWords(argument, kMaskDelimiters))
      if (!masks.AddMask(word)) {
        error = "insufficient memory";
        return false;
      }
  catalog::DataFileScanner scanner;
  std::string path = catalog::CatalogFileName(request.catalog_name, catalog::DataExtension(request.list));
  if (!scanner.Open(path, error)) return false;
  int32_t number = 0;
  std::span<const uint8_t> head;
  std::vector<uint8_t> image;
  CatalogRecord record;
  std::string_view name;
  while (scanner.NextHead(number, head)) {
    // Only the name decides (the viewer's wild-card test), so the rest of a
    // record is decoded only when the name matches.
    if (head.size() <= kInUseOffset || head[kInUseOffset] != 1) continue;
    if (!NameFromHead(head, name) || !WildcardAccepts(masks, name)) continue;
    if (!scanner.ReadWhole(number, image)) continue;
    catalog::DecodeRecord(image, record);
    line(FoundLine(record));
  }
  // The records found are given; the ones past the end are reported.
  if (scanner.CutShort()) {
    error = catalog::CutShortMessage(path);
    return false;
  }
  return true;
}

}  // namespace vorn::viewing
