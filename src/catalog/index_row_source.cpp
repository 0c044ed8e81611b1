#include "catalog/index_row_source.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "catalog/engine/isam.h"

namespace vorn::catalog {
namespace {

using kit::Row;
using kit::RowStep;

// The engine's position estimates are asked for on this scale.
constexpr int32_t kEngineScale = 1'000'000;
constexpr int32_t kHighestRef = std::numeric_limits<int32_t>::max();

bool NoEntryThatWay(int code) {
  return code == engine::kIsamNoNextKey || code == engine::kIsamNoPrevKey ||
         code == engine::kIsamNoKeyAtOrAfter || code == engine::kIsamKeyPositionEmpty ||
         code == engine::kIsamKeyAtPositionEmpty;
}

}  // namespace

IndexRowSource::IndexRowSource(CatalogFileblock& fileblock, int index, std::string low,
                               std::string high)
    : fileblock_(fileblock), index_(index), low_(std::move(low)), high_(std::move(high)) {}

RowStep IndexRowSource::Failed() {
  if (NoEntryThatWay(engine::IsamError)) {
    error_ = 0;
    return RowStep::kEnd;
  }
  error_ = engine::IsamError;
  return RowStep::kError;
}

RowStep IndexRowSource::Empty() {
  error_ = kNoRowsInRange;
  return RowStep::kEnd;
}

// An entry the engine gave: a row when it lies in the range.
RowStep IndexRowSource::Entry(const std::string& key, int32_t ref, Row& row) {
  if (key < low_ || key > high_) return RowStep::kEnd;
  error_ = 0;
  row.key = key;
  row.number = ref;
  return RowStep::kFound;
}

// Positions the index on the entry (key, ref); when it is gone, on the
// entry after it (direction > 0) or before it (< 0). False when there is
// none (IsamError says why).
bool IndexRowSource::FindEntry(std::string& key, int32_t& ref, int direction) {
  engine::FindKeyAndRef(fileblock_.engine_fileblock(), index_, key, ref, direction);
  return engine::IsamOK;
}

RowStep IndexRowSource::First(Row& row) {
  std::string key = low_;
  int32_t ref = 0;
  if (!fileblock_.SearchKey(index_, key, ref)) {
    return Failed() == RowStep::kEnd ? Empty() : RowStep::kError;
  }
  const RowStep step = Entry(key, ref, row);
  return step == RowStep::kEnd ? Empty() : step;
}

RowStep IndexRowSource::Last(Row& row) {
  std::string key = high_;
  int32_t ref = kHighestRef;
  if (!FindEntry(key, ref, -1)) return Failed() == RowStep::kEnd ? Empty() : RowStep::kError;
  const RowStep step = Entry(key, ref, row);
  return step == RowStep::kEnd ? Empty() : step;
}

// The entry after (or before) the row's own entry; when the row's entry is
// gone, the one that took its place.
RowStep IndexRowSource::Step(Row& row, bool forward) {
  std::string key = row.key;
  int32_t ref = static_cast<int32_t>(row.number);
  if (!FindEntry(key, ref, forward ? 1 : -1)) return Failed();
  if (key == row.key && ref == row.number) {
    const bool moved = forward ? fileblock_.NextKey(index_, ref, key)
                               : fileblock_.PrevKey(index_, ref, key);
    if (!moved) return Failed();
  }
  return Entry(key, ref, row);
}

RowStep IndexRowSource::Next(Row& row) { return Step(row, true); }

RowStep IndexRowSource::Prev(Row& row) { return Step(row, false); }

RowStep IndexRowSource::Seek(Row& row) {
  if (row.key < low_) return First(row);
  std::string key = row.key;
  int32_t ref = static_cast<int32_t>(row.number);
  if (!FindEntry(key, ref, 1)) return Failed();
  return Entry(key, ref, row);
}

// The engine's estimates for the ends of the range. The low end is the
// first entry itself, not the low key: the estimate of a key between
// entries is that of the entry before it, so the first row of a short list
// would never reach the top of the scroll bar.
bool IndexRowSource::RangePositions(int32_t* low, int32_t* high) {
  engine::Fileblock* fb = fileblock_.engine_fileblock();
  std::string first = low_;
  int32_t first_ref = 0;
  if (!fileblock_.SearchKey(index_, first, first_ref)) return false;
  *low = engine::KeyPosition(fb, index_, first, first_ref, kEngineScale);
  if (!engine::IsamOK) return false;
  *high = engine::KeyPosition(fb, index_, high_, kHighestRef, kEngineScale);
  return engine::IsamOK;
}

int32_t IndexRowSource::PositionOf(const Row& row, int32_t scale) {
  int32_t low = 0, high = 0;
  if (scale <= 0 || !RangePositions(&low, &high)) return -1;
  const int32_t at = engine::KeyPosition(fileblock_.engine_fileblock(), index_, row.key,
                                         static_cast<int32_t>(row.number), kEngineScale);
  if (!engine::IsamOK) return -1;
  if (high <= low) return 0;
  const int64_t position = int64_t{at - low} * scale / (high - low);
  return static_cast<int32_t>(std::clamp<int64_t>(position, 0, scale));
}

RowStep IndexRowSource::RowAt(int32_t position, int32_t scale, Row& row) {
  if (scale <= 0) return RowStep::kEnd;
  int32_t low = 0, high = 0;
  if (!RangePositions(&low, &high)) return Failed() == RowStep::kEnd ? Empty() : RowStep::kError;
  const int64_t clamped = std::clamp<int64_t>(position, 0, scale);
  const auto at = static_cast<int32_t>(low + clamped * (high - low) / scale);
  std::string key;
  int32_t ref = 0;
  engine::KeyAtPosition(fileblock_.engine_fileblock(), index_, at, kEngineScale, key, ref);
  if (!engine::IsamOK) return Failed() == RowStep::kEnd ? Empty() : RowStep::kError;
  row.key = key;
  row.number = ref;
  const RowStep step = Seek(row);
  return step == RowStep::kEnd ? Last(row) : step;
}

}  // namespace vorn::catalog
