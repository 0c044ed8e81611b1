/*
 * Decides which catalog records a list shows and marks names that occur more than once.
 * PrepareMatchList fills a MatchList from the text the selector's mode uses; SelectorAccepts then
 * tests a record against the selector and that list. ViewerState ties both to one fileblock: it
 * keeps a working copy of the selector, moved in and out by LoadSelector and StoreSelector, and
 * AcceptRecord reads each record into its buffer, filters it and sets the duplicate marker. The
 * filter reads the match list as last prepared, so PrepareMatchList has to run again after the
 * selector changes.
 */
#include "viewing/record_filter.h"

#include <algorithm>

#include "base/archive_type.h"
#include "catalog/engine/isam.h"
#include "catalog/keys.h"
#include "catalog/upper_case.h"
#include "viewing/row_line.h"

namespace vorn::viewing {

namespace {

using catalog::CatalogRecord;
using config::ViewSelector;

// Commands the selector dialog can end with; only the first one makes the highlighted volume the
// volume names.
constexpr int kAcceptCommand = 3;
constexpr int kExitCommand = 201;
constexpr int kUpdateCommand = 205;
constexpr int kAddCommand = 215;

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Some word of the string mask occurs in the text; no words, no match.
bool SomeWordOccurs(std::string_view mask, std::string_view text, bool ignore_case) {
  // Both the text and each word are upper-cased when ignoring case, so lower-case names still
  // match an upper-case mask.
  std::string haystack = ignore_case ? catalog::Up(text) : std::string(text);
  for (const std::string& word : SplitWords(mask, kStringDelimiters)) {
    std::string needle = ignore_case ? catalog::Up(word) : word;
    if (haystack.find(needle) != std::string::npos) return true;
  }
  return false;
}

bool AddWords(std::string_view text, MatchList& list) {
  // Stops at the first failed AddMask; the words added before it stay in the list.
  for (const std::string& word : SplitWords(text, kMaskDelimiters))
    if (!list.AddMask(word)) return false;
  return true;
}

}  // namespace

std::string_view FilterNameText(std::string_view name, NameTextBuffer& buffer) {
  NameParts split = SplitFileName(name);
  size_t length = 0;
  auto append = [&](std::string_view part) {
    // Copies only what still fits in the 30-byte buffer, so a longer name text is cut silently.
    size_t count = std::min(part.size(), buffer.size() - length);
    std::copy_n(part.data(), count, buffer.data() + length);
    length += count;
  };
  append(TrimBlanks(split.name));
  if (split.has_dot) {
    // The extension part with its dot, trimmed: only blanks at its end go.
    std::string_view extension = split.extension;
    while (!extension.empty() && extension.back() == ' ') extension.remove_suffix(1);
    // The dot is added only when the split found one, so "README" stays without a trailing dot.
    append(".");
    append(extension);
  }
  // Points into the caller's buffer and is valid only while that buffer lives.
  return std::string_view(buffer.data(), length);
}

std::string FilterNameText(std::string_view name) {
  NameTextBuffer buffer;
  // Copied into a string before the local buffer goes out of scope.
  return std::string(FilterNameText(name, buffer));
}

bool WildcardAccepts(const MatchList& list, std::string_view name) {
  // The name text split again gives back the trimmed name and extension of
  // the first split, so they are matched directly; only a text long enough
  // to be cut is built and split.
  NameParts split = SplitFileName(name);
  std::string_view base = TrimBlanks(split.name);
  std::string_view extension = split.extension;
  while (!extension.empty() && extension.back() == ' ') extension.remove_suffix(1);
  // "README  " with extension "TXT" gives 6 + 1 + 3 = 10 characters, at most 30, so the parts are
  // matched directly; longer texts are built, cut to 30 and matched whole.
  if (base.size() + (split.has_dot ? 1 + extension.size() : 0) <= kNameTextLength)
    return list.MatchParts(base, extension);
  NameTextBuffer buffer;
  return list.Match(FilterNameText(name, buffer));
}

bool PrepareMatchList(const ViewSelector& selector, MatchList& list, catalog::RecordKind list_kind) {
  const bool volume_names = selector.mode == config::kSelectVolume ||
                            (selector.mode == config::kSelectWildcard &&
                             list_kind == catalog::RecordKind::kVolume);
  // Clearing with the mask kind discards the previous masks and picks volume-name or file-name
  // masks.
  list.Clear(volume_names ? kVolumeNameMasks : kFileNameMasks);
  switch (selector.mode) {
    // Wild card and volume masks are upper-cased before splitting; category names are added as
    // typed.
    case config::kSelectWildcard: return AddWords(catalog::Up(selector.wild_card_mask), list);
    case config::kSelectCategory: return AddWords(selector.category_names, list);
    case config::kSelectVolume: return AddWords(catalog::Up(selector.volume_names), list);
    // The other modes leave the list empty and succeed.
    default: return true;
  }
}

bool SelectorAccepts(const ViewSelector& selector, const MatchList& list, const CatalogRecord& record) {
  switch (selector.mode) {
    case config::kSelectAll: return true;
    case config::kSelectImbedded:
      // The mask is typed in upper case; names found on folder drives and
      // in archives may be in lower case, and are found all the same.
      return SomeWordOccurs(selector.imbedded_mask, FilterNameText(record.name), true);
    case config::kSelectWildcard: return WildcardAccepts(list, record.name);
    case config::kSelectCategory: return list.Match(TrimBlanks(record.category));
    case config::kSelectComment:
      // Notes of one byte are only the end mark, so they count as no notes.
      return record.notes.size() >= 2 &&
             SomeWordOccurs(selector.comment_mask, record.notes, selector.ignore_case);
    case config::kSelectVolume: return list.Match(record.volume_name);
  }
  // A mode outside the listed ones passes nothing.
  return false;
}

char DuplicateMarkerFor(catalog::CatalogFileblock& fileblock, const CatalogRecord& record) {
  if (fileblock.kind() == catalog::RecordKind::kVolume) return kNoMarker;
  // The probe holds only in use, kind, the name text and, for archives, the archive type found
  // from the name's extension, so BuildKey gives the index-1 key built from the record's name.
  CatalogRecord probe;
  probe.in_use = 1;
  probe.kind = static_cast<uint8_t>(fileblock.kind());
  probe.name = FilterNameText(record.name);
  if (fileblock.kind() == catalog::RecordKind::kArchive)
    probe.archive_type = static_cast<uint8_t>(
        base::ArchiveCode(base::ArchiveTypeOfExtension(catalog::JustExtension(probe.name))));
  const std::string wanted = fileblock.BuildKey(probe, catalog::kNameIndex);
  std::string key = wanted;
  int32_t ref = 0;
  char marker = kNoMarker;
  // The marker is set only when both SearchKey and NextKey succeed and the key NextKey returns
  // equals the wanted key.
  if (fileblock.SearchKey(catalog::kNameIndex, key, ref) &&
      fileblock.NextKey(catalog::kNameIndex, ref, key) && key == wanted)
    marker = kDuplicateMarker;
  // Clears the engine status left by the searches, which can fail, for example at the end of the
  // index.
  engine::SetIsamError(0);
  return marker;
}

ViewerState::ViewerState(catalog::CatalogFileblock& fileblock)
    : fileblock_(fileblock), selector_(fileblock.selector()), record_(catalog::BlankRecord()) {}

void ViewerState::LoadSelector() { selector_ = fileblock_.selector(); }

void ViewerState::StoreSelector() { fileblock_.selector() = selector_; }

// The volume names change only on OK; the selector is stored back whatever the command.
bool ViewerState::FinishSelectorDialog(int command, std::string_view highlighted_volume) {
  if (command == kAcceptCommand) selector_.volume_names = std::string(highlighted_volume);
  StoreSelector();
  return command == kAcceptCommand || command == kExitCommand || command == kUpdateCommand ||
         command == kAddCommand;
}

bool ViewerState::PrepareMatchList() {
  return viewing::PrepareMatchList(selector_, match_list_, fileblock_.kind());
}

bool ViewerState::AcceptRecord(int32_t ref, std::string_view) {
  // Reset first, so a record that is unreadable or rejected leaves a blank marker.
  duplicate_marker_ = kNoMarker;
  if (!fileblock_.ReadRecord(ref, record_)) return false;
  if (!SelectorAccepts(selector_, match_list_, record_)) return false;
  duplicate_marker_ = DuplicateMarkerFor(fileblock_, record_);
  return true;
}

}  // namespace vorn::viewing
