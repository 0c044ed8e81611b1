// The label of a folder drive: the file system label of the block device
// mounted at exactly that folder, as udev lists it under /dev/disk/by-label.
#pragma once

#include <string>
#include <string_view>

namespace vorn::dos {

// CP437 label (at most 11 characters), or empty when the folder is no mount
// point of a labelled block device.
std::string MountedDeviceLabel(const std::string& folder);

// The device number field "major:minor" of the last mount of `mount_point`
// in /proc/self/mountinfo text; false when it is not mounted there.
bool FindMountDevice(std::string_view mountinfo, const std::string& mount_point,
                     unsigned& major, unsigned& minor);

// Undoes the escapes of mountinfo paths ("\040" = blank) and of udev link
// names ("\x20" = blank).
std::string DecodeMountPath(std::string_view text);
std::string DecodeUdevName(std::string_view text);

}  // namespace vorn::dos
