// Printer destinations behind one small interface: the named disk file, the
// parallel printers LPT1-LPT3 (/dev/lp0-2 or /dev/usb/lp0-2) and PRN (a pipe
// to the spooler's `lp`, started without a shell). Every line ends with
// carriage return and line feed; a new page is a form feed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::dos {

enum class PrintDestination : uint8_t { kLpt1 = 0, kLpt2 = 1, kLpt3 = 2, kPrn = 3, kDiskFile = 4 };

class Printer {
 public:
  Printer() = default;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  ~Printer();

  // Opens the destination; the disk file is created (or emptied) here.
  // False when it cannot be opened: the printer is then not ready.
  bool Open(PrintDestination destination, const std::string& disk_file);
  // Files the disk file must never be (the catalog's own files, VORN.INI):
  // a disk file that is one of them, under any name, is refused, so that a
  // printout cannot empty them.
  void SetGuardedFiles(std::vector<std::string> paths) { guarded_ = std::move(paths); }
  // Open and no write has failed since.
  bool Ready() const { return fd_ >= 0 && !failed_; }
  // The DOS error of the write or close that failed (kDiskFull, kWriteFault
  // for a device or spooler that stopped taking output, ...); 0 while
  // everything reached the destination.
  int Error() const { return error_; }
  bool WriteLine(std::string_view text);
  bool NewPage();
  // Closes the destination (for PRN: waits for `lp`); true when everything
  // reached it (a spooler that ends with a failure is a write fault).
  bool Close();

 private:
  bool Write(std::string_view bytes);
  bool OpenDevice(int number);
  // The disk file, when it is (or becomes) a regular file.
  bool OpenDiskFile(const std::string& path);
  bool IsGuarded(const std::string& path) const;
  bool OpenSpooler();
  void Fail(int dos_error);

  int fd_ = -1;
  pid_t spooler_ = -1;
  bool failed_ = false;
  int error_ = 0;
  std::vector<std::string> guarded_;
};

// The full path of an executable on PATH, or empty.
std::string FindOnPath(const std::string& program);

}  // namespace vorn::dos
