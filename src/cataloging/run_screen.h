// What a cataloging run shows and asks while it works. The run knows no
// screen: the program hands it an implementation of this interface built
// on the window kit, tests hand it a fake. Every call is made from the run's
// own loop; none may start another run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/system_defaults.h"

namespace vorn::cataloging {

inline constexpr int kEscKey = 0x011B;

// The fields of the Catalog dialog. The run fills them before the dialog
// (the disk label as Volume Name, an empty Alias Name, the current
// category, the Expand settings) and takes them back after it.
struct CatalogDialogValues {
  std::string volume_name;  // at most 12 characters, upper case
  std::string alias_name;   // at most 12 characters, upper case
  std::string category;     // at most 8 characters, case kept
  // Indexed by archive type code; the dialog shows and changes all but
  // none (0) and ARJ (2).
  std::array<bool, config::kArchiveTypeCount> expand{};
};

// How the Catalog dialog ended.
enum class CatalogDialogEnd {
  kStart,          // Start with a name given (the dialog asked again while both were empty)
  kEndedByKit,     // the window kit ended it (command 5): as Start
  kCancel,         // Cancel or Esc: nothing is stored, the run ends
  kPostedCommand,  // Alt-X, Alt-A or F5: the dialog has posted its command;
                   // the fields are stored and the run ends
  kNotCreated,     // the dialog could not be made: nothing stored, the
                   // names stay as filled in
};

// The rows of the Add/Update window that change while the run works, as
// they are to be shown, and the three catalog-wide counts (picture "##,###").
struct AddUpdateRows {
  std::string directory;     // row 3: first 20 characters of the directory path, padded to 20
  std::string archive_name;  // row 4: padded to 12; blank for plain files and archives
  std::string file_name;     // row 5: padded to 12
  int32_t archives = 0;       // row 7: records of the archive fileblock
  int32_t archive_files = 0;  // row 8: member records of the file fileblock
  int32_t dos_files = 0;      // row 9: all records of the file fileblock
};

class RunScreen {
 public:
  virtual ~RunScreen() = default;

  // The message box "Place a disk in drive A:" (text given); the key code
  // that closed it (kEscKey ends the run).
  virtual int DiskettePrompt(std::string_view text) = 0;
  // The key waiting at the keyboard, read and taken away; 0 when none is
  // waiting. Used by the drive-ready check.
  virtual int ReadWaitingKey() = 0;
  // Gives up the processor for a moment while the run waits for a drive.
  virtual void Idle() = 0;

  // Runs the Catalog dialog over `values` (including its "diskette must be
  // named" box and the posting of Alt-X, Alt-A and F5).
  virtual CatalogDialogEnd CatalogDialog(CatalogDialogValues& values) = 0;

  // The Add/Update window: rows 1 and 2 get the catalog's name and the
  // catalogued name (each to be padded to 12) when it opens.
  virtual void OpenAddUpdate(std::string_view catalog_name, std::string_view volume_name) = 0;
  // Called after every record written; an implementation should write the
  // cells at once but may bring them to the terminal less often.
  virtual void ShowAddUpdate(const AddUpdateRows& rows) = 0;
  virtual void CloseAddUpdate() = 0;

  // A message on the bottom row; an empty text clears the row.
  virtual void BottomMessage(std::string_view text) = 0;
  // A message box that waits for a key; the key code.
  virtual int MessageBox(std::string_view text) = 0;
  // The notice window, shown until removed.
  virtual void ShowNotice(std::string_view text) = 0;
  virtual void RemoveNotice() = 0;

  // Whether a key is waiting (not read) or a mouse button is down. Asked
  // after every directory entry; an implementation may look at the
  // terminal only every few milliseconds.
  virtual bool AbortRequested() = 0;

  // After the walk: the status window's counts, the View items'
  // protection and the volume list follow the catalog again.
  virtual void RedrawStatus() = 0;
};

}  // namespace vorn::cataloging
