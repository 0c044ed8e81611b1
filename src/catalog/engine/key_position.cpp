// Position estimates for a scroll indicator: they read the root and at most
// one page below it. The root is divided into (items + 1) * 48 slots.
#include <algorithm>

#include "catalog/engine/btree.h"
#include "catalog/engine/engine_state.h"
#include "catalog/engine/index_file.h"
#include "catalog/engine/page_pool.h"

namespace vorn::engine {
namespace {

// Each gap of the root (before, between or after its items) spans 48 slots, over which a position
// inside the child page in that gap is spread.
constexpr std::int64_t kSlotsPerPosition = 48;
// `KeyAtPosition` does not read a child's count to pick the slot; it maps the 47 slots after a
// root gap's first onto the child's items.
constexpr std::int64_t kAssumedChildItems = 47;

}  // namespace

std::int32_t KeyPosition(Fileblock* fb, int index, std::string_view key, std::int32_t ref,
                         std::int32_t scale) {
  TerminationGuard guard;
  if (!BeginOperation(fb, index)) return 0;
  IndexDescriptor& d = fb->Index(index);
  // A zero scale and a negative one report different codes.
  if (scale <= 0) return (void)Check(scale == 0 ? kIsamPositionScaleZero : kIsamPositionArguments), 0;
  if (d.header.root == 0) return (void)Check(kIsamKeyPositionEmpty), 0;
  PagePool& pool = *Engine().pool;
  SearchItem x = MakeSearchItem(key, ref);
  bool dups = d.header.allowDuplicates;
  PageRef root;
  if (!IsPageNumber(d, d.header.root)) return (void)Check(kIsamFileblockDefective), 0;
  if (!Check(pool.Fetch(*fb, index, d.header.root, root))) return 0;
  PageSearch s0 = SearchPage(*root, x, dups);
  const std::int64_t c0 = root->Count();
  std::int64_t numerator = s0.pos * kSlotsPerPosition;
  std::int32_t child = root->ChildAt(s0.pos);
  // The child in the key's gap is read only when the root does not hold the item.
  if (!s0.found && child != 0) {
    if (!IsPageNumber(d, child)) return (void)Check(kIsamFileblockDefective), 0;
    PageRef below;
    if (!Check(pool.Fetch(*fb, index, child, below))) return 0;
    PageSearch s1 = SearchPage(*below, x, dups);
    // An empty child adds nothing, which also avoids dividing by zero.
    if (below->Count() > 0) numerator += s1.pos * kSlotsPerPosition / below->Count();
  }
  // E.g. a root of 3 items, the key in gap 1 at place 2 of a 4-item child, scale 100: (48 +
  // 2*48/4) * 100 / (4*48) = 72*100/192 = 37.
  std::int64_t position = numerator * scale / ((c0 + 1) * kSlotsPerPosition);
  return static_cast<std::int32_t>(std::min<std::int64_t>(position, scale));
}

void KeyAtPosition(Fileblock* fb, int index, std::int32_t position, std::int32_t scale,
                   std::string& key, std::int32_t& ref) {
  TerminationGuard guard;
  if (!BeginOperation(fb, index)) return;
  IndexDescriptor& d = fb->Index(index);
  if (scale <= 0 || position < 0 || position > scale) return (void)Check(kIsamPositionArguments);
  if (d.header.root == 0) return (void)Check(kIsamKeyAtPositionEmpty);
  if (!IsPageNumber(d, d.header.root)) return (void)Check(kIsamFileblockDefective);
  PagePool& pool = *Engine().pool;
  PageRef root;
  if (!Check(pool.Fetch(*fb, index, d.header.root, root))) return;
  const std::int64_t c0 = root->Count();
  const bool leaf = root->LeftChild() == 0;
  // A leaf root has no children, so each of its gaps is one slot.
  const std::int64_t perPosition = leaf ? 1 : kSlotsPerPosition;
  const std::int64_t slots = (c0 + 1) * perPosition;
  // The cap keeps position == scale inside the last gap.
  std::int64_t slot = std::min<std::int64_t>(position * slots / scale, slots - 1);
  int rootPos = static_cast<int>(slot / perPosition);
  std::int64_t part = slot % perPosition;
  Item item;
  bool have = false;
  PageRef below;
  // Part 0 means the slot starts a gap, whose answer is the root item before it; e.g. 3 root
  // items, scale 100, position 50: slot 96, gap 2, part 0, so root item 1.
  if (part > 0) {
    std::int32_t child = root->ChildAt(rootPos);
    if (!IsPageNumber(d, child)) return (void)Check(kIsamFileblockDefective);
    if (!Check(pool.Fetch(*fb, index, child, below))) return;
    if (below->Count() > 0) {
      // E.g. position 60 of 100 with that root: slot 115, gap 2, part 19; a 10-item child gives
      // item 19*10/47 = 4, kept within 1..count.
      std::int64_t i = std::clamp<std::int64_t>(part * below->Count() / kAssumedChildItems, 1,
                                                below->Count());
      item = below->Get(static_cast<int>(i - 1));
      have = true;
    }
  }
  if (!have && rootPos >= 1) {
    item = root->Get(rootPos - 1);
    have = true;
  }
  // The first slot, before every root item, gives an empty key and ref 0 without an error.
  if (!have) {
    key.clear();
    ref = 0;
    return;
  }
  AssignKey(item, key);
  ref = item.ref;
}

}  // namespace vorn::engine
