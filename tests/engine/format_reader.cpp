/*
 * Decodes the engine's data and index files straight from their bytes, apart from the engine, so
 * tests can check what was really written. Fields are little-endian and each read is
 * bounds-checked, throwing std::runtime_error on damage instead of reading past the buffer. In the
 * data file record 0 is the header, deleted records chain through their first four bytes, and
 * variable records are chains of sections; RawIndexFile finds each index's slot from the page
 * lengths and reads pages by offset to walk or check each tree.
 */
#include "engine/format_reader.h"

#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

namespace vorn::engine::testing {
namespace {

// Assembles four bytes, low byte first; the top byte is widened to unsigned before its shift so
// the shift cannot overflow a signed int. Bytes {1, 2, 0, 0} give 513.
std::int32_t I32(const std::vector<std::uint8_t>& b, std::int64_t at) {
  if (at < 0 || at + 4 > static_cast<std::int64_t>(b.size())) throw std::runtime_error("beyond end");
  return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                   static_cast<std::uint32_t>(b[at + 3]) << 24);
}

int W16(const std::vector<std::uint8_t>& b, std::int64_t at) {
  if (at < 0 || at + 2 > static_cast<std::int64_t>(b.size())) throw std::runtime_error("beyond end");
  return b[at] | b[at + 1] << 8;
}

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

RawDataHeader ParseDataHeader(const std::vector<std::uint8_t>& f) {
  if (f.size() < 21) throw std::runtime_error("short data file");
  return RawDataHeader{I32(f, 0), I32(f, 4), I32(f, 8), I32(f, 12), I32(f, 16), f[20]};
}

std::vector<std::uint8_t> RawRecord(const std::vector<std::uint8_t>& f, std::int32_t n) {
  std::int64_t L = ParseDataHeader(f).recordLength;
  // Record n starts at n * recordLength, so record 0 is the header itself; L is 64-bit, so the
  // product cannot overflow.
  std::int64_t at = n * L;
  if (n < 0 || at + L > static_cast<std::int64_t>(f.size())) throw std::runtime_error("no record");
  return std::vector<std::uint8_t>(f.begin() + at, f.begin() + at + L);
}

std::vector<std::int32_t> DeletedChain(const std::vector<std::uint8_t>& f) {
  RawDataHeader h = ParseDataHeader(f);
  std::vector<std::int32_t> chain;
  // Each deleted record holds the next deleted number in its first four bytes, and -1 ends the
  // chain; more links than there are records means the chain loops.
  for (std::int32_t n = h.firstFree; n != -1; n = I32(f, static_cast<std::int64_t>(n) * h.recordLength)) {
    chain.push_back(n);
    if (chain.size() > static_cast<std::size_t>(h.highest)) throw std::runtime_error("chain loops");
  }
  return chain;
}

std::vector<std::uint8_t> RawVariableRecord(const std::vector<std::uint8_t>& f, std::int32_t head,
                                            std::vector<std::int32_t>* sections) {
  const std::int32_t L = ParseDataHeader(f).recordLength;
  std::vector<std::uint8_t> out;
  std::int32_t n = head;
  // Section layout for record length L: a 16-bit count of bytes used at L - 6 and the next section
  // number at L - 4, where 0 ends the chain. The head's data starts at byte 0, while each
  // continuation starts with the byte 1 and carries its data after it.
  for (int i = 0; n != 0; ++i) {
    if (i > 100000) throw std::runtime_error("chain loops");
    std::vector<std::uint8_t> s = RawRecord(f, n);
    if (sections) sections->push_back(n);
    int used = W16(s, L - 6);
    if (i > 0 && s[0] != 1) throw std::runtime_error("continuation without byte 1");
    int from = i == 0 ? 0 : 1;
    out.insert(out.end(), s.begin() + from, s.begin() + from + used);
    n = I32(s, L - 4);
  }
  return out;
}

std::vector<std::int32_t> ActiveHeads(const std::vector<std::uint8_t>& f) {
  RawDataHeader h = ParseDataHeader(f);
  std::vector<std::int32_t> heads;
  // A head is a record whose first four bytes are zero; deleted records hold their chain link
  // there and continuations start with byte 1.
  for (std::int32_t n = 1; n <= h.highest; ++n)
    if (I32(f, static_cast<std::int64_t>(n) * h.recordLength) == 0) heads.push_back(n);
  return heads;
}

RawIndexFile::RawIndexFile(const std::string& path, int indexCount) : bytes_(ReadFileBytes(path)) {
  std::int32_t slot = 0;
  // The file's first row is one slot per index, each as long as that index's pages. The page
  // length at slot + 12 gives the key length as (P - 564) / 62, and the row length is the sum of
  // the page lengths.
  for (int k = 0; k < indexCount; ++k) {
    slots_.push_back(slot);
    std::int32_t P = I32(bytes_, slot + 12);
    keyLengths_.push_back((P - 564) / 62);
    slot += P;
  }
  row_ = slot;
}

RawKeyHeader RawIndexFile::Header(int index) const {
  std::int64_t s = slots_.at(index - 1);
  return RawKeyHeader{I32(bytes_, s), I32(bytes_, s + 4), I32(bytes_, s + 8), I32(bytes_, s + 12),
                      I32(bytes_, s + 16), bytes_.at(s + 20) != 0, I32(bytes_, s + 22)};
}

std::int64_t RawIndexFile::PageOffset(int index, std::int32_t page) const {
  // With key lengths 20 and 30 the row is 4228 bytes, and page 2 of index 2 starts at 2 * 4228 +
  // 1804 = 10260.
  return static_cast<std::int64_t>(page) * row_ + slots_.at(index - 1);
}

RawPage RawIndexFile::ReadPage(int index, std::int32_t page) const {
  const int KL = keyLengths_.at(index - 1);
  std::int64_t at = PageOffset(index, page);
  RawPage p;
  // A page holds a 16-bit item count and a 32-bit left child, then items of KL + 9 bytes each: two
  // 32-bit fields, a length byte and the key. For KL 10 the third item starts at 6 + 2 * 19 = 44.
  p.count = W16(bytes_, at);
  p.leftChild = I32(bytes_, at + 2);
  if (p.count > 62) throw std::runtime_error("page count above 62");
  for (int i = 0; i < p.count; ++i) {
    std::int64_t item = at + 6 + static_cast<std::int64_t>(i) * (KL + 9);
    int len = bytes_.at(item + 8);
    if (len > KL) throw std::runtime_error("key longer than the key length");
    p.items.push_back({I32(bytes_, item), I32(bytes_, item + 4),
                       std::string(bytes_.begin() + item + 9, bytes_.begin() + item + 9 + len)});
  }
  return p;
}

void RawIndexFile::Walk(int index, std::int32_t page, int depth,
                        std::vector<std::pair<std::string, std::int32_t>>& out) const {
  // In-order walk: the left child first, then each item followed by its child, so keys come out in
  // tree order; page 0 means there is no child.
  if (page == 0) return;
  if (depth > 8) throw std::runtime_error("tree deeper than 8");
  RawPage p = ReadPage(index, page);
  Walk(index, p.leftChild, depth + 1, out);
  for (const auto& e : p.items) {
    out.emplace_back(e.key, e.ref);
    Walk(index, e.child, depth + 1, out);
  }
}

std::vector<std::pair<std::string, std::int32_t>> RawIndexFile::Keys(int index) const {
  std::vector<std::pair<std::string, std::int32_t>> out;
  Walk(index, Header(index).root, 1, out);
  return out;
}

std::string RawIndexFile::CheckTree(int index) const {
  RawKeyHeader h = Header(index);
  if (h.root == 0) return h.keyCount == 0 ? "" : "empty tree with keys counted";
  // Breadth-first: every page once, leaves at one depth, fill 31..62 below the root.
  std::vector<std::pair<std::int32_t, int>> level{{h.root, 1}};
  std::set<std::int32_t> seen;
  int leafDepth = -1;
  for (std::size_t i = 0; i < level.size(); ++i) {
    auto [page, depth] = level[i];
    // Only the root may hold fewer than 31 items. A page without a left child is a leaf, and every
    // leaf must lie at the first leaf's depth.
    if (page < 1 || page > h.pagesAllocated) return "child outside the allocated pages";
    if (!seen.insert(page).second) return "page reached twice";
    RawPage p = ReadPage(index, page);
    if (page != h.root && (p.count < 31 || p.count > 62)) return "page fill outside 31..62";
    if (p.count == 0) return "empty page";
    if (p.leftChild == 0) {
      if (leafDepth == -1) leafDepth = depth;
      if (leafDepth != depth) return "leaves at different depths";
      for (const auto& e : p.items)
        if (e.child != 0) return "leaf item with a child";
    } else {
      level.push_back({p.leftChild, depth + 1});
      for (const auto& e : p.items) level.push_back({e.child, depth + 1});
    }
  }
  auto keys = Keys(index);
  if (static_cast<std::int32_t>(keys.size()) != h.keyCount) return "key count differs";
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const auto& a = keys[i - 1];
    const auto& b = keys[i];
    // With duplicates, equal keys must be ordered by record reference; without them, keys must
    // strictly rise.
    bool ordered = h.duplicates ? (a.first < b.first || (a.first == b.first && a.second < b.second))
                                : a.first < b.first;
    if (!ordered) return "keys out of order";
  }
  // Free pages: the chain plus the tree's pages account for every page.
  std::set<std::int32_t> freePages;
  // A free page links to the next through its first four bytes, and -1 ends the chain; a repeated
  // or out-of-range number fails the check.
  for (std::int32_t f = h.firstFree; f != -1; f = I32(bytes_, PageOffset(index, f))) {
    if (f < 1 || f > h.pagesAllocated || !freePages.insert(f).second) return "bad free chain";
  }
  if (static_cast<std::int32_t>(freePages.size()) != h.freeCount) return "free count differs";
  if (seen.size() + freePages.size() != static_cast<std::size_t>(h.pagesAllocated))
    return "pages neither used nor free";
  return "";
}

}  // namespace vorn::engine::testing
