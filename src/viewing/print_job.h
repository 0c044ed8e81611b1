// One print job: the pages of a printed list on the chosen destination
// (dos/printer.h). Every page starts with the page header:
//
//   top margin          that many empty lines
//   title               centred in 72 columns
//   subtitle            centred in the print width (only when not empty)
//   date and page       "nnn dd yyyy" padded to the print width - 8, then
//                       "Page " and the number (cut to 8 characters)
//   empty line
//   heading             and an empty line (only when not empty)
//
// Lines are counted from the top of the page, the header included; when the
// count reaches the page length the page is fed out (a form feed) and the
// next one starts with the header again. A page length the header alone
// already passes is never reached, so such a job prints on without breaks.
// Ending the job feeds out the last page.
//
// Opening the destination is starting the job: only then is an existing
// disk file emptied. While it cannot be opened the user is asked "Printer is
// not ready." / "Try again?". An output error (a full disk, a spooler gone
// away) ends the output; the job remembers the DOS error for the caller to
// report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <string_view>

#include "base/day_number.h"
#include "dos/printer.h"
#include "kit/message_forms.h"

namespace vorn::viewing {

// Print widths of normal and compressed printing.
constexpr int kPrintWidth = 78;
constexpr int kCompressedPrintWidth = 120;
// Width the title is centred in.
constexpr int kTitleWidth = 72;

// `text` centred in `width` columns: (width - length) / 2 blanks before it
// (rounded down), the rest after it; a text of `width` characters or more
// stays as it is.
std::string Centred(std::string_view text, int width);

struct PrintJobSetup {
  dos::PrintDestination destination = dos::PrintDestination::kDiskFile;
  std::string disk_file = "VORN.PRN";
  int top_margin = 3;
  int page_length = 49;
  int32_t date = base::kNoDate;  // the day printed on every page
  // Files the disk file must never be: the catalog's own files and VORN.INI.
  std::vector<std::string> guarded_files;
};

class PrintJob {
 public:
  // Asks its questions through `forms`, which must outlive the job.
  PrintJob(kit::MessageForms& forms, const PrintJobSetup& setup);

  // Opens the destination (asking while it is not ready) and prints the
  // first page header. False when the user gave up on the printer or the
  // header could not be written (Failed() tells which).
  bool Start(std::string_view title, std::string_view subtitle, std::string_view heading,
             bool compressed);
  // One line, then the page break when the page is full. False once output
  // has failed.
  bool PrintLine(std::string_view text);
  // Feeds out the last page and closes the destination. False when output
  // failed at any point of the job.
  bool End();

  // An output error ended the job; DosError() names it.
  bool Failed() const { return failed_; }
  int DosError() const { return dos_error_; }
  int page() const { return page_; }
  int line_count() const { return line_count_; }

 private:
  bool OpenDestination();
  void PrintHeader();
  void EndPage(bool next_header);
  void Put(std::string_view line);
  void NewPage();
  void NoteFailure();

  kit::MessageForms& forms_;
  PrintJobSetup setup_;
  dos::Printer printer_;
  std::string title_, subtitle_, heading_;
  int print_width_ = kPrintWidth;
  int page_ = 1;
  int line_count_ = 0;
  bool header_printed_ = false;
  bool failed_ = false;
  int dos_error_ = 0;
};

// The four lines of the error box that ends a job whose output failed,
// naming the DOS error.
kit::BoxLines PrintErrorLines(int dos_error);

}  // namespace vorn::viewing
