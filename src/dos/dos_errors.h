// DOS error numbers returned by the DOS services. The screens turn some of them
// into messages ("File not found", "No matching files." ...), so the values are
// those of DOS itself.
#pragma once

namespace vorn::dos {

inline constexpr int kOk = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;      // also: not writable, directory full
inline constexpr int kInvalidHandle = 6;
inline constexpr int kInsufficientMemory = 8;
inline constexpr int kBadFormat = 11;        // a program that cannot be executed
inline constexpr int kInvalidAccess = 12;
inline constexpr int kInvalidDrive = 15;     // a letter with no mapping
inline constexpr int kNoMoreFiles = 18;
inline constexpr int kNotReady = 21;         // mapped path missing, unreadable or no FAT
inline constexpr int kWriteFault = 29;       // a device or pipe that stopped taking output
inline constexpr int kGeneralFailure = 31;   // corrupt image or host I/O failure
inline constexpr int kDiskFull = 39;         // no room left on the disk for a write

}  // namespace vorn::dos
