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

constexpr int kFull = 62;
constexpr int kHalf = 30;

void RemoveAt(Page& page, int i) {  // i is 0-based
  std::copy(page.items + i + 1, page.items + page.count, page.items + i);
  --page.count;
}

// Repairs the underflowing child at position q of `parent`.
int RepairChild(Fileblock& fb, int index, std::int32_t parentNo, int q) {
  const IndexDescriptor& d = fb.Index(index);
  PagePool& pool = *Engine().pool;
  PageRef parent;
  if (int code = pool.Fetch(fb, index, parentNo, parent)) return code;
  if (q > parent->count || parent->count == 0) return kIsamFileblockDefective;
  const bool right = q < parent->count;
  std::int32_t childNo = q == 0 ? parent->leftChild : parent->items[q - 1].child;
  std::int32_t neighbourNo =
      right ? parent->items[q].child : (q - 1 == 0 ? parent->leftChild : parent->items[q - 2].child);
  if (!IsPageNumber(d, childNo) || !IsPageNumber(d, neighbourNo) || childNo == neighbourNo ||
      childNo == parentNo || neighbourNo == parentNo)
    return kIsamFileblockDefective;
  PageRef child, neighbour;
  if (int code = pool.Fetch(fb, index, childNo, child)) return code;
  if (int code = pool.Fetch(fb, index, neighbourNo, neighbour)) return code;
  const int k = (neighbour->count - kHalf) / 2;
  if (k <= 0 && child->count + 1 + neighbour->count > kFull) return kIsamFileblockDefective;
  parent.MarkDirty();
  child.MarkDirty();
  neighbour.MarkDirty();
  if (right) {
    Item separator = parent->items[q];
    separator.child = neighbour->leftChild;
    if (k > 0) {
      child->items[child->count++] = separator;
      for (int i = 0; i < k - 1; ++i) child->items[child->count++] = neighbour->items[i];
      Item rising = neighbour->items[k - 1];
      neighbour->leftChild = rising.child;
      rising.child = neighbourNo;
      parent->items[q] = rising;
      std::copy(neighbour->items + k, neighbour->items + neighbour->count, neighbour->items);
      neighbour->count -= k;
      return 0;
    }
    child->items[child->count++] = separator;
    for (int i = 0; i < neighbour->count; ++i) child->items[child->count++] = neighbour->items[i];
    RemoveAt(*parent, q);
    neighbour.Reset();
    return FreePage(fb, index, neighbourNo);
  }
  Item separator = parent->items[q - 1];
  separator.child = child->leftChild;
  if (k > 0) {
    const int l = neighbour->count;
    std::copy_backward(child->items, child->items + child->count, child->items + child->count + k);
    child->count += k;
    for (int i = 0; i < k - 1; ++i) child->items[i] = neighbour->items[l - k + 1 + i];
    child->items[k - 1] = separator;
    Item rising = neighbour->items[l - k];
    child->leftChild = rising.child;
    rising.child = childNo;
    parent->items[q - 1] = rising;
    neighbour->count -= k;
    return 0;
  }
  neighbour->items[neighbour->count++] = separator;
  for (int i = 0; i < child->count; ++i) neighbour->items[neighbour->count++] = child->items[i];
  RemoveAt(*parent, q - 1);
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
  found.pos = m - 1;
  std::int32_t child = m - 1 == 0 ? page->leftChild : page->items[m - 2].child;
  for (;;) {
    if (path.depth == kMaxTreeHeight || !IsPageNumber(d, child)) return kIsamFileblockDefective;
    if (int code = pool.Fetch(fb, index, child, page)) return code;
    if (page->count < 1) return kIsamFileblockDefective;
    path.path[path.depth++] = Cursor::Level{child, page->count};
    if (page->leftChild == 0) break;
    child = page->items[page->count - 1].child;
  }
  out = page->items[page->count - 1];
  --page->count;
  page.MarkDirty();
  return 0;
}

}  // namespace

int DeleteItem(Fileblock& fb, int index, const SearchItem& x) {
  IndexDescriptor& d = fb.Index(index);
  PagePool& pool = *Engine().pool;
  Cursor path;
  bool found = false;
  if (int code = SearchTree(fb, index, x, path, found, true)) return code;
  if (!found) return kIsamDeleteKeyNotFound;
  if (int code = MarkModified(fb)) return code;
  d.cursor.valid = false;
  const int foundLevel = path.depth - 1;
  const std::int32_t foundNo = path.path[foundLevel].page;
  const int m = path.path[foundLevel].pos;
  {
    PageRef page;
    if (int code = pool.Fetch(fb, index, foundNo, page)) return code;
    if (page->leftChild == 0) {
      RemoveAt(*page, m - 1);
      page.MarkDirty();
    } else {
      std::int32_t removedChild = page->items[m - 1].child;
      page.Reset();
      Item predecessor;
      if (int code = TakePredecessor(fb, index, path, m, predecessor)) return code;
      if (int code = pool.Fetch(fb, index, foundNo, page)) return code;
      predecessor.child = removedChild;
      page->items[m - 1] = predecessor;
      page.MarkDirty();
    }
  }
  for (int level = path.depth - 1; level >= 1; --level) {
    PageRef page;
    if (int code = pool.Fetch(fb, index, path.path[level].page, page)) return code;
    if (page->count > kHalf) break;
    page.Reset();
    if (int code = RepairChild(fb, index, path.path[level - 1].page, path.path[level - 1].pos))
      return code;
  }
  PageRef root;
  if (int code = pool.Fetch(fb, index, d.header.root, root)) return code;
  if (root->count == 0) {
    std::int32_t oldRoot = d.header.root;
    std::int32_t newRoot = root->leftChild;
    root.Reset();
    if (int code = FreePage(fb, index, oldRoot)) return code;
    d.header.root = newRoot;
  }
  --d.header.keyCount;
  d.headerChanged = true;
  return 0;
}

}  // namespace vorn::engine
