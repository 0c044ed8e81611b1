#include "catalog/engine/index_loader.h"

#include <algorithm>
#include <cstring>

#include "catalog/engine/btree.h"
#include "catalog/engine/engine_state.h"
#include "catalog/engine/file_io.h"
#include "catalog/engine/index_file.h"
#include "catalog/engine/isam.h"
#include "catalog/engine/page_pool.h"

namespace vorn::engine {
namespace {

constexpr int kMostItems = 62;
constexpr int kFewestItems = 31;  // in every page below the root
constexpr std::int64_t kHuge = std::int64_t{1} << 50;

// (perPage + 1)^height - 1: the items of a subtree of `height` levels whose
// pages hold `perPage` items each (limited to a number beyond any index).
std::int64_t Holds(int height, int perPage) {
  std::int64_t power = 1;
  for (int h = 0; h < height && power < kHuge; ++h) power *= perPage + 1;
  return std::min(power, kHuge) - 1;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

}  // namespace

std::int64_t SubtreeShape::ChildItems(int j) const {
  const std::int64_t below = items - (children - 1);
  return below / children + (j < below % children ? 1 : 0);
}

SubtreeShape SubtreeShapeOf(std::int64_t items, int height, bool isRoot, int fill) {
  SubtreeShape shape{items, height, 0};
  if (height == 1) return shape;
  // Children hold at most a full subtree and at least the fewest items a
  // subtree below the root may hold; a page below the root has 32..63
  // children. Within those bounds the children are filled to `fill`.
  const std::int64_t fewest = std::max<std::int64_t>(
      isRoot ? 2 : kFewestItems + 1, CeilDiv(items + 1, Holds(height - 1, kMostItems) + 1));
  const std::int64_t most =
      std::min<std::int64_t>(kMostItems + 1, (items + 1) / (Holds(height - 1, kFewestItems) + 1));
  const std::int64_t wanted = CeilDiv(items + 1, Holds(height - 1, fill) + 1);
  shape.children = static_cast<int>(std::clamp(wanted, fewest, std::max(fewest, most)));
  return shape;
}

SubtreeShape TreeShape(std::int64_t items, int fill) {
  int height = 1;
  while (Holds(height, kMostItems) < items) ++height;
  if (height == 1) return SubtreeShape{items, 1, 0};
  return SubtreeShapeOf(items, height, true, fill);
}

namespace {

// Pages of a subtree; the children of one page differ by one item at most,
// so each level needs the page count of two sizes only.
std::int64_t SubtreePages(const SubtreeShape& shape, int fill) {
  if (shape.height == 1) return 1;
  const SubtreeShape first = SubtreeShapeOf(shape.ChildItems(0), shape.height - 1, false, fill);
  const SubtreeShape last =
      SubtreeShapeOf(shape.ChildItems(shape.children - 1), shape.height - 1, false, fill);
  const std::int64_t bigger = (shape.items - (shape.children - 1)) % shape.children;
  const std::int64_t firstPages = SubtreePages(first, fill);
  if (bigger == 0) return 1 + shape.children * firstPages;
  return 1 + bigger * firstPages + (shape.children - bigger) * SubtreePages(last, fill);
}

}  // namespace

std::int64_t TreePages(std::int64_t items, int fill) {
  return items > 0 ? SubtreePages(TreeShape(items, fill), fill) : 0;
}

IndexLoader::IndexLoader(Fileblock& fb, int index, std::int64_t count)
    : fb_(fb), index_(index), count_(count) {
  levels_.reserve(kMaxTreeHeight + 1);
  if (count_ > 0) {
    const SubtreeShape top = TreeShape(count_);
    Open(top.items, top.height);
  }
}

// Opens the pages of a subtree of `items` items: its top page and, down the
// left edge, the first child of each level until a leaf.
void IndexLoader::Open(std::int64_t items, int height) {
  const int keyLength = fb_.Index(index_).keyLength;
  for (;;) {
    Level& level = levels_.emplace_back();
    level.shape = SubtreeShapeOf(items, height, levels_.size() == 1);
    level.page = Page(level.bytes.data(), keyLength);
    if (height == 1) return;
    items = level.shape.ChildItems(0);
    --height;
  }
}

int IndexLoader::CheckOrder(std::string_view key, std::int32_t ref) const {
  if (added_ == 0) return 0;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(key.data());
  const int c = CompareKeys(bytes, static_cast<int>(key.size()), last_.key, last_.len);
  const bool duplicates = fb_.Index(index_).header.allowDuplicates;
  if (c > 0 || (c == 0 && duplicates && ref > last_.ref)) return 0;
  return c == 0 ? kIsamDuplicateKey : kIsamFileblockDefective;
}

int IndexLoader::Add(std::string_view key, std::int32_t ref) {
  if (added_ >= count_ || levels_.empty()) return kIsamFileblockDefective;
  if (key.size() > static_cast<std::size_t>(fb_.Index(index_).keyLength)) return kIsamKeyTooLong;
  if (int code = CheckOrder(key, ref)) return code;
  last_.ref = ref;
  last_.child = 0;
  last_.len = static_cast<std::uint8_t>(key.size());
  if (!key.empty()) std::memcpy(last_.key, key.data(), key.size());
  ++added_;
  ++fb_.Index(index_).header.keyCount;

  Level& level = levels_.back();
  level.page.Put(level.page.Count(), last_);
  level.page.SetCount(level.page.Count() + 1);
  if (level.shape.height == 1) {
    ++level.done;
    return level.done == level.shape.items ? CloseCompleted() : 0;
  }
  // The item separates two children of an inner page: the next one opens.
  Open(level.shape.ChildItems(level.done), level.shape.height - 1);
  return 0;
}

// Writes the page filled last and every page above it that it completes,
// linking each into its parent.
int IndexLoader::CloseCompleted() {
  while (!levels_.empty()) {
    std::int32_t pageNo = 0;
    if (int code = WritePage(levels_.back().page, pageNo)) return code;
    levels_.pop_back();
    if (levels_.empty()) {
      root_ = pageNo;
      return 0;
    }
    Level& parent = levels_.back();
    if (parent.done == 0)
      parent.page.SetLeftChild(pageNo);
    else
      parent.page.SetChild(parent.done - 1, pageNo);
    if (++parent.done < parent.shape.children) return 0;
  }
  return 0;
}

int IndexLoader::WritePage(const Page& page, std::int32_t& pageNo) {
  if (!extended_) {
    // Rows for every page at once, grown without writing zeros first: each
    // page is written as soon as it is complete.
    const std::int64_t pages = fb_.Index(index_).header.pagesAllocated + TreePages(count_);
    if (pages > kMaxFileOffset) return kIsamDiskFull;
    if (int code = GrowRows(fb_, static_cast<std::int32_t>(pages))) return code;
    extended_ = true;
  }
  if (int code = AllocatePage(fb_, index_, pageNo)) return code;
  Engine().pool->DropPage(fb_, index_, pageNo);
  return CurrentFileIo().Write(fb_.indexFd, PageOffset(fb_, index_, pageNo), page.Bytes(),
                               page.UsedSize());
}

int IndexLoader::Finish() {
  if (added_ != count_ || !levels_.empty()) return kIsamFileblockDefective;
  IndexDescriptor& d = fb_.Index(index_);
  d.header.root = root_;
  d.headerChanged = true;
  return 0;
}

}  // namespace vorn::engine
