/*
 * Shows one list of the catalog as an interactive scrolling list. Rows come from the fileblock's
 * user index between the viewer's low and high keys, pass a filter that asks ViewerState whether
 * to accept each record, and are drawn by BuildRowLine from the state's record buffer. Run sets up
 * keys and renderer, runs the selector dialog and prepares the match list, then loops. In each
 * pass NextCommand waits for a key, ReadCurrent loads the current record into the shared buffer,
 * and Act dispatches the command. Edits, renames and removals reload the list; a posted command
 * closes the viewer.
 */
#include "viewing/catalog_viewer.h"

#include "catalog/engine/isam.h"
#include "catalog/index_row_source.h"
#include "catalog/keys.h"
#include "cataloging/volume_maintenance.h"
#include "kit/filtered_row_source.h"
#include "viewing/record_entry_screen.h"
#include "viewing/record_filter.h"
#include "viewing/row_line.h"
#include "viewing/selector_dialog.h"
#include "viewing/viewer_commands.h"

namespace vorn::viewing {
namespace {

using catalog::CatalogRecord;
using config::ColourRecord;

constexpr int kHighKeyLength = 30;

class CatalogViewer {
 public:
  // Members are initialised in declaration order, and that order is needed: state_ and index_rows_
  // use fileblock_, rows_ wraps index_rows_ and filters through state_, and list_ reads rows_.
  CatalogViewer(ViewingContext& context, catalog::RecordKind list, const config::ColumnLayout& layout)
      : context_(context),
        layout_(layout),
        list_kind_(list),
        fileblock_(context.catalog.Fileblock(list)),
        state_(fileblock_),
        index_rows_(fileblock_, catalog::kUserIndex, ViewerLowKey(), ViewerHighKey()),
        rows_(index_rows_, [this](const kit::Row& row) {
          // The filter keeps a row only when ViewerState accepts its record number and index key.
          return state_.AcceptRecord(static_cast<int32_t>(row.number), row.key);
        }),
        list_(context.display, rows_, ViewerListOptions(context)),
        heading_(BuildHeadingLine(layout_)) {}

  void Run();

 private:
  void SetUpList();
  void ShowStatusLine();
  int NextCommand();
  bool ReadCurrent(int command, int32_t& ref);
  // Carries out one command; false when the viewer is to close.
  bool Act(int command, int32_t ref);
  void EditCurrent(int32_t ref);
  void RenameCurrent(int32_t ref);
  void RemoveCurrent(int32_t ref);
  void PrintList();
  void ShowProgress(std::string_view text);

