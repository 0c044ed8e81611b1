#include "cataloging/volume_step.h"

#include "base/day_number.h"
#include "dos/dir_search.h"
#include "dos/dos_errors.h"

namespace vorn::cataloging {

namespace {

constexpr int kEscCharacter = 27;
constexpr int kCtrlXCharacter = 24;
constexpr int kArjType = 2;
constexpr size_t kLabelCapacity = 11;

bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

bool ReadyAttempt(dos::DriveTable& drives, char letter, RunScreen& screen, int& key) {
  bool ready = drives.DriveReady(letter);
  key = screen.ReadWaitingKey();
  int character = key & 0xFF;
  return ready && character != kEscCharacter && character != kCtrlXCharacter;
}

// Date and time of the root's label entry; both unknown when there is none.
void ReadLabelStamp(dos::DriveTable& drives, char letter, VolumeFacts& facts) {
  dos::DirSearch search;
  if (search.First(drives, std::string{letter, ':', '\\'} + "*.*", dos::kAttrLabel) != dos::kOk)
    return;
  facts.date = base::DosDateToDay(search.Found().stamp.date);
  facts.time = base::DosTimeToSeconds(search.Found().stamp.time);
}

void StoreDialogValues(const CatalogDialogValues& values, config::SystemDefaults& defaults,
                       RunState& state) {
  state.volume_name = values.volume_name;
  state.alias_name = values.alias_name;
  state.category = values.category;
  for (int type = 1; type < config::kArchiveTypeCount; ++type)
    if (type != kArjType) defaults.expand[type] = values.expand[type];
}

}  // namespace

bool DriveReadyCheck(dos::DriveTable& drives, char letter, RunScreen& screen, int& key) {
  int first_key = 0;
  ReadyAttempt(drives, letter, screen, first_key);
  bool ready = ReadyAttempt(drives, letter, screen, key);
  if (key == 0) key = first_key;
  return ready;
}

bool WaitForDiskette(dos::DriveTable& drives, char letter, bool quick, bool request_disk_load,
                     RunScreen& screen) {
  if (letter >= 'C') return true;
  int key = 0;
  if (quick && DriveReadyCheck(drives, letter, screen, key)) return true;
  const std::string prompt = std::string("Place a disk in drive ") + letter + ":";
  for (;;) {
    if (request_disk_load && screen.DiskettePrompt(prompt) == kEscKey) return false;
    if (DriveReadyCheck(drives, letter, screen, key)) return true;
    // Without the box, Esc typed while waiting is the way out.
    if (!request_disk_load) {
      if ((key & 0xFF) == kEscCharacter) return false;
      screen.Idle();
    }
  }
}

bool NameByDialog(dos::DriveTable& drives, char letter, config::SystemDefaults& defaults,
                  RunState& state, RunScreen& screen, std::string& disk_label) {
  state.alias_name.clear();
  state.volume_name = disk_label;
  CatalogDialogValues values;
  values.volume_name = disk_label;
  values.category = state.category;
  for (int type = 0; type < config::kArchiveTypeCount; ++type) values.expand[type] = defaults.expand[type];

  CatalogDialogEnd end = screen.CatalogDialog(values);
  if (end == CatalogDialogEnd::kCancel) return false;
  bool cancel = end == CatalogDialogEnd::kPostedCommand;
  if (end != CatalogDialogEnd::kNotCreated) StoreDialogValues(values, defaults, state);

  if (Blank(state.volume_name) && Blank(state.alias_name)) cancel = true;
  // A label holds 11 characters: the disk goes by what it carries, so that
  // the next run, which reads the label, finds the volume again.
  if (state.volume_name.size() > kLabelCapacity) state.volume_name.resize(kLabelCapacity);
  if (!cancel && state.volume_name != disk_label) {
    // A folder takes no label, nor does an image the program may not write:
    // the run ends without a record, and the user learns why and what to do.
    if (drives.WriteLabel(letter, state.volume_name) != dos::kOk) {
      screen.MessageBox(std::string("Drive ") + letter + ": takes no new label: give an Alias Name");
      return false;
    }
    disk_label = state.volume_name;
  }
  return !cancel;
}

bool RunVolumeStep(dos::DriveTable& drives, config::SystemDefaults& defaults, RunState& state,
                   RunScreen& screen, bool quick, VolumeFacts& facts) {
  const char letter = static_cast<char>(defaults.drive_letter);
  facts = VolumeFacts();
  if (!WaitForDiskette(drives, letter, quick, defaults.request_disk_load, screen)) return false;
  if (drives.ReadLabel(letter, facts.disk_label) != dos::kOk) facts.disk_label.clear();
  int rc = drives.GetFree(letter, facts.free);
  if (rc == dos::kInvalidDrive) return false;
  if (rc != dos::kOk) {
    screen.MessageBox(std::string("Drive ") + letter + ": is not ready");
    return false;
  }
  if (quick && !facts.disk_label.empty()) {
    state.volume_name = facts.disk_label;
    state.alias_name.clear();
  } else if (!NameByDialog(drives, letter, defaults, state, screen, facts.disk_label)) {
    return false;
  }
  ReadLabelStamp(drives, letter, facts);
  // The catalogued name: the Alias Name when one was given, else the Volume
  // Name, which the volume record then leaves empty.
  if (state.alias_name.empty()) {
    state.alias_name = state.volume_name;
    state.volume_name.clear();
  }
  facts.disk_label = state.alias_name;
  facts.catalogued_name = state.alias_name;
  facts.volume_name = state.volume_name;
  return true;
}

}  // namespace vorn::cataloging
