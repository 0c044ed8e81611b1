// The record filter of a catalog list: the working view selector of one
// list, the match list prepared from it, and the test that decides whether a
// record is shown (or printed). For an accepted record of the archive or
// file list it also works out the duplicate marker: '+' when the record's
// name key (index 1) occurs more than once in its list.
//
// Selector modes and when a record passes:
//   All        always
//   Imbedded   a word of the imbedded string mask occurs in the name text
//              (compared in upper case); an empty mask passes nothing
//   Wildcard   the name text matches the match list (the wild card mask's
//              words); an empty mask passes everything
//   Category   the category, trimmed of blanks, matches the match list
//   Comment    the record has notes and a word of the comment string mask
//              occurs in them (ignoring case when asked); an empty mask
//              passes nothing
//   Volume     the volume name matches the match list
//
// Names of the volume list and volume names are matched as volume names
// (masks of 12 characters, see match_list.h).
//
// The name text is the record's name split into name and extension, each
// trimmed of blanks, joined again with the extension's dot, at most 30
// characters.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/catalog_fileblock.h"
#include "catalog/catalog_record.h"
#include "config/view_selector.h"
#include "viewing/match_list.h"

namespace vorn::viewing {

// "READ .ME " -> "READ.ME"; "README" -> "README".
std::string FilterNameText(std::string_view name);
// The same into a caller's buffer, without taking memory.
constexpr size_t kNameTextLength = 30;
using NameTextBuffer = std::array<char, kNameTextLength>;
std::string_view FilterNameText(std::string_view name, NameTextBuffer& buffer);

// The wild-card mode's test: the name text of a record name matches the list.
bool WildcardAccepts(const MatchList& list, std::string_view name);

// Fills `list` from the selector as its mode needs: the wild card mask's
// words (Wildcard), the category names' words (Category), the volume names'
// words (Volume); nothing for the other modes. The masks are made for
// volume names in Volume mode, and in Wildcard mode on the volume list,
// whose names are volume names. False when memory ran out.
bool PrepareMatchList(const config::ViewSelector& selector, MatchList& list,
                      catalog::RecordKind list_kind = catalog::RecordKind::kFile);

// Whether the selector passes the record; `list` is the prepared match list.
bool SelectorAccepts(const config::ViewSelector& selector, const MatchList& list,
                     const catalog::CatalogRecord& record);

// The duplicate marker of a record of the given list: blank for volumes;
// for archives and files '+' when the next index-1 key after the record's
// own is the same key. Leaves the engine status clear.
char DuplicateMarkerFor(catalog::CatalogFileblock& fileblock, const catalog::CatalogRecord& record);

// The state of one shown (or printed) list: its fileblock, the working
// selector and match list, the record buffer the filter reads into and the
// duplicate marker of the record last accepted. No globals: the screen and
// list printing each hold one.
class ViewerState {
 public:
  explicit ViewerState(catalog::CatalogFileblock& fileblock);

  // Loads the working selector from the fileblock.
  void LoadSelector();
  // Copies the working selector back into the fileblock (done whatever
  // ended the selector dialog).
  void StoreSelector();
  // The selector dialog's end: with command 3 (OK) the highlighted volume
  // name (empty when the pick list is empty) becomes the volume names. The
  // selector goes back into the fileblock in every case. Returns whether
  // the list is to be shown: true for OK and for the posted commands 201 and
  // 205, false for Esc and Cancel (4).
  bool FinishSelectorDialog(int command, std::string_view highlighted_volume);

  // Rebuilds the match list from the working selector; false when memory
  // ran out (the caller writes "Insufficient memory" and shows no list).
  bool PrepareMatchList();
  void FreeMatchList() { match_list_.Clear(); }

  // The record filter: reads record `ref` into the record buffer and applies
  // the selector; for an accepted record the duplicate marker is set. A
  // record that cannot be read is not accepted (IsamError tells why).
  bool AcceptRecord(int32_t ref, std::string_view key);

  // Resets the record buffer to a blank record.
  void ClearRecordBuffer() { record_ = catalog::BlankRecord(); }

  catalog::CatalogFileblock& fileblock() { return fileblock_; }
  config::ViewSelector& selector() { return selector_; }
  const MatchList& match_list() const { return match_list_; }
  catalog::CatalogRecord& record_buffer() { return record_; }
  char duplicate_marker() const { return duplicate_marker_; }

 private:
  catalog::CatalogFileblock& fileblock_;
  config::ViewSelector selector_;
  MatchList match_list_;
  catalog::CatalogRecord record_;
  char duplicate_marker_ = ' ';
};

}  // namespace vorn::viewing
