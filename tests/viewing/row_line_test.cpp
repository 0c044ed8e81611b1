// Heading and row lines of the catalog lists: where each column lands, which
// column wins an overlap, the pictures, the markers, the notes column.
#include <gtest/gtest.h>

#include <string>

#include "catalog/catalog_record.h"
#include "config/column_layout.h"
#include "base/day_number.h"
#include "viewing/row_line.h"

namespace vorn::viewing {
namespace {

using catalog::CatalogRecord;
using config::ColumnLayout;
using config::Device;
using config::ListKind;

// A record with every column's field filled in. The time 13*3600+45*60+30 = 49530 seconds shows as
// "01:45 pm" under the default picture and as "13:45:30" under "HH:mm:ss". archive_type 9 gives
// the ".ZIP" seen in the default line.
CatalogRecord FileRecord() {
  CatalogRecord r;
  r.in_use = 1;
  r.name = "README.TXT";
  r.category = "DOCS";
  r.size = 1234567;
  r.date = base::DayNumber(1993, 4, 10);
  r.time = 13 * 3600 + 45 * 60 + 30;
  r.second_size = 4321;
  r.file_count = 7;
  r.volume_name = "DISK1";
  r.archive_name = "PACK";
  r.archive_type = 9;
  r.directory = "\\DOC\\";
  return r;
}

// The text of a line from a 1-based position, `length` characters long.
std::string At(const std::string& line, int position, size_t length) {
  // `position` must be at least 1. A position beyond size()+1 makes substr throw.
  return line.substr(static_cast<size_t>(position - 1), length);
}

// A layout with every column hidden and column 2's number picture.
ColumnLayout Empty() {
  ColumnLayout layout = config::DefaultColumnLayout(ListKind::kFile, Device::kScreen);
  // Position 0 hides a column, as the last case shows. The widths and masks keep their defaults,
  // so each case sets only the columns it checks.
  for (auto& column : layout.column) column.position = 0;
  return layout;
}

TEST(RowLine, DefaultFileLayoutPlacesEveryShownColumn) {
  ColumnLayout layout = config::DefaultColumnLayout(ListKind::kFile, Device::kScreen);
  // The line is always 255 characters long. The name column starts with two marker cells, and the
  // size is right-aligned with thousands commas.
  std::string line = BuildRowLine(layout, FileRecord(), kScreenNotesMarker, kNoMarker);
  ASSERT_EQ(line.size(), 255u);
  EXPECT_EQ(At(line, 1, 12), "DISK1       ");
  EXPECT_EQ(At(line, 13, 13), "PACK.ZIP     ");
  EXPECT_EQ(At(line, 26, 14), "  README.TXT  ");
  EXPECT_EQ(At(line, 40, 12), "  1,234,567 ");
  EXPECT_EQ(At(line, 52, 9), "04/10/93 ");
  EXPECT_EQ(At(line, 61, 9), "01:45 pm ");
  EXPECT_EQ(At(line, 70, 6), "\\DOC\\ ");
  // The directory "\DOC\" fills positions 70–74, so index 73 is the line's last non-blank.
  EXPECT_EQ(line.find_last_not_of(' '), 73u);

  // The heading is also 255 wide, and each title sits at its column's position; "Size" is
  // right-aligned in eight cells.
  std::string heading = BuildHeadingLine(layout);
  EXPECT_EQ(At(heading, 1, 12), "Volume      ");
  EXPECT_EQ(At(heading, 26, 4), "Name");
  EXPECT_EQ(At(heading, 40, 8), "    Size");
  EXPECT_EQ(heading.size(), 255u);
}

TEST(RowLine, ColumnRules) {
  struct Case {
    const char* what;
    // Edits the fresh layout and record for one case; `position` is the 1-based place where
    // `expected` begins.
    void (*arrange)(ColumnLayout&, CatalogRecord&);
    int position;
    std::string expected;
  };
  const Case cases[] = {
      {"name spread under an S mask",
       [](ColumnLayout& l, CatalogRecord&) {
         // The column fields run title, a flag, position, width, mask. The "S" mask pads the base
         // name to eight cells and puts the extension after the dot, giving two marker cells,
         // "README  " and ".TXT".
         l.column[config::kNameColumn] = {"Name", 1, 1, 13, "S"};
       },
       1, "  README  .TXT"},
      {"name without extension ends with its dot",
       [](ColumnLayout& l, CatalogRecord& r) {
         l.column[config::kNameColumn] = {"Name", 1, 1, 13, "S"};
         r.name = "README";
       },
       1, "  README  .  "},
      {"empty name spreads to 12 blanks",
       [](ColumnLayout& l, CatalogRecord& r) {
         l.column[config::kNameColumn] = {"Name", 1, 1, 13, "S"};
         l.column[config::kCategoryColumn] = {"Cat", 1, 15, 8, ""};
         // An empty name still takes the two marker cells plus twelve blanks, so the category at
         // 15 follows 14 blanks.
         r.name = "";
       },
       1, std::string(14, ' ') + "DOCS"},
      {"archive spread under an S mask",
       [](ColumnLayout& l, CatalogRecord& r) {
         l.column[config::kArchiveColumn] = {"Archive", 1, 1, 12, "S"};
         // The archive base name is padded to eight cells too; archive_type 7 gives ".MD".
         r.archive_type = 7;
       },
       1, "PACK    .MD |"},
      {"capacity and files take column 2's mask",
       [](ColumnLayout& l, CatalogRecord&) {
         l.column[config::kSizeColumn].mask = "#,###";
         // The capacity column's own mask is ignored: second_size 4321 and file_count 7 are both
         // drawn with the size column's "#,###".
         l.column[config::kCapacityColumn] = {"Cap", 1, 1, 8, "nothing"};
         l.column[config::kNrFilesColumn] = {"Nr", 1, 7, 4, ""};
       },
       1, "4,321     7|"},
      {"an emptied size mask empties size, capacity and files",
       [](ColumnLayout& l, CatalogRecord&) {
         // Once the size mask is empty, the size, capacity and file-count columns draw nothing, so
         // the category at 7 follows six blanks.
         l.column[config::kSizeColumn] = {"Size", 1, 1, 11, ""};
         l.column[config::kCapacityColumn] = {"Cap", 1, 3, 8, ""};
         l.column[config::kNrFilesColumn] = {"Nr", 1, 5, 4, ""};
         l.column[config::kCategoryColumn] = {"Cat", 1, 7, 8, ""};
       },
       1, "      DOCS"},
      {"date and time pictures",
       [](ColumnLayout& l, CatalogRecord&) {
         // "nnn" gives the month's short name, "yyyy" a four-digit year, and "HH" a 24-hour hour.
         l.column[config::kDateColumn] = {"Date", 1, 1, 12, "nnn dd yyyy"};
         l.column[config::kTimeColumn] = {"Time", 1, 12, 10, "HH:mm:ss"};
       },
       1, "Apr 10 199313:45:30|"},
      {"unknown date and time show blanks",
       [](ColumnLayout& l, CatalogRecord& r) {
         l.column[config::kDateColumn] = {"Date", 1, 1, 12, "mm/dd/yy"};
         l.column[config::kTimeColumn] = {"Time", 1, 9, 10, "hh:mm te"};
         l.column[config::kCategoryColumn] = {"Cat", 1, 17, 8, ""};
         // -1 stands for an unknown date or time; both columns stay blank instead of showing a
         // picture.
         r.date = -1;
         r.time = -1;
       },
       1, std::string(16, ' ') + "DOCS"},
      {"the later column in the order wins an overlap (volume over name)",
       [](ColumnLayout& l, CatalogRecord&) {
         l.column[config::kNameColumn] = {"Name", 1, 1, 13, ""};
         // The volume overwrites only the cells its text fills, positions 5–9. The name's "TXT" at
         // 10–12 survives, so a column's trailing blanks do not erase what lies under them.
         l.column[config::kVolumeColumn] = {"Vol", 1, 5, 11, ""};
       },
       1, "  REDISK1TXT|"},
      {"category (7) beats comment (6) and directory (5)",
       [](ColumnLayout& l, CatalogRecord&) {
         l.column[config::kCategoryColumn] = {"Cat", 1, 3, 8, ""};
         // The directory is drawn first. The category at 3 then covers "OC\" of "\DOC\" and one
         // cell more, leaving "\D".
         l.column[config::kDirectoryColumn] = {"Dir", 1, 1, 36, ""};
       },
       1, "\\DDOCS|"},
      {"a column laid near the end is cut at 255",
       [](ColumnLayout& l, CatalogRecord&) {
         // Only positions 253–255 exist, so just "\DO" of "\DOC\" is kept.
         l.column[config::kDirectoryColumn] = {"Dir", 1, 253, 36, ""};
       },
       253, "\\DO"},
      {"position 0 shows nothing",
       [](ColumnLayout& l, CatalogRecord&) {
         // Position 0 hides the column even though its width is set, so the whole line is blank.
         l.column[config::kNameColumn] = {"Name", 1, 0, 13, ""};
       },
       1, std::string(255, ' ')},
  };
  for (const Case& c : cases) {
    ColumnLayout layout = Empty();
    CatalogRecord record = FileRecord();
    c.arrange(layout, record);
    std::string line = BuildRowLine(layout, record, kScreenNotesMarker, kNoMarker);
    ASSERT_EQ(line.size(), 255u) << c.what;
    // '|' in an expectation stands for "the rest of the line is blank".
    std::string expected = c.expected;
    bool rest_blank = !expected.empty() && expected.back() == '|';
    if (rest_blank) expected.pop_back();
    EXPECT_EQ(line.substr(static_cast<size_t>(c.position - 1), expected.size()), expected) << c.what;
    if (rest_blank) {
      // The search starts just past the checked text, so any non-blank cell after it fails the
      // case.
      EXPECT_EQ(line.find_first_not_of(' ', c.position - 1 + expected.size()), std::string::npos)
          << c.what;
    }
  }
}

// Titles overlap the same way rows do: "Volume" at 3 covers "me" of "Name". The comment title at
// 250 is cut at 255, and its flag of 0 does not hide it.
TEST(RowLine, HeadingsFollowTheSameOrderAndPositions) {
  ColumnLayout layout = Empty();
  layout.column[config::kNameColumn] = {"Name", 1, 1, 13, ""};
  layout.column[config::kVolumeColumn] = {"Volume", 1, 3, 11, ""};
  layout.column[config::kCommentColumn] = {"Comment", 0, 250, 60, ""};
  std::string heading = BuildHeadingLine(layout);
  EXPECT_EQ(At(heading, 1, 9), "NaVolume ");
  EXPECT_EQ(At(heading, 250, 6), "Commen");
}

TEST(RowLine, MarkersInFrontOfTheName) {
  ColumnLayout layout = Empty();
  layout.column[config::kNameColumn] = {"Name", 1, 1, 13, ""};
  CatalogRecord record = FileRecord();
  // The first cell holds the notes marker, blank here since the notes are left unset, and the
  // second holds the duplicate marker "+".
  EXPECT_EQ(At(BuildRowLine(layout, record, kScreenNotesMarker, kDuplicateMarker), 1, 3), " +R");
  record.notes = std::string("x") + catalog::kNotesEnd;
  EXPECT_EQ(At(BuildRowLine(layout, record, kScreenNotesMarker, kNoMarker), 1, 3), "\x0E R");
  // The print notes marker replaces the screen one only on non-empty notes.
  EXPECT_EQ(At(BuildRowLine(layout, record, kPrintNotesMarker, kDuplicateMarker), 1, 3), "#+R");
}

TEST(RowLine, CommentFoldsLineEndsAndIsCutToItsWidth) {
  ColumnLayout layout = Empty();
  layout.column[config::kCommentColumn] = {"Comment", 1, 1, 4, ""};
  CatalogRecord record = FileRecord();
  record.notes = std::string("ab\r\ncdef") + catalog::kNotesEnd;
  // The CR LF pair folds to one blank, and the width of 4 cuts "ab cdef" to "ab c".
  EXPECT_EQ(At(BuildRowLine(layout, record, kScreenNotesMarker, kNoMarker), 1, 6), "ab c  ");
  layout.column[config::kCommentColumn].width = 60;
  EXPECT_EQ(At(BuildRowLine(layout, record, kScreenNotesMarker, kNoMarker), 1, 8), "ab cdef ");
  // Notes holding only the end marker leave the whole line blank.
  record.notes = std::string(1, catalog::kNotesEnd);
  EXPECT_EQ(BuildRowLine(layout, record, kScreenNotesMarker, kNoMarker), std::string(255, ' '));
}

TEST(RowLine, TextPastTheShownPartStaysInTheLine) {
  ColumnLayout layout = Empty();
  layout.column[config::kVolumeColumn] = {"Volume", 1, 200, 11, ""};
  std::string line = BuildRowLine(layout, FileRecord(), kPrintNotesMarker, kNoMarker);
  // Text at 200 lies past kShownLineLength, so the shown part is blank while the full
  // 255-character line still holds the volume name.
  EXPECT_EQ(line.substr(0, kShownLineLength), std::string(kShownLineLength, ' '));
  EXPECT_EQ(At(line, 200, 5), "DISK1");
}

}  // namespace
}  // namespace vorn::viewing
