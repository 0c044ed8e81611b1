// B-tree operations of one index: search, insertion, deletion and cursor
// steps. Private to the engine; callers have made the entry checks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/engine/fileblock.h"
#include "catalog/engine/index_page.h"

namespace vorn::engine {

// The item searched for: a key (cut to 30 bytes) and a data reference.
struct SearchItem {
  std::uint8_t key[30] = {};
  int len = 0;
  std::int32_t ref = 0;
};
SearchItem MakeSearchItem(std::string_view key, std::int32_t ref);
// Sets `out` to the item's key, reusing its storage.
void AssignKey(const Item& item, std::string& out);

// Unsigned bytewise over the shorter length, the shorter first.
int CompareKeys(const std::uint8_t* a, int alen, const std::uint8_t* b, int blen);
// Key, then (with duplicates) the data reference, signed: x against item i
// of `page`.
int CompareItem(const SearchItem& x, const Page& page, int i, bool duplicates);

// Binary search in one page. found: pos is the item's position (1-based);
// otherwise pos is the position of the last item below x (0 = none).
struct PageSearch {
  bool found = false;
  int pos = 0;
};
PageSearch SearchPage(const Page& page, const SearchItem& x, bool duplicates);

// Searches from the root, leaving the path in `cursor` (levels: page and the
// position searched there). Without `keepPath`, trailing levels with position
// 0 are popped after an unsuccessful search. Corrupt trees give 10010.
int SearchTree(Fileblock& fb, int index, const SearchItem& x, Cursor& cursor, bool& found,
               bool keepPath = false);

// Moves the cursor to the next / previous item and returns it (10250/10260
// at the ends, the cursor then cleared).
int StepNext(Fileblock& fb, int index, Cursor& cursor, Item& out);
int StepPrev(Fileblock& fb, int index, Cursor& cursor, Item& out);
// The item at the cursor's last level.
int CurrentItem(Fileblock& fb, int index, const Cursor& cursor, Item& out);

// Insertion and deletion (the fileblock is marked modified by them).
int InsertItem(Fileblock& fb, int index, const SearchItem& x);
int DeleteItem(Fileblock& fb, int index, const SearchItem& x);

}  // namespace vorn::engine
