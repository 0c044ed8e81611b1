// Search and cursor steps.
#include <algorithm>
#include <bit>
#include <cstring>

#include "catalog/engine/btree.h"
#include "catalog/engine/engine_state.h"
#include "catalog/engine/index_file.h"
#include "catalog/engine/page_pool.h"

namespace vorn::engine {
namespace {

// Eight bytes as a big-endian number: compares like memcmp over them.
std::uint64_t BigEndian64(const std::uint8_t* p) {
  std::uint64_t v = 0;
  // memcpy reads the bytes without alignment needs; swapping them on little-endian hosts makes
  // numeric order match byte order.
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  return v;
}

// A child reference taken from a page: 0 ends a descent, anything else must
// be an allocated page.
bool ChildOk(const IndexDescriptor& d, std::int32_t child) {
  return child == 0 || IsPageNumber(d, child);
}

}  // namespace

SearchItem MakeSearchItem(std::string_view key, std::int32_t ref) {
  SearchItem x;
  // Keys longer than 30 bytes are cut, so two keys that share their first 30 bytes compare as
  // equal.
  x.len = static_cast<int>(std::min<std::size_t>(key.size(), 30));
  std::memcpy(x.key, key.data(), static_cast<std::size_t>(x.len));
  x.ref = ref;
  return x;
}

void AssignKey(const Item& item, std::string& out) {
  out.assign(reinterpret_cast<const char*>(item.key), item.len);
}

int CompareKeys(const std::uint8_t* a, int alen, const std::uint8_t* b, int blen) {
  // For example, "ABC" against "ABCD": n = 3, memcmp gives 0, and the shorter key comes first, so
  // the result is -1.
  int n = std::min(alen, blen);
  int skip = 0;
  if (n >= 8) {
    // The first eight bytes decide nearly every comparison: compare them as
    // one big-endian number before calling memcmp.
    std::uint64_t x = BigEndian64(a);
    std::uint64_t y = BigEndian64(b);
    // Unsigned 64-bit order over big-endian bytes equals memcmp's unsigned byte order, so the fast
    // path gives the same sign.
    if (x != y) return x < y ? -1 : 1;
    skip = 8;
  }
  int c = n > skip ? std::memcmp(a + skip, b + skip, static_cast<std::size_t>(n - skip)) : 0;
  if (c != 0) return c;
  return alen < blen ? -1 : (alen > blen ? 1 : 0);
}

int CompareItem(const SearchItem& x, const Page& page, int i, bool duplicates) {
  int c = CompareKeys(x.key, x.len, page.Key(i), page.KeyLen(i));
  // With duplicates, the data reference breaks ties, so equal keys still have distinct places and
  // a search must give the exact reference to hit one.
  if (c != 0 || !duplicates) return c;
  const std::int32_t ref = page.Ref(i);
  return x.ref < ref ? -1 : (x.ref > ref ? 1 : 0);
}

PageSearch SearchPage(const Page& page, const SearchItem& x, bool duplicates) {
  int lower = 1;
  int upper = page.Count();
  int m = 0;
  while (upper >= lower) {
    m = (lower + upper) / 2;
    int c = CompareItem(x, page, m - 1, duplicates);
    // A match moves both bounds, leaving lower - upper == 2, which is the only way the loop can
    // end with that gap.
    if (c <= 0) upper = m - 1;
    if (c >= 0) lower = m + 1;
  }
  if (lower - upper == 2) return PageSearch{true, m};
  // Otherwise upper counts the items below x; for example, items 10, 20, 30 and x = 25 end with
  // upper = 2.
  return PageSearch{false, upper};
}

int SearchTree(Fileblock& fb, int index, const SearchItem& x, Cursor& cursor, bool& found,
               bool keepPath) {
  IndexDescriptor& d = fb.Index(index);
  PagePool& pool = *Engine().pool;
  cursor.depth = 0;
  found = false;
  // A root of 0 means an empty index: the loop does not run, and the cursor stays at depth 0.
  std::int32_t pageNo = d.header.root;
  PageRef page;
  while (pageNo != 0) {
    // The height cap and the page-number check stop the descent from looping in a corrupt tree.
    if (cursor.depth == kMaxTreeHeight || !IsPageNumber(d, pageNo)) return kIsamFileblockDefective;
    if (int code = pool.Fetch(fb, index, pageNo, page)) return code;
    PageSearch s = SearchPage(*page, x, d.header.allowDuplicates);
    cursor.path[cursor.depth++] = Cursor::Level{pageNo, s.pos};
    if (s.found) {
      found = true;
      break;
    }
    // The subtree right of item pos is the only place x could be.
    pageNo = page->ChildAt(s.pos);
    if (!ChildOk(d, pageNo)) return kIsamFileblockDefective;
  }
  // Trailing levels at position 0 have no item below x, so popping them leaves the cursor where a
  // following StepNext returns the first item above x.
  if (!found && !keepPath)
    while (cursor.depth > 0 && cursor.path[cursor.depth - 1].pos == 0) --cursor.depth;
  cursor.valid = true;
  return 0;
}

int CurrentItem(Fileblock& fb, int index, const Cursor& cursor, Item& out) {
  // Expects a cursor with at least one level.
  const Cursor::Level& level = cursor.path[cursor.depth - 1];
  PageRef page;
  if (int code = Engine().pool->Fetch(fb, index, level.page, page)) return code;
  // Position 0 means the level points before its first item, which has no current item.
  if (level.pos < 1 || level.pos > page->Count()) return kIsamFileblockDefective;
  out = page->Get(level.pos - 1);
  return 0;
}

int StepNext(Fileblock& fb, int index, Cursor& cursor, Item& out) {
  IndexDescriptor& d = fb.Index(index);
  PagePool& pool = *Engine().pool;
  PageRef page;
  // Depth 0 means before the first item, so the step starts at the root.
  std::int32_t child = d.header.root;
  if (cursor.depth > 0) {
    const Cursor::Level& level = cursor.path[cursor.depth - 1];
    if (int code = pool.Fetch(fb, index, level.page, page)) return code;
    if (level.pos > page->Count()) return kIsamFileblockDefective;
    // First goes down the subtree right of the current item along its left edge; levels entered
    // this way start at position 0.
    child = page->ChildAt(level.pos);
  }
  while (child != 0) {
    if (cursor.depth == kMaxTreeHeight || !IsPageNumber(d, child)) return kIsamFileblockDefective;
    if (int code = pool.Fetch(fb, index, child, page)) return code;
    cursor.path[cursor.depth++] = Cursor::Level{child, 0};
    child = page->LeftChild();
  }
  // Then climbs until a level has an item after its position; that item is the successor.
  while (cursor.depth > 0) {
    Cursor::Level& level = cursor.path[cursor.depth - 1];
    if (int code = pool.Fetch(fb, index, level.page, page)) return code;
    if (level.pos < page->Count()) {
      ++level.pos;
      out = page->Get(level.pos - 1);
      cursor.valid = true;
      return 0;
    }
    --cursor.depth;
  }
  cursor.valid = true;
  // Running off the top leaves depth 0, so a further StepNext starts again at the first item.
  return kIsamNoNextKey;
}

int StepPrev(Fileblock& fb, int index, Cursor& cursor, Item& out) {
  IndexDescriptor& d = fb.Index(index);
  PagePool& pool = *Engine().pool;
  PageRef page;
  std::int32_t child = d.header.root;
  if (cursor.depth > 0) {
    Cursor::Level& level = cursor.path[cursor.depth - 1];
    if (int code = pool.Fetch(fb, index, level.page, page)) return code;
    if (level.pos < 1 || level.pos > page->Count()) return kIsamFileblockDefective;
    // Decrementing first selects the subtree left of the current item; the rightmost descent then
    // sets each level's position to its count.
    --level.pos;
    child = page->ChildAt(level.pos);
  }
  while (child != 0) {
    if (cursor.depth == kMaxTreeHeight || !IsPageNumber(d, child)) return kIsamFileblockDefective;
    if (int code = pool.Fetch(fb, index, child, page)) return code;
    cursor.path[cursor.depth++] = Cursor::Level{child, page->Count()};
    child = page->ChildAt(page->Count());
  }
  while (cursor.depth > 0) {
    Cursor::Level& level = cursor.path[cursor.depth - 1];
    // A level at position 0 has nothing left before it, so the climb goes on.
    if (level.pos >= 1) {
      if (int code = pool.Fetch(fb, index, level.page, page)) return code;
      if (level.pos > page->Count()) return kIsamFileblockDefective;
      out = page->Get(level.pos - 1);
      cursor.valid = true;
      return 0;
    }
    --cursor.depth;
  }
  cursor.valid = true;
  // Depth 0 afterwards, so the next StepPrev starts again at the last item.
  return kIsamNoPrevKey;
}

}  // namespace vorn::engine
