// The heading line and the row lines of a catalog list, built from a column
// layout. A line is 255 characters; each column whose position is above 0 is
// laid into it at that position, in the order 1, 9, 8, 2, 3, 4, 5, 6, 7, 10,
// 11 (stored column numbers), so a later column overwrites an earlier one
// where they overlap. The screen shows the first 192 characters of a row
// line; printing prints all 255.
//
// Row texts per column:
//   1 name      notes marker (or a blank), duplicate marker, the name;
//               a mask beginning with 'S' spreads the name (8.3 with the
//               dots lined up)
//   9 volume    the volume name
//   8 archive   archive base name + its 4-character extension from the
//               archive table; spread like the name under an 'S' mask
//   2 size      size in column 2's number picture
//   3 date      date in column 3's date picture (blanks when unknown)
//   4 time      time in column 4's time picture (blanks when unknown)
//   5 directory the directory path
//   6 comment   the notes, CR/LF pairs folded to one blank, cut to the width
//   7 category  the category
//  10 capacity  the second size in column 2's picture
//  11 files     the number of files in column 2's picture
#pragma once

#include <string>
#include <string_view>

#include "catalog/catalog_record.h"
#include "config/column_layout.h"

namespace vorn::viewing {

constexpr int kLineLength = 255;
// Characters of a row line the list window keeps and scrolls over.
constexpr int kShownLineLength = 192;

// Markers in front of a name: notes on the screen, notes on paper, and the
// mark of a name that occurs more than once in its list.
constexpr char kScreenNotesMarker = 14;
constexpr char kPrintNotesMarker = '#';
constexpr char kDuplicateMarker = '+';
constexpr char kNoMarker = ' ';

// Replaces the characters from `position` (1 = leftmost) on by `text`; the
// line keeps its length, so characters pushed past its end are lost. A
// position below 1 or past the end lays nothing.
void LayIntoLine(std::string& line, int position, std::string_view text);

// "README.TXT" -> "README  .TXT", "README" -> "README  .", "" -> 12 blanks:
// the part before the last dot padded to 8, a dot, then the extension.
std::string SpreadName(std::string_view name);

// The notes as the comment column shows them: the text without its end
// mark, each CR/LF pair replaced by one blank, cut to `width` characters.
// Empty when the record has no notes.
std::string CommentText(const catalog::CatalogRecord& record, int width);

std::string BuildHeadingLine(const config::ColumnLayout& layout);
std::string BuildRowLine(const config::ColumnLayout& layout, const catalog::CatalogRecord& record,
                         char notes_marker, char duplicate_marker);

}  // namespace vorn::viewing
