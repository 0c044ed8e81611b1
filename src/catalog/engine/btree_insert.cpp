// Insertion: into a page with room; else redistribution with one neighbour
// through the parent; else a split 31 + 1 + 31, the middle item moving up.
#include <algorithm>

#include "catalog/engine/btree.h"
#include "catalog/engine/engine_state.h"
#include "catalog/engine/index_file.h"
#include "catalog/engine/page_pool.h"

namespace vorn::engine {
namespace {

constexpr int kFull = 62;

// Appends the items of a full `page` with `extra` inserted after position
// `pos` (63 items).
void AppendWithInserted(ItemRun& run, const Page& page, int pos, const Item& extra) {
  run.Append(page, 0, pos);
  run.Append(extra);
  run.Append(page, pos, page.Count() - pos);
}

// Tries to make room by moving items to a neighbour that has room. `q` is the
// page's position in the parent. Sets `done` when the item went in.
int Redistribute(Fileblock& fb, int index, PageRef& parent, int q, PageRef& page,
                 std::int32_t pageNo, int pos, const Item& up, bool& done) {
  const IndexDescriptor& d = fb.Index(index);
  done = false;
  bool right = q < parent->Count();
  std::int32_t neighbourNo = right ? parent->Child(q) : parent->ChildAt(q - 1);
  if (!IsPageNumber(d, neighbourNo) || neighbourNo == pageNo) return kIsamFileblockDefective;
  PageRef neighbour;
  if (int code = Engine().pool->Fetch(fb, index, neighbourNo, neighbour)) return code;
  if (neighbour->Count() >= kFull) return 0;
  ItemRun all(d.keyLength);
  const int total = neighbour->Count() + kFull + 2;
  const int keep = total / 2;  // items the overflowing page keeps
  if (right) {
    Item separator = parent->Get(q);
    separator.child = neighbour->LeftChild();
    AppendWithInserted(all, *page, pos, up);
    all.Append(separator);
    all.Append(*neighbour, 0, neighbour->Count());
    Item boundary = all.Get(keep);
    all.Fill(*page, 0, keep);
    neighbour->SetLeftChild(boundary.child);
    all.Fill(*neighbour, keep + 1, all.Count() - keep - 1);
    boundary.child = neighbourNo;
    parent->Put(q, boundary);
  } else {
    Item separator = parent->Get(q - 1);
    separator.child = page->LeftChild();
    all.Append(*neighbour, 0, neighbour->Count());
    all.Append(separator);
    AppendWithInserted(all, *page, pos, up);
    const int given = all.Count() - keep - 1;  // items the left neighbour ends with
    Item boundary = all.Get(given);
    all.Fill(*neighbour, 0, given);
    page->SetLeftChild(boundary.child);
    all.Fill(*page, given + 1, keep);
    boundary.child = pageNo;
    parent->Put(q - 1, boundary);
  }
  page.MarkDirty();
  neighbour.MarkDirty();
  parent.MarkDirty();
  done = true;
  return 0;
}

// Makes sure the pages a cascade of splits may allocate exist on disk before
// anything changes, so that a full disk refuses the key cleanly.
int ReserveRows(Fileblock& fb, int index, const Cursor& path) {
  IndexDescriptor& d = fb.Index(index);
  int need = 0;
  for (int level = path.depth - 1; level >= 0; --level) {
    PageRef page;
    if (int code = Engine().pool->Fetch(fb, index, path.path[level].page, page)) return code;
    if (page->Count() < kFull) break;
    ++need;
    if (level == 0) ++need;  // a new root
  }
  std::int32_t fresh = std::max(0, need - std::max(0, d.header.freeCount));
  return EnsureRows(fb, d.header.pagesAllocated + fresh);
}

int NewRoot(Fileblock& fb, int index, const Item& item, std::int32_t leftChild) {
  IndexDescriptor& d = fb.Index(index);
  std::int32_t rootNo = 0;
  if (int code = AllocatePage(fb, index, rootNo)) return code;
  PageRef root;
  if (int code = Engine().pool->Create(fb, index, rootNo, root)) return code;
  root->SetLeftChild(leftChild);
  root->Insert(0, item);
  d.header.root = rootNo;
  d.headerChanged = true;
  return 0;
}

}  // namespace

int InsertItem(Fileblock& fb, int index, const SearchItem& x) {
  IndexDescriptor& d = fb.Index(index);
  PagePool& pool = *Engine().pool;
  Cursor path;
  bool found = false;
  if (int code = SearchTree(fb, index, x, path, found, true)) return code;
  if (found) return kIsamDuplicateKey;
  if (int code = MarkModified(fb)) return code;
  d.cursor.valid = false;
  Item up;
  up.ref = x.ref;
  up.len = static_cast<std::uint8_t>(x.len);
  std::copy(x.key, x.key + x.len, up.key);
  if (path.depth == 0) {  // empty index
    if (int code = NewRoot(fb, index, up, 0)) return code;
  } else {
    if (int code = ReserveRows(fb, index, path)) return code;
    for (int level = path.depth - 1;; --level) {
      const std::int32_t pageNo = path.path[level].page;
      const int pos = path.path[level].pos;
      PageRef page;
      if (int code = pool.Fetch(fb, index, pageNo, page)) return code;
      if (page->Count() < kFull) {
        page->Insert(pos, up);
        page.MarkDirty();
        break;
      }
      if (level > 0) {
        PageRef parent;
        if (int code = pool.Fetch(fb, index, path.path[level - 1].page, parent)) return code;
        bool done = false;
        int code = Redistribute(fb, index, parent, path.path[level - 1].pos, page, pageNo, pos,
                                up, done);
        if (code) return code;
        if (done) break;
      }
      // Split: 1..31 stay, 32 moves up, 33..63 go to a new page.
      std::int32_t newNo = 0;
      if (int code = AllocatePage(fb, index, newNo)) return code;
      PageRef fresh;
      if (int code = pool.Create(fb, index, newNo, fresh)) return code;
      ItemRun all(d.keyLength);
      AppendWithInserted(all, *page, pos, up);
      all.Fill(*page, 0, 31);
      up = all.Get(31);
      fresh->SetLeftChild(up.child);
      all.Fill(*fresh, 32, 31);
      up.child = newNo;
      page.MarkDirty();
      if (level == 0) {
        fresh.Reset();
        page.Reset();
        if (int code = NewRoot(fb, index, up, pageNo)) return code;
        break;
      }
    }
  }
  ++d.header.keyCount;
  d.headerChanged = true;
  return 0;
}

}  // namespace vorn::engine
