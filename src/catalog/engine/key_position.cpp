// Position estimates for a scroll indicator: they read the root and at most
// one page below it. The root is divided into (items + 1) * 48 slots.
#include <algorithm>

#include "catalog/engine/btree.h"
#include "catalog/engine/engine_state.h"
#include "catalog/engine/index_file.h"
#include "catalog/engine/page_pool.h"

namespace vorn::engine {
namespace {

constexpr std::int64_t kSlotsPerPosition = 48;
constexpr std::int64_t kAssumedChildItems = 47;

std::int32_t ChildAt(const Page& page, int pos) {
  return pos == 0 ? page.leftChild : page.items[pos - 1].child;
}

}  // namespace

std::int32_t KeyPosition(Fileblock* fb, int index, std::string_view key, std::int32_t ref,
                         std::int32_t scale) {
  TerminationGuard guard;
  if (!BeginOperation(fb, index)) return 0;
  IndexDescriptor& d = fb->Index(index);
  if (scale <= 0) return (void)Check(scale == 0 ? kIsamPositionScaleZero : kIsamPositionArguments), 0;
  if (d.header.root == 0) return (void)Check(kIsamKeyPositionEmpty), 0;
  PagePool& pool = *Engine().pool;
  SearchItem x = MakeSearchItem(key, ref);
  bool dups = d.header.allowDuplicates;
  PageRef root;
  if (!IsPageNumber(d, d.header.root)) return (void)Check(kIsamFileblockDefective), 0;
  if (!Check(pool.Fetch(*fb, index, d.header.root, root))) return 0;
  PageSearch s0 = SearchPage(*root, x, dups);
  const std::int64_t c0 = root->count;
  std::int64_t numerator = s0.pos * kSlotsPerPosition;
  std::int32_t child = ChildAt(*root, s0.pos);
  if (!s0.found && child != 0) {
    if (!IsPageNumber(d, child)) return (void)Check(kIsamFileblockDefective), 0;
    PageRef below;
    if (!Check(pool.Fetch(*fb, index, child, below))) return 0;
    PageSearch s1 = SearchPage(*below, x, dups);
    if (below->count > 0) numerator += s1.pos * kSlotsPerPosition / below->count;
  }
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
  const std::int64_t c0 = root->count;
  const bool leaf = root->leftChild == 0;
  const std::int64_t perPosition = leaf ? 1 : kSlotsPerPosition;
  const std::int64_t slots = (c0 + 1) * perPosition;
  std::int64_t slot = std::min<std::int64_t>(position * slots / scale, slots - 1);
  int rootPos = static_cast<int>(slot / perPosition);
  std::int64_t part = slot % perPosition;
  const Item* item = nullptr;
  PageRef below;
  if (part > 0) {
    std::int32_t child = ChildAt(*root, rootPos);
    if (!IsPageNumber(d, child)) return (void)Check(kIsamFileblockDefective);
    if (!Check(pool.Fetch(*fb, index, child, below))) return;
    if (below->count > 0) {
      std::int64_t i = std::clamp<std::int64_t>(part * below->count / kAssumedChildItems, 1,
                                                below->count);
      item = &below->items[i - 1];
    }
  }
  if (!item && rootPos >= 1) item = &root->items[rootPos - 1];
  if (!item) {
    key.clear();
    ref = 0;
    return;
  }
  key = KeyOf(*item);
  ref = item->ref;
}

}  // namespace vorn::engine
