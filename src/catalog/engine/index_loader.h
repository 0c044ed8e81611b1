// Builds an empty index bottom-up from items given in index order.
//
// Entering sorted keys one AddKey at a time searches the tree for every key
// and splits the right-hand pages as they fill. When the number of items is
// known beforehand, the whole tree can be laid out instead: every page is
// written once, complete, children before their parent, with the items
// spread evenly so that every page below the root holds 31..62 of them.
// Pages are filled to about nine tenths where the count allows, so that
// keys added later do not split the first page they reach.
// Private to the engine.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "catalog/engine/fileblock.h"
#include "catalog/engine/index_page.h"

namespace vorn::engine {

// Items a page is filled to when the count leaves the choice.
inline constexpr int kLoadFill = 56;

// The shape of a subtree holding `items` items in `height` levels: the
// number of children of its top page (0 for a leaf) and the items of child
// j (0-based).
struct SubtreeShape {
  std::int64_t items = 0;
  int height = 1;
  int children = 0;
  std::int64_t ChildItems(int j) const;
};
// The shape of a whole tree of `items` items (1 or more): the fewest levels
// that can hold them.
SubtreeShape TreeShape(std::int64_t items, int fill = kLoadFill);
// The shape of a subtree below the root; `items` lies between the fewest and
// the most a subtree of `height` levels may hold.
SubtreeShape SubtreeShapeOf(std::int64_t items, int height, bool isRoot, int fill = kLoadFill);
// The pages a whole tree of `items` items takes.
std::int64_t TreePages(std::int64_t items, int fill = kLoadFill);

class IndexLoader {
 public:
  // Starts filling index `index` of `fb`, which holds no keys, with `count`
  // items.
  IndexLoader(Fileblock& fb, int index, std::int64_t count);

  // Adds the next item: items come in ascending index order (by key, then
  // by reference where duplicates are allowed; equal keys are refused with
  // 10230 where they are not). Returns an error code.
  int Add(std::string_view key, std::int32_t ref);
  // After the last item: sets the root and writes the key header.
  int Finish();

 private:
  struct Level {
    SubtreeShape shape;
    std::array<std::uint8_t, kMaxPageLength> bytes{};
    int done = 0;  // children completed (inner page) or items held (leaf)
    Page page;
  };

  void Open(std::int64_t items, int height);
  int CloseCompleted();
  int WritePage(const Page& page, std::int32_t& pageNo);
  int CheckOrder(std::string_view key, std::int32_t ref) const;

  Fileblock& fb_;
  int index_;
  std::int64_t count_;
  std::int64_t added_ = 0;
  bool extended_ = false;  // the index file has rows for every page
  std::int32_t root_ = 0;
  std::vector<Level> levels_;  // from the top page down to the page filling
  Item last_;
};

}  // namespace vorn::engine