  ViewingContext& context_;
  const config::ColumnLayout layout_;
  const catalog::RecordKind list_kind_;
  catalog::CatalogFileblock& fileblock_;
  ViewerState state_;
  catalog::IndexRowSource index_rows_;
  kit::FilteredRowSource rows_;
  kit::ScrollingList list_;
  const std::string heading_;
};

void CatalogViewer::SetUpList() {
  // The row argument is unused; each line comes from whatever record the state's buffer holds,
  // with the notes and duplicate markers.
  list_.SetRenderer([this](const kit::Row&) {
    return BuildRowLine(layout_, state_.record_buffer(), kScreenNotesMarker,
                        state_.duplicate_marker());
  });
  list_.SetRepaintHook([this](kit::ScrollingList& list) {
    list.DrawHeading(heading_, kit::role::kHighlight);
  });
  kit::CommandProcessor& keys = list_.commands();
  // These keys only produce commands; Act maps each one, through ActionFor, to what the viewer
  // does for this list kind.
  keys.AddKey(kit::keys::kAltX, kCommandExit);
  keys.AddKey(kit::keys::kAltR, kCommandRename);
  keys.AddKey(kit::keys::kDel, kCommandDelete);
  keys.AddKey(kit::keys::kAltD, kCommandAltD);
  keys.AddKey(kit::keys::kF8, kCommandPrint);
  keys.AddKey(kit::keys::kAltA, kCommandUpdate);
  keys.AddKey(kit::keys::kF5, kCommandAdd);
  keys.EnableMouse(true);
}

void CatalogViewer::ShowStatusLine() { ShowProgress(ViewerStatusLine()); }

// The status line and the progress texts of Del and Alt-R share the bottom
// row and its colour.
void CatalogViewer::ShowProgress(std::string_view text) {
  context_.forms.ShowBottomMessage(
      text, context_.DirectAttr(ColourRecord::kViewScreens, kit::role::kStatusLine));
}

// Runs the list until it returns a command; a window error other than an
// empty key range is fatal.
int CatalogViewer::NextCommand() {
  ShowStatusLine();
  int command = list_.Run();
  // Clears the status line once a command arrives; the record buffer is also emptied after every
  // run.
  context_.forms.ShowBottomMessage("");
  state_.ClearRecordBuffer();
  if (list_.Error() != 0) {
    // An empty key range is not fatal: the error is cleared, and kCommandNone sends the loop back
    // to the list.
    if (list_.Error() != kNoRecordsInRange) context_.forms.FatalError(kWindowAborted);
    list_.ClearError();
    command = kCommandNone;
  }
  return command;
}

// The current row's record number, its record read into the buffer for the
// commands that work on it. False (the command is dropped) when the read
// failed.
bool CatalogViewer::ReadCurrent(int command, int32_t& ref) {
  ref = 0;
  // Cancel, end, or a list with no current row leave ref at 0, and the command still goes on to
  // Act.
  if (command == kCommandCancel || command == kCommandEnded || !list_.HasCurrent()) return true;
  ref = static_cast<int32_t>(list_.Current().number);
  // Enter needs only the number, because EditCurrent reads the record itself; ref 0 has no record
  // to read.
  if (command == kCommandEnter || ref == 0) return true;
  if (fileblock_.ReadRecord(ref, state_.record_buffer())) return true;
  context_.forms.EngineErrorBox(engine::IsamError);
  return false;
}

void CatalogViewer::Run() {
  SetUpList();
  if (list_.Status() != kit::kit_status::kOk) context_.forms.FatalError(kWindowNotCreated);
  // Leaving the dialog, or a command posted during it, returns without showing the list.
  if (!RunSelectorDialog(context_, state_) || context_.posted.Code() != 0) return;
  if (!state_.PrepareMatchList()) {
    context_.display.WriteStdoutText(std::string(kNoMemory) + "\n");
    return;
  }
  for (;;) {
    const int command = NextCommand();
    int32_t ref = 0;
    // A failed read drops this command and waits for the next one.
    if (!ReadCurrent(command, ref)) continue;
    if (!Act(command, ref)) break;
  }
  list_.Hide();
  state_.FreeMatchList();
}

bool CatalogViewer::Act(int command, int32_t ref) {
  switch (ActionFor(command, list_kind_, list_.HasCurrent())) {
    case ViewerAction::kNothing: return true;
    case ViewerAction::kEditRecord: EditCurrent(ref); break;
    case ViewerAction::kRenameVolume: RenameCurrent(ref); break;
    case ViewerAction::kRemoveEntry: RemoveCurrent(ref); break;
    case ViewerAction::kPrintList: PrintList(); break;
    case ViewerAction::kPostExit:
    // Exit and Update are posted for the caller to carry out after the viewer closes.
    case ViewerAction::kPostUpdate: context_.posted.Post(command); return false;
    // Closes only when the list reports a click on its close mark; otherwise the list runs again.
    case ViewerAction::kCloseIfOnCloseMark: return !list_.ClickedCloseMark();
    case ViewerAction::kEndLoop: return false;
  }
  // A hot key pressed in a screen opened from the list closes the viewer too.
  return context_.posted.Code() == 0;
}

void CatalogViewer::EditCurrent(int32_t ref) {
  CatalogRecord& record = state_.record_buffer();
  if (!fileblock_.ReadRecord(ref, record)) {
    context_.forms.EngineErrorBox(engine::IsamError);
    return;
  }
  // The unchanged copy decides whether anything was edited and is what ModifyRecord replaces.
  const CatalogRecord before = record;
  if (EditRecord(context_, record, ref) && !catalog::EqualRec(before, record) &&
      !fileblock_.ModifyRecord(ref, before, record)) {
    context_.forms.EngineErrorBox(engine::IsamError);
  }
  if (context_.redraw_memory) context_.redraw_memory();
  list_.Reload();
}

void CatalogViewer::RenameCurrent(int32_t ref) {
  std::string name;
  if (!context_.forms.LineInputBox(kRenamePrompt, &name, kRenameLength)) return;
  const CatalogRecord volume = state_.record_buffer();
  const cataloging::RenameOutcome outcome = cataloging::RenameVolume(
      context_.catalog, ref, volume, name, [this](std::string_view text) { ShowProgress(text); });
  // Both a refused and a partial rename are reported; the list is reloaded in every case.
  if (outcome == cataloging::RenameOutcome::kRefused ||
      outcome == cataloging::RenameOutcome::kPartly) {
    context_.forms.EngineErrorBox(engine::IsamError);
  }
  list_.Reload();
}

void CatalogViewer::RemoveCurrent(int32_t ref) {
  const CatalogRecord entry = state_.record_buffer();
  if (!cataloging::RemoveEntry(context_.catalog, list_kind_, ref, entry,
                               [this](std::string_view text) { ShowProgress(text); })) {
    context_.forms.EngineErrorBox(engine::IsamError);
  }
  list_.Reload();
}

void CatalogViewer::PrintList() {
  if (context_.print_list) context_.print_list(context_, list_kind_, layout_, fileblock_, state_);
}

}  // namespace

// One NUL byte up to thirty 0xFF bytes, so only records whose user-index key is empty fall outside
// the range.
std::string ViewerLowKey() { return std::string(1, '\0'); }

std::string ViewerHighKey() { return std::string(kHighKeyLength, '\xFF'); }

kit::ScrollingListOptions ViewerListOptions(const ViewingContext& context) {
  const kit::Screen& screen = context.display.screen();
  kit::ScrollingListOptions options;
  options.left = 2;
  // On an 80x25 screen the window spans columns 2 to 79 and rows 3 to 23.
  options.right = screen.Cols() - 1;
  options.top = 3;  // the heading row; the records from row 4
  options.bottom = screen.Rows() - 2;
  options.heading_rows = 1;
  options.colours = context.Colours(ColourRecord::kViewScreens);
  options.line_width = kShownLineLength;
  options.close_mark = true;
  options.vertical_bar = true;
  options.horizontal_bar = true;
  return options;
}

void RunCatalogViewer(ViewingContext& context, catalog::RecordKind list,
                      const config::ColumnLayout& layout) {
  CatalogViewer viewer(context, list, layout);
  viewer.Run();
}

}  // namespace vorn::viewing
