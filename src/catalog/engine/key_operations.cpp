// The public key operations: entry checks, then the B-tree.
#include <climits>

#include "catalog/engine/btree.h"
#include "catalog/engine/engine_state.h"
#include "catalog/engine/index_file.h"
#include "catalog/engine/index_loader.h"
#include "catalog/engine/key_batch.h"
#include "catalog/engine/page_pool.h"

namespace vorn::engine {
namespace {

// Fills the caller's outputs; every caller does so only after `Check` accepts the code, so on an
// error they stay as they were.
void Return(const Item& item, std::int32_t& ref, std::string& key) {
  ref = item.ref;
  AssignKey(item, key);
}

// The smallest reference, so that a search lands before every item of a key.
std::int32_t LowestRef(const IndexDescriptor& d) {
  return d.header.allowDuplicates ? INT32_MIN : 0;
}

// Forgets every page of the index: the next pages allocated are 1, 2, ...
void Clear(Fileblock& fb, int index) {
  // `DropIndex` forgets the index's buffers unwritten (their dirty flag is cleared), so no page of
  // the old tree reaches the file after the header is reset.
  IndexDescriptor& d = fb.Index(index);
  Engine().pool->DropIndex(fb, index);
  KeyHeader& h = d.header;
  h.root = 0;
  h.keyCount = 0;
  h.firstFree = -1;
  h.freeCount = 0;
  h.pagesAllocated = 0;
  d.headerChanged = true;
  // An invalid cursor makes the next `NextKey` or `PrevKey` reposition from the caller's key or
  // fail.
  d.cursor.depth = 0;
  d.cursor.valid = false;
}

}  // namespace

void AddKey(Fileblock* fb, int index, std::int32_t ref, std::string_view key) {
  TerminationGuard guard;
  if (!BeginOperation(fb, index)) return;
  SearchItem x = MakeSearchItem(key, ref);
  // An item longer than the index's key length is refused before the tree is touched.
  if (x.len > fb->Index(index).keyLength) return (void)Check(kIsamKeyTooLong);
  Check(InsertItem(*fb, index, x));
}

void DeleteKey(Fileblock* fb, int index, std::int32_t ref, std::string_view key) {
  TerminationGuard guard;
  if (!BeginOperation(fb, index)) return;
  Check(DeleteItem(*fb, index, MakeSearchItem(key, ref)));
}

void ClearIndex(Fileblock* fb, int index) {
  TerminationGuard guard;
  // The file is marked modified first; if that fails the index is left as it was.
  if (!BeginOperation(fb, index) || !Check(MarkModified(*fb))) return;
  Clear(*fb, index);
}

void LoadIndex(Fileblock* fb, int index, KeyBatch& batch) {
  TerminationGuard guard;
  if (!BeginOperation(fb, index) || !Check(MarkModified(*fb))) return;
  Clear(*fb, index);
  // The loader needs the pairs in index order; the reader stages keys in blocks so their scattered
  // bytes are fetched together.
  if (!batch.Sorted()) batch.Sort();
  IndexLoader loader(*fb, index, static_cast<std::int64_t>(batch.size()));
  KeyReader reader(batch);
  std::string_view key;
  std::int32_t ref = 0;
  while (reader.Next(key, ref))
    if (!Check(loader.Add(key, ref))) return;
  Check(loader.Finish());
}

std::int32_t UsedKeys(Fileblock* fb, int index) {
  if (!BeginOperation(fb, index)) return 0;
  return fb->Index(index).header.keyCount;
}

void ClearKey(Fileblock* fb, int index) {
  if (!BeginOperation(fb, index)) return;
  // Depth 0, marked valid, is the place before the first item: the next `NextKey` returns the
  // first key.
  Cursor& c = fb->Index(index).cursor;
  c.depth = 0;
  c.valid = true;
}

void NextKey(Fileblock* fb, int index, std::int32_t& ref, std::string& key) {
  TerminationGuard guard;
  if (!BeginOperation(fb, index)) return;
  IndexDescriptor& d = fb->Index(index);
  if (!d.cursor.valid) {
    // After a change the cursor is rebuilt from the key and ref the caller passes back, if
    // auto-repositioning is on.
    if (!d.autoReposition) return (void)Check(kIsamNextAfterChange);
    bool found = false;
    // Whether or not the pair was found, `StepNext` moves on from where the search left the
    // cursor.
    if (!Check(SearchTree(*fb, index, MakeSearchItem(key, ref), d.cursor, found))) return;
  }
  Item item;
  if (Check(StepNext(*fb, index, d.cursor, item))) Return(item, ref, key);
}

void PrevKey(Fileblock* fb, int index, std::int32_t& ref, std::string& key) {
  TerminationGuard guard;
  if (!BeginOperation(fb, index)) return;
  IndexDescriptor& d = fb->Index(index);
  Item item;
  if (!d.cursor.valid) {
    if (!d.autoReposition) return (void)Check(kIsamPrevAfterChange);
    bool found = false;
    if (!Check(SearchTree(*fb, index, MakeSearchItem(key, ref), d.cursor, found))) return;
    if (!found) {
      // The item is gone: the one just before its place is the answer.
      if (d.cursor.depth == 0) return (void)Check(kIsamNoPrevKey);
      if (Check(CurrentItem(*fb, index, d.cursor, item))) Return(item, ref, key);
      return;
    }
  }
  if (Check(StepPrev(*fb, index, d.cursor, item))) Return(item, ref, key);
}

void FindKey(Fileblock* fb, int index, std::string_view key, std::int32_t& ref) {
  TerminationGuard guard;
  if (!BeginOperation(fb, index)) return;
  IndexDescriptor& d = fb->Index(index);
  // With duplicates the lowest ref puts the search before the key's first item, which then is not
  // found exactly; e.g. items ("AB",5) and ("AB",9): the step below reaches ("AB",5) and ref
  // becomes 5.
  SearchItem x = MakeSearchItem(key, LowestRef(d));
  bool found = false;
  if (!Check(SearchTree(*fb, index, x, d.cursor, found))) return;
  Item item;
  if (found) {
    if (Check(CurrentItem(*fb, index, d.cursor, item))) ref = item.ref;
    return;
  }
  if (!d.header.allowDuplicates) return (void)Check(kIsamKeyNotFound);
  int code = StepNext(*fb, index, d.cursor, item);
  // Only the keys are compared: a different key, or the end of the index, means no item has this
  // key.
  if (code == kIsamNoNextKey || (code == 0 && CompareKeys(x.key, x.len, item.key, item.len) != 0))
    code = kIsamKeyNotFound;
  if (Check(code)) ref = item.ref;
}

void SearchKey(Fileblock* fb, int index, std::string& key, std::int32_t& ref) {
  TerminationGuard guard;
  if (!BeginOperation(fb, index)) return;
  IndexDescriptor& d = fb->Index(index);
  bool found = false;
  if (!Check(SearchTree(*fb, index, MakeSearchItem(key, LowestRef(d)), d.cursor, found))) return;
  Item item;
  // The first item at or after the key; the caller's key is replaced by that item's key.
  int code = found ? CurrentItem(*fb, index, d.cursor, item) : StepNext(*fb, index, d.cursor, item);
  if (code == kIsamNoNextKey) code = kIsamNoKeyAtOrAfter;
  if (Check(code)) Return(item, ref, key);
}

void FindKeyAndRef(Fileblock* fb, int index, std::string& key, std::int32_t& ref,
                   int direction) {
  TerminationGuard guard;
  if (!BeginOperation(fb, index)) return;
  IndexDescriptor& d = fb->Index(index);
  bool found = false;
  if (!Check(SearchTree(*fb, index, MakeSearchItem(key, ref), d.cursor, found))) return;
  Item item;
  int code = 0;
  if (found) {
    code = CurrentItem(*fb, index, d.cursor, item);
  } else if (direction > 0) {
    code = StepNext(*fb, index, d.cursor, item);
  } else if (direction < 0) {
    code = d.cursor.depth == 0 ? kIsamNoPrevKey : CurrentItem(*fb, index, d.cursor, item);
  } else {
    code = kIsamKeyAndRefNotFound;
  }
  if (Check(code)) Return(item, ref, key);
}

void SetAutoReposition(Fileblock* fb, int index, bool on) {
  if (BeginOperation(fb, index)) fb->Index(index).autoReposition = on;
}

bool GetAutoReposition(Fileblock* fb, int index) {
  // A failed `BeginOperation` also reads as off.
  return BeginOperation(fb, index) && fb->Index(index).autoReposition;
}

}  // namespace vorn::engine
