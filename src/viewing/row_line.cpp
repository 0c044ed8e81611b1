/*
 * Turns a column layout and a catalog record into fixed-length text lines for the list screen and
 * for printing. BuildHeadingLine and BuildRowLine both start from 255 blanks and lay the text of
 * each column with a position above 0 at that position, in kLayOrder order, through LayIntoLine.
 * ColumnText picks the row text for each column number; the size, capacity and file-count columns
 * all take their number picture from the size column's mask. SpreadName, CommentText and the two
 * marker characters shape the name, archive and comment texts.
 */
#include "viewing/row_line.h"

#include <algorithm>
#include <array>

#include "base/archive_type.h"
#include "kit/picture.h"

namespace vorn::viewing {

namespace {

using catalog::CatalogRecord;
using config::ColumnLayout;
using config::LayoutColumn;

// The order in which columns are laid into a line (stored numbers).
constexpr std::array<int, config::kLayoutColumnCount> kLayOrder = {
    config::kNameColumn,     config::kVolumeColumn,  config::kArchiveColumn, config::kSizeColumn,
    config::kDateColumn,     config::kTimeColumn,    config::kDirectoryColumn,
    config::kCommentColumn,  config::kCategoryColumn, config::kCapacityColumn,
    config::kNrFilesColumn};

// An empty mask never spreads.
bool Spreads(const LayoutColumn& column) { return !column.mask.empty() && column.mask[0] == 'S'; }

std::string NameText(const LayoutColumn& column, const CatalogRecord& record, char notes_marker,
                     char duplicate_marker) {
  std::string text;
  // The notes marker appears only when the notes are longer than the end mark alone.
  text += record.notes.size() > 1 ? notes_marker : kNoMarker;
  text += duplicate_marker;
  text += Spreads(column) ? SpreadName(record.name) : record.name;
  return text;
}

std::string ArchiveText(const LayoutColumn& column, const CatalogRecord& record) {
  // Unlike the entry screen, the archive text is not cut to 12 characters here.
  std::string name = record.archive_name + base::ArchiveExtension(record.archive_type);
  return Spreads(column) ? SpreadName(name) : name;
}

std::string ColumnText(const ColumnLayout& layout, int id, const CatalogRecord& record,
                       char notes_marker, char duplicate_marker) {
  const LayoutColumn& column = layout.column[id];
  // The size column's mask serves as the number picture for all three numeric columns.
  const std::string& numbers = layout.column[config::kSizeColumn].mask;
  switch (id) {
    case config::kNameColumn: return NameText(column, record, notes_marker, duplicate_marker);
    case config::kVolumeColumn: return record.volume_name;
    case config::kArchiveColumn: return ArchiveText(column, record);
    case config::kSizeColumn: return kit::FormatNumber(record.size, numbers);
    case config::kDateColumn: return kit::FormatDate(record.date, column.mask);
    case config::kTimeColumn: return kit::FormatTime(record.time, column.mask);
    case config::kDirectoryColumn: return record.directory;
    case config::kCommentColumn: return CommentText(record, column.width);
    case config::kCategoryColumn: return record.category;
    case config::kCapacityColumn: return kit::FormatNumber(record.second_size, numbers);
    case config::kNrFilesColumn: return kit::FormatNumber(record.file_count, numbers);
  }
  // A column number outside the switch yields no text.
  return {};
}

}  // namespace

void LayIntoLine(std::string& line, int position, std::string_view text) {
  // Position 0 is how a column is left out. In a 255-character line, a 10-character text at
  // position 250 starts at index 249 and keeps min(10, 6) = 6 characters.
  if (position < 1 || position > static_cast<int>(line.size())) return;
  size_t start = static_cast<size_t>(position - 1);
  size_t count = std::min(text.size(), line.size() - start);
  line.replace(start, count, text.substr(0, count));
}

std::string SpreadName(std::string_view name) {
  // An empty name gives 12 blanks, not the 9 characters the padding path would produce.
  if (name.empty()) return std::string(12, ' ');
  size_t dot = name.rfind('.');
  // Without a dot, rfind gives npos and substr keeps the whole name; a base longer than 8 is kept
  // whole.
  std::string base(name.substr(0, dot));
  std::string extension = dot == std::string_view::npos ? "" : std::string(name.substr(dot + 1));
  if (base.size() < 8) base.resize(8, ' ');
  return base + "." + extension;
}

std::string CommentText(const CatalogRecord& record, int width) {
  if (record.notes.size() <= 1 || width <= 0) return {};
  std::string_view notes(record.notes.data(), record.notes.size() - 1);
  std::string text;
  for (size_t i = 0; i < notes.size(); ++i) {
    // Only a CR directly followed by LF is folded; a lone CR or LF is copied as it stands.
    if (notes[i] == '\r' && i + 1 < notes.size() && notes[i + 1] == '\n') {
      text += ' ';
      ++i;
    } else {
      text += notes[i];
    }
  }
  // The cut comes after folding, so the width counts folded characters.
  if (text.size() > static_cast<size_t>(width)) text.resize(static_cast<size_t>(width));
  return text;
}

std::string BuildHeadingLine(const ColumnLayout& layout) {
  std::string line(kLineLength, ' ');
  for (int id : kLayOrder) {
    const LayoutColumn& column = layout.column[id];
    // Headings are laid as stored, without any picture.
    if (column.position > 0) LayIntoLine(line, column.position, column.heading);
  }
  return line;
}

std::string BuildRowLine(const ColumnLayout& layout, const CatalogRecord& record, char notes_marker,
                         char duplicate_marker) {
  std::string line(kLineLength, ' ');
  for (int id : kLayOrder) {
    int position = layout.column[id].position;
    if (position > 0)
      LayIntoLine(line, position, ColumnText(layout, id, record, notes_marker, duplicate_marker));
  }
  return line;
}

}  // namespace vorn::viewing
