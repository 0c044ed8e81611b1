// The rows a scrolling list shows, asked for a few at a time: the list
// never holds more than the rows on the screen, so a source may stand for a
// million rows, or walk an index on disk, without reading what is not
// shown.
//
// A row is named by a key and a number that only the source interprets
// (an index key and its record reference; an item number). Moves take a
// row the source gave earlier and replace it by the one after or before it.
//
// A source that passes over rows (a filter) does a bounded amount of work
// per call. When it has not found a row yet it answers kSearching and
// leaves in `row` the last row it looked at; the caller asks again with
// the same move from there (Next after a forward search, Prev after a
// backward one), and in between may look at the keyboard.
#pragma once

#include <cstdint>
#include <string>

namespace vorn::kit {

struct Row {
  std::string key;
  int64_t number = 0;
  bool operator==(const Row&) const = default;
};

enum class RowStep {
  kFound,      // `row` holds the row asked for
  kEnd,        // there is no row in that direction (or none at all)
  kSearching,  // no row found yet; `row` holds where to go on from
  kError,      // the source failed; Error() tells the code
};

class RowSource {
 public:
  virtual ~RowSource() = default;

  virtual RowStep First(Row& row) = 0;
  virtual RowStep Last(Row& row) = 0;
  // The row after / before `row`.
  virtual RowStep Next(Row& row) = 0;
  virtual RowStep Prev(Row& row) = 0;
  // The first row at or after `row`, which may be gone by now (the list
  // uses it to read its page again after rows changed).
  virtual RowStep Seek(Row& row) = 0;

  // The number of rows, when the source knows it cheaply; -1 otherwise.
  virtual int64_t Count() { return -1; }
  // Whether PositionOf and RowAt work.
  virtual bool HasPositions() const { return false; }
  // How far down a row lies, 0..scale (an estimate is good enough; it is
  // for the scroll bar).
  virtual int32_t PositionOf(const Row&, int32_t) { return -1; }
  // The first row at or after about `position` of `scale`.
  virtual RowStep RowAt(int32_t, int32_t, Row&) { return RowStep::kEnd; }

  // The code of the last failure (0 when none); a source may also name
  // why it had no rows at all.
  virtual int Error() const { return 0; }
};

}  // namespace vorn::kit
