// Key strings of the catalog's indexes, built from a record.
//
//   fileblock index length dups  key
//   volume     1     13    no    PadRight(Up(name), 13)
//   volume     2     30    yes   sequence key
//   volume     3      9    yes   category as stored
//   archive   1, 5   10    yes   PadRight(Up(JustName(name)), 9) + char(64 + type)
//   archive    2     30    yes   sequence key
//   archive    3      9    yes   category as stored
//   archive    4     13    yes   Up(volume name)
//   file       1     13    yes   Up(name)
//   file       2     30    yes   sequence key
//   file       3      9    yes   category as stored
//   file       4     13    yes   Up(volume name)
//   file       5     23    yes   type 0: 10 blanks + Up(name); otherwise
//                                PadRight(Up(archive name), 9) + char(type) + Up(name)
//
// A record whose in-use flag is 0 has only empty keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/catalog_record.h"

namespace vorn::catalog {

constexpr int kMaxKeyLength = 30;
constexpr int kSequenceKeyLength = 29;  // the user index uses 29 of its 30
constexpr int kMaxSequenceLetters = 8;

// Index numbers shared by the kinds.
constexpr int kNameIndex = 1;
constexpr int kUserIndex = 2;
constexpr int kCategoryIndex = 3;
constexpr int kVolumeIndex = 4;  // archive and file kinds
constexpr int kUpdateIndex = 5;  // archive and file kinds

// The 4-character key form of a LongInt: top bit inverted, most significant
// byte first, so that byte order equals signed numeric order.
std::string LongToKey(int32_t value);

// The file name without directory, dot and extension.
std::string JustName(std::string_view path);
// The up to three characters after the last dot of the file name.
std::string JustExtension(std::string_view path);

// The sequence letters with leading and trailing blanks and control
// characters removed.
std::string TrimSequenceLetters(std::string_view letters);

// The user-index key of a record for the given letters: one part per known
// letter, cut to 30 characters after each part and to 29 at the end.
std::string SequenceKey(RecordKind kind, const CatalogRecord& record, std::string_view letters);

// The key of a record in one index of a fileblock of the given kind; empty
// for an index the kind does not have.
std::string BuildKey(RecordKind kind, const CatalogRecord& record, int index,
                     std::string_view letters);

// Archive index 1 or file index 5 key back to a file name: the last
// character is dropped, the rest trimmed and given the extension that the
// character (64 + type) selects.
std::string KeyToName(std::string_view key);

}  // namespace vorn::catalog
