// The volume step at the start of a cataloging run: waiting for a diskette
// in A: or B:, the disk's label, free space and label time stamp, and the
// names the volume is catalogued under (from the label in quick mode, else
// from the Catalog dialog, which may write a new label onto the disk).
#pragma once

#include <cstdint>
#include <string>

#include "cataloging/run_screen.h"
#include "cataloging/run_state.h"
#include "config/system_defaults.h"
#include "dos/disk_free.h"
#include "dos/drive_table.h"

namespace vorn::cataloging {

// The drive-ready check for A: or B:, two attempts of which the second
// counts. An attempt passes when the drive can be read and the key it took
// from the keyboard, if any, is neither Esc nor Ctrl-X. `key` is the last
// key the check took (0 for none).
bool DriveReadyCheck(dos::DriveTable& drives, char letter, RunScreen& screen, int& key);

// The diskette prompt: for drives below C:, waits until the drive is ready,
// with "Place a disk in drive X:" boxes while Request Disk Load is on (none
// when quick mode finds it ready at once). False when the user ended the run
// with Esc (at the box, or typed while waiting without boxes).
bool WaitForDiskette(dos::DriveTable& drives, char letter, bool quick, bool request_disk_load,
                     RunScreen& screen);

// What the volume step learnt of the disk.
struct VolumeFacts {
  std::string disk_label;  // after the naming step: the catalogued name
  dos::DiskFree free;
  int32_t date = -1;       // of the label's entry; unknown (-1) without one
  int32_t time = -1;
  std::string catalogued_name;
  std::string volume_name;  // the volume record's volume-name field
};

// The Catalog dialog and the naming after it. Fills the dialog from the disk
// label, the run state and the settings, stores what it ended with, and
// writes the Volume Name as the disk's new label when it differs from the
// label read. False when the run is cancelled (Cancel or Esc, a posted
// command, no name at all, or a label that could not be written).
bool NameByDialog(dos::DriveTable& drives, char letter, config::SystemDefaults& defaults,
                  RunState& state, RunScreen& screen, std::string& disk_label);

// Steps of the volume step from the prompt up to the catalogued name. False
// when the run ends here (Esc, an invalid or unready drive, a cancelled
// dialog); a drive that is mapped but not ready says so in a message box.
bool RunVolumeStep(dos::DriveTable& drives, config::SystemDefaults& defaults, RunState& state,
                   RunScreen& screen, bool quick, VolumeFacts& facts);

}  // namespace vorn::cataloging
