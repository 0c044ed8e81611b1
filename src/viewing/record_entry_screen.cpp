/*
 * Builds the entry screen for one catalog record, fills it from the record and runs it until the
 * user accepts, cancels or a hot key closes it. EditRecord makes the entry screen and the notes
 * memo editor, adds every field, copies the record in and loops on the screen's commands. The
 * nested notes command hands control to EditNotes, which loops on the memo editor and writes its
 * text back into record.notes with the end mark. After the loop the category is read back from the
 * screen whatever ended it, so the record can hold edits even when false is returned.
 */
#include "viewing/record_entry_screen.h"

#include "base/archive_type.h"
#include "kit/entry_screen.h"
#include "kit/memo_editor.h"

namespace vorn::viewing {
namespace {

using catalog::CatalogRecord;
using catalog::RecordKind;
using kit::EntryFieldOptions;
using kit::EntryKind;

// Shared by the volume, archive and file name fields; its length matches their width of 12.
constexpr const char* kNamePicture = "!!!!!!!!!!!!";

// Sets only the positions, width, kind and picture; editable and command keep their defaults, so
// the category and notes fields set them afterwards.
EntryFieldOptions Field(const char* prompt, int prompt_row, int prompt_col, int row, int col,
                        int width, EntryKind kind, const char* picture) {
  EntryFieldOptions o;
  o.prompt = prompt;
  o.prompt_row = prompt_row;
  o.prompt_col = prompt_col;
  o.row = row;
  o.col = col;
  o.width = width;
  o.kind = kind;
  o.picture = picture;
  return o;
}

// The second figure of row 5: number of files (archives), compressed size
// (files) or capacity (volumes).
EntryFieldOptions SecondFigure(RecordKind kind) {
  // Each prompt is followed directly by its value: "Number of Files: " is 17 characters from
  // column 23, giving column 40; "Capacity: " (10) gives 33; "Compressed: " (12) gives 35.
  switch (kind) {
    case RecordKind::kArchive:
      return Field("Number of Files: ", 5, 23, 5, 40, 6, EntryKind::kNumber, "######");
    case RecordKind::kVolume:
      return Field("Capacity: ", 5, 23, 5, 33, 10, EntryKind::kNumber, "##########");
    case RecordKind::kFile:
      // Files leave the switch for the final return, which also serves any kind value outside the
      // three cases.
      break;
  }
  return Field("Compressed: ", 5, 23, 5, 35, 10, EntryKind::kNumber, "##########");
}

// All eleven fields are added for every kind, in the order of the EntryField numbers that
// ShowRecord and EditRecord later pass; the ones that do not apply are hidden afterwards rather
// than left out.
void AddFields(kit::EntryScreen& screen, RecordKind kind) {
  screen.AddField(Field("Volume Name: ", 1, 3, 1, 16, 12, EntryKind::kText, kNamePicture));
  screen.AddField(Field("Archive Name: ", 2, 2, 2, 16, 12, EntryKind::kText, kNamePicture));
  screen.AddField(Field("Nr of Files: ", 2, 28, 2, 41, 6, EntryKind::kNumber, "######"));
  screen.AddField(Field("File Name: ", 3, 5, 3, 16, 12, EntryKind::kText, kNamePicture));
  EntryFieldOptions category = Field("Category: ", 3, 30, 3, 40, 8, EntryKind::kText, "XXXXXXXX");
  category.editable = true;
  screen.AddField(category);
  // Shows the first 32 characters of the path; the record keeps it whole.
  screen.AddField(Field("SubDirectory: ", 4, 2, 4, 16, 32, EntryKind::kText, "!"));
  screen.AddField(Field("Size: ", 5, 2, 5, 8, 10, EntryKind::kNumber, "##########"));
  screen.AddField(SecondFigure(kind));
  screen.AddField(Field("Date/Time: ", 6, 2, 6, 13, 8, EntryKind::kDate, "mm/dd/yy"));
  // No prompt of its own: it sits on row 6 after the date (column 13, width 8) under the
  // "Date/Time: " prompt.
  screen.AddField(Field("", 0, 0, 6, 23, 8, EntryKind::kTime, "hh:mm:ss"));
  // One column wide; its command is the one EditRecord's loop answers by opening the notes editor.
  EntryFieldOptions notes = Field("Notes: ", 7, 5, 7, 12, 1, EntryKind::kNested, "X");
  notes.editable = true;
  notes.command = kit::cmd::kNestedField;
  screen.AddField(notes);
}

void ShowRecord(kit::EntryScreen& screen, const CatalogRecord& record, RecordKind kind) {
  screen.SetText(kVolumeNameField, record.volume_name);
  screen.SetText(kArchiveNameField, ArchiveDisplayText(record));
  screen.SetNumber(kNrOfFilesField, record.file_count);
  screen.SetText(kFileNameField, record.name);
  screen.SetText(kCategoryField, record.category);
  screen.SetText(kDirectoryField, record.directory);
  screen.SetNumber(kSizeField, record.size);
  // Archives repeat the file count here, widened to int64_t so both arms of the conditional share
  // a type; volumes and files show second_size.
  screen.SetNumber(kSecondFigureField,
                   kind == RecordKind::kArchive ? int64_t{record.file_count} : record.second_size);
  screen.SetDate(kDateField, record.date);
  screen.SetTime(kTimeField, record.time);
  // The hidden flags are set after the values, for every field number up to kEntryFieldCount.
  for (int field = 0; field < kEntryFieldCount; ++field)
    screen.SetHidden(field, EntryFieldHidden(field, kind));
}

RecordKind KindOf(const CatalogRecord& record) {
  // The volume test comes first, so a record for which both IsVolume and IsArchive hold is treated
  // as a volume.
  if (record.IsVolume()) return RecordKind::kVolume;
  if (record.IsArchive()) return RecordKind::kArchive;
  return RecordKind::kFile;
}

void SetNotes(CatalogRecord& record, const std::string& text) {
  record.notes = text;
  // The stored notes are the editor text plus the end mark, one byte longer; NotesText strips that
  // byte off again.
  record.notes += catalog::kNotesEnd;
}

// A help text centred on the bottom row.
void ShowHelp(ViewingContext& context, std::string_view help) {
  const int columns = context.display.screen().Cols();
  // With 80 columns and a 60-character help text the indent is 10; a text wider than the screen
  // gets 0 through std::max.
  const int indent = std::max(0, (columns - static_cast<int>(help.size())) / 2);
  context.forms.ShowBottomMessage(std::string(static_cast<size_t>(indent), ' ') +
                                  std::string(help));
}

// The notes editor until Ctrl-Enter (or a hot key, or the end of input).
void EditNotes(ViewingContext& context, kit::MemoEditor& notes, CatalogRecord& record) {
  ShowHelp(context, kNotesHelp);
  // Any other command reruns the editor; only accept, the end of input or a hot key command leaves
  // the loop.
  for (;;) {
    const int command = notes.Run(kit::HotKeys::End());
    if (command == kit::cmd::kAccept || command == kit::cmd::kKitEnded ||
        kit::IsHotKeyCommand(command))
      break;
  }
  // Runs on every way out of the loop, a hot key included, so record.notes always follows the
  // editor.
  SetNotes(record, notes.Text());
}

kit::EntryScreenOptions ScreenLook(const ViewingContext& context, int32_t ref) {
  kit::EntryScreenOptions options;
  options.colours = context.Colours(config::ColourRecord::kEditWindows);
  options.title = EntryTitle(ref);
  return options;
}

kit::MemoEditorOptions NotesLook(const ViewingContext& context) {
  kit::MemoEditorOptions options;
  options.colours = context.Colours(config::ColourRecord::kEditWindows);
  options.title = " Notes ";
  // The capacity leaves room for the end mark SetNotes appends.
  options.capacity = kNotesTextCapacity;
  return options;
}

}  // namespace

std::string EntryTitle(int32_t ref) {
  // Record number 0 gets no number; 17 gives " Modifying Record # 17 ".
  if (ref == 0) return " Modifying ";
  return " Modifying Record # " + std::to_string(ref) + " ";
}

std::string ArchiveDisplayText(const CatalogRecord& record) {
  // Cut after joining: a 9-character base name plus a 4-character extension (13) loses its last
  // character.
  return (record.archive_name + base::ArchiveExtension(record.archive_type)).substr(0, 12);
}

std::string NotesText(const CatalogRecord& record) {
  if (record.notes.empty()) return {};
  // Drops the last byte, the end mark SetNotes appends; empty notes give an empty text.
  return record.notes.substr(0, record.notes.size() - 1);
}

bool EntryFieldHidden(int field, RecordKind kind) {
  // Fields not listed are never hidden. An archive hides the archive name and "Nr of Files",
  // showing its file count as the second figure instead.
  switch (field) {
    case kVolumeNameField:
    case kDirectoryField: return kind == RecordKind::kVolume;
    case kArchiveNameField: return kind != RecordKind::kFile;
    case kNrOfFilesField: return kind != RecordKind::kVolume;
    default: return false;
  }
}

bool EditRecord(ViewingContext& context, CatalogRecord& record, int32_t ref) {
  const RecordKind kind = KindOf(record);
  kit::EntryScreen screen(context.display, ScreenLook(context, ref));
  AddFields(screen, kind);
  kit::MemoEditor notes(context.display, NotesLook(context));
  // Both windows are built before the check, so a failure returns before the record or the screen
  // is touched.
  if (screen.Status() != kit::kit_status::kOk || notes.Status() != kit::kit_status::kOk)
    return false;
  ShowRecord(screen, record, kind);
  notes.SetText(NotesText(record));
  // Rewrites record.notes from whatever the editor holds after SetText, before the user edits
  // anything; this happens even if the screen is later cancelled.
  SetNotes(record, notes.Text());
  screen.Draw();
  notes.Draw();

  // The screen's way out is shown too: it is Ctrl-Enter, not the Enter that
  // accepts a dialog.
  ShowHelp(context, kEntryHelp);
  bool accepted = false;
  for (bool done = false; !done;) {
    const int command = screen.Run(kit::HotKeys::End());
    switch (command) {
      case kit::cmd::kNestedField:
        EditNotes(context, notes, record);
        ShowHelp(context, kEntryHelp);
        break;
      case kit::cmd::kEntryAccepted:
        accepted = done = true;
        break;
      case kit::cmd::kCancel:
        done = true;
        break;
      case kit::cmd::kExit:
      case kit::cmd::kQuickUpdate:
      case kit::cmd::kQuickUpdateF5:
        // The command is posted for the caller to act on, and the screen closes with accepted
        // still false.
        context.posted.Post(command);
        done = true;
        break;
      case kit::cmd::kKitEnded:
        context.forms.FatalError("Fatal error in EntryScreen");
      default:
        break;
    }
  }
  // Read back however the loop ended, including Esc and posted commands.
  record.category = screen.Text(kCategoryField);
  notes.Hide();
  screen.Hide();
  // Clears the help line that ShowHelp left on the bottom row.
  context.forms.ShowBottomMessage("");
  return accepted;
}

}  // namespace vorn::viewing
