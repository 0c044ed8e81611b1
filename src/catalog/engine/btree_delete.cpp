// Deletion: an item in an inner page is replaced by its predecessor from a
// leaf; pages left with 30 items or fewer borrow from a neighbour or merge
// with it; an empty root gives way to its leftmost child.
#include <algorithm>

#include "catalog/engine/btree.h"
#include "catalog/engine/engine_state.h"
#include "catalog/engine/index_file.h"
#include "catalog/engine/page_pool.h"

namespace vorn::engine {
namespace {

// kFull is the page capacity in items; a page below the root that is left with kHalf items or
// fewer after a deletion is repaired.
constexpr int kFull = 62;
constexpr int kHalf = 30;

void Append(Page& page, const Item& item) { page.Insert(page.Count(), item); }

// Appends items from..from+n-1 of `source` to `page`.
void AppendFrom(Page& page, const Page& source, int from, int n) {
  // The raw copy leaves the count unchanged, so the count is raised afterwards by n.
  page.PutRaw(page.Count(), source.At(from), n);
  page.SetCount(page.Count() + n);
}

// Repairs the underflowing child at position q of `parent`.
int RepairChild(Fileblock& fb, int index, std::int32_t parentNo, int q) {
  const IndexDescriptor& d = fb.Index(index);
  PagePool& pool = *Engine().pool;
  PageRef parent;
  if (int code = pool.Fetch(fb, index, parentNo, parent)) return code;
  // q runs from 0, the leftmost child, up to Count; a larger q, or a parent with no items, cannot
  // come from a sound search path.
  if (q > parent->Count() || parent->Count() == 0) return kIsamFileblockDefective;
  // The right neighbour is used whenever one exists; only the last child, where q equals Count,
  // turns to its left neighbour.
  const bool right = q < parent->Count();
  std::int32_t childNo = parent->ChildAt(q);
  std::int32_t neighbourNo = right ? parent->Child(q) : parent->ChildAt(q - 1);
  // A neighbour that is the child itself or the parent would mean a cycle, so it counts as a
  // defective fileblock.
  if (!IsPageNumber(d, childNo) || !IsPageNumber(d, neighbourNo) || childNo == neighbourNo ||
      childNo == parentNo || neighbourNo == parentNo)
    return kIsamFileblockDefective;
  PageRef child, neighbour;
  if (int code = pool.Fetch(fb, index, childNo, child)) return code;
  if (int code = pool.Fetch(fb, index, neighbourNo, neighbour)) return code;
  // k is how many items leave the neighbour: half its surplus above kHalf. For example, a 50-item
  // neighbour gives k = 10, so a 30-item child ends with 40 and the neighbour with 40.
  const int k = (neighbour->Count() - kHalf) / 2;
  // With k <= 0 the two pages merge, and child plus separator plus neighbour must fit one page;
  // for example, 30 + 1 + 31 = 62.
  if (k <= 0 && child->Count() + 1 + neighbour->Count() > kFull) return kIsamFileblockDefective;
  parent.MarkDirty();
  child.MarkDirty();
  neighbour.MarkDirty();
  if (right) {
    Item separator = parent->Get(q);
    // The separator moves down into the child and takes the neighbour's leftmost subtree, so key
    // order is kept.
    separator.child = neighbour->LeftChild();
    if (k > 0) {
      Append(*child, separator);
      AppendFrom(*child, *neighbour, 0, k - 1);
      // The neighbour's k-th item rises in place of the separator; its subtree becomes the
      // neighbour's new leftmost child, and the rising item points to the neighbour.
      Item rising = neighbour->Get(k - 1);
      neighbour->SetLeftChild(rising.child);
      rising.child = neighbourNo;
      parent->Put(q, rising);
      // These two steps drop the k moved items from the front of the neighbour.
      neighbour->Shift(k, -k);
      neighbour->SetCount(neighbour->Count() - k);
      return 0;
    }
    // Merge: the child takes the separator and the whole neighbour, the parent loses item q, and
    // the neighbour page is released and freed.
    Append(*child, separator);
    AppendFrom(*child, *neighbour, 0, neighbour->Count());
    parent->Remove(q);
    neighbour.Reset();
    return FreePage(fb, index, neighbourNo);
  }
  // The left case mirrors this: separator q-1 comes down to the front of the child, with items
  // from the neighbour's tail ahead of it.
  Item separator = parent->Get(q - 1);
  separator.child = child->LeftChild();
  if (k > 0) {
    const int l = neighbour->Count();
    // Opens k slots at the child's front: k-1 items from the neighbour's tail, then the separator
    // at k-1.
    child->Shift(0, k);
    child->SetCount(child->Count() + k);
    child->PutRaw(0, neighbour->At(l - k + 1), k - 1);
    child->Put(k - 1, separator);
    // With l = 50 and k = 10, items 41..49 move down, item 40 rises, and the neighbour keeps items
    // 0..39.
    Item rising = neighbour->Get(l - k);
    child->SetLeftChild(rising.child);
    rising.child = childNo;
    parent->Put(q - 1, rising);
    neighbour->SetCount(l - k);
    return 0;
  }
  // Merge into the left neighbour; the emptied child page is freed.
  Append(*neighbour, separator);
  AppendFrom(*neighbour, *child, 0, child->Count());
  parent->Remove(q - 1);
  child.Reset();
  return FreePage(fb, index, childNo);
}

// Extends `path` from the page at its last level down to the leaf holding
// the predecessor of item `m` there, and takes that item out of the leaf.
int TakePredecessor(Fileblock& fb, int index, Cursor& path, int m, Item& out) {
  const IndexDescriptor& d = fb.Index(index);
  PagePool& pool = *Engine().pool;
  PageRef page;
  Cursor::Level& found = path.path[path.depth - 1];
  if (int code = pool.Fetch(fb, index, found.page, page)) return code;
  // The found level now points left of item m, at the subtree that holds its predecessor.
  found.pos = m - 1;
  std::int32_t child = page->ChildAt(m - 1);
  for (;;) {
    if (path.depth == kMaxTreeHeight || !IsPageNumber(d, child)) return kIsamFileblockDefective;
    if (int code = pool.Fetch(fb, index, child, page)) return code;
    if (page->Count() < 1) return kIsamFileblockDefective;
    // Each level records its last position, so a later repair knows that the rightmost child is
    // the one that shrank.
    path.path[path.depth++] = Cursor::Level{child, page->Count()};
    // A page with no left child is a leaf; otherwise the descent continues into its rightmost
    // child.
    if (page->LeftChild() == 0) break;
    child = page->Child(page->Count() - 1);
  }
  // The leaf's last item is the predecessor; taking it from the end needs only a lower count.
  out = page->Get(page->Count() - 1);
  page->SetCount(page->Count() - 1);
  page.MarkDirty();
  return 0;
}

}  // namespace

int DeleteItem(Fileblock& fb, int index, const SearchItem& x) {
  IndexDescriptor& d = fb.Index(index);
  PagePool& pool = *Engine().pool;
  Cursor path;
  bool found = false;
  // The whole path from the root to the found item is kept for the repair loop.
  if (int code = SearchTree(fb, index, x, path, found, true)) return code;
  if (!found) return kIsamDeleteKeyNotFound;
  // The fileblock is marked modified before any page changes, and the index cursor is invalidated
  // because items are about to move.
  if (int code = MarkModified(fb)) return code;
  d.cursor.valid = false;
  const int foundLevel = path.depth - 1;
  const std::int32_t foundNo = path.path[foundLevel].page;
  const int m = path.path[foundLevel].pos;
  {
    PageRef page;
    if (int code = pool.Fetch(fb, index, foundNo, page)) return code;
    if (page->LeftChild() == 0) {
      page->Remove(m - 1);
      page.MarkDirty();
    } else {
      // The removed item's child pointer is kept and given to the predecessor that takes its slot.
      std::int32_t removedChild = page->Child(m - 1);
      // The page is not held during the descent; it is fetched again afterwards.
      page.Reset();
      Item predecessor;
      if (int code = TakePredecessor(fb, index, path, m, predecessor)) return code;
      if (int code = pool.Fetch(fb, index, foundNo, page)) return code;
      predecessor.child = removedChild;
      page->Put(m - 1, predecessor);
      page.MarkDirty();
    }
  }
  // Walks up from the deepest level and repairs each page left with kHalf items or fewer through
  // its parent, stopping at the first page with more; the root at level 0 is never repaired here.
  for (int level = path.depth - 1; level >= 1; --level) {
    PageRef page;
    if (int code = pool.Fetch(fb, index, path.path[level].page, page)) return code;
    if (page->Count() > kHalf) break;
    page.Reset();
    if (int code = RepairChild(fb, index, path.path[level - 1].page, path.path[level - 1].pos))
      return code;
  }
  PageRef root;
  if (int code = pool.Fetch(fb, index, d.header.root, root)) return code;
  // An emptied root gives way to its left child; in a one-level tree that child is 0, so the index
  // becomes empty.
  if (root->Count() == 0) {
    std::int32_t oldRoot = d.header.root;
    std::int32_t newRoot = root->LeftChild();
    root.Reset();
    if (int code = FreePage(fb, index, oldRoot)) return code;
    d.header.root = newRoot;
  }
  --d.header.keyCount;
  d.headerChanged = true;
  return 0;
}

}  // namespace vorn::engine
