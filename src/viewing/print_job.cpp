/*
 * Drives one print job through its printer object. Start resets the counters, opens the
 * destination and prints the first header. PrintLine writes a line and breaks the page when the
 * count reaches the page length. End feeds out the last page and closes the destination. Every
 * write goes through Put or NewPage, which stop writing once a failure is noted, so later calls do
 * nothing and the first DOS error is the one kept.
 */
#include "viewing/print_job.h"

#include "base/text.h"
#include "dos/dos_errors.h"
#include "kit/picture.h"

namespace vorn::viewing {
namespace {

constexpr std::string_view kDatePicture = "nnn dd yyyy";
// Room left on the date line for "Page " and the number.
constexpr int kPageNumberWidth = 8;

std::string_view DosErrorName(int dos_error) {
  switch (dos_error) {
    case dos::kFileNotFound: return "File not found";
    case dos::kPathNotFound: return "Path not found";
    case dos::kAccessDenied: return "Access denied";
    case dos::kWriteFault: return "Write fault";
    case dos::kDiskFull: return "Disk full";
    default: return "General failure";
  }
}

}  // namespace

// For "ABC" in 8 columns, before is (8 - 3) / 2 = 2, giving "  ABC" padded to 8 characters.
std::string Centred(std::string_view text, int width) {
  const int length = static_cast<int>(text.size());
  if (length >= width) return std::string(text);
  const int before = (width - length) / 2;
  std::string line(static_cast<size_t>(before), ' ');
  line += text;
  return base::PadRight(line, static_cast<size_t>(width));
}

kit::BoxLines PrintErrorLines(int dos_error) {
  return {"Printing stopped:", "DOS error " + std::to_string(dos_error),
          std::string(DosErrorName(dos_error)), ""};
}

PrintJob::PrintJob(kit::MessageForms& forms, const PrintJobSetup& setup)
    : forms_(forms), setup_(setup) {
  printer_.SetGuardedFiles(setup_.guarded_files);
}

bool PrintJob::Start(std::string_view title, std::string_view subtitle, std::string_view heading,
                     bool compressed) {
  page_ = 1;
  line_count_ = 0;
  header_printed_ = false;
  failed_ = false;
  dos_error_ = 0;
  // No printer type defines codes for the normal and compressed pitch, so
  // choosing a pitch sends nothing; only the width follows it.
  print_width_ = compressed ? kCompressedPrintWidth : kPrintWidth;
  title_ = std::string(title);
  subtitle_ = std::string(subtitle);
  heading_ = std::string(heading);
  if (!OpenDestination()) return false;
  PrintHeader();
  return !failed_;
}

// Opening the destination is what empties an existing disk file, so nothing
// is lost when the user gives up here.
bool PrintJob::OpenDestination() {
  // Each failed Open asks again; a No answer returns false with failed_ still clear, which the
  // caller reads as the user giving up rather than an output error.
  while (!printer_.Open(setup_.destination, setup_.disk_file)) {
    if (!forms_.RequestBox({"Printer is not ready.", "Try again?", "", ""})) return false;
  }
  return true;
}

void PrintJob::PrintHeader() {
  // PrintLine clears this flag, so a header is printed at most once between printed lines.
  if (header_printed_) return;
  for (int i = 0; i < setup_.top_margin; ++i) Put("");
  Put(Centred(title_, kTitleWidth));
  if (!subtitle_.empty()) Put(Centred(subtitle_, print_width_));
  std::string page = "Page " + std::to_string(page_);
  // "Page 1234" would be cut to "Page 123"; numbers of up to three digits fit whole.
  page.resize(std::min(page.size(), static_cast<size_t>(kPageNumberWidth)));
  const std::string date = kit::FormatDate(setup_.date, kDatePicture);
  // In normal print the date is padded to 78 - 8 = 70 columns, so the page number ends at column
  // 78.
  Put(base::PadRight(date, static_cast<size_t>(print_width_ - kPageNumberWidth)) + page);
  Put("");
  line_count_ = setup_.top_margin + 3;
  if (!heading_.empty()) {
    Put(heading_);
    Put("");
    line_count_ += 2;
  }
  header_printed_ = true;
}

bool PrintJob::PrintLine(std::string_view text) {
  if (failed_) return false;
  Put(text);
  ++line_count_;
  header_printed_ = false;
  // With a page length of 49, a top margin of 3 and a heading, the header leaves the count at 8,
  // so 41 lines fit before the form feed.
  if (line_count_ == setup_.page_length) EndPage(true);
  return !failed_;
}

void PrintJob::EndPage(bool next_header) {
  NewPage();
  ++page_;
  line_count_ = 0;
  if (next_header) PrintHeader();
}

bool PrintJob::End() {
  if (!failed_) EndPage(false);
  // Close is tried even after a failure; NoteFailure then keeps the earlier error.
  if (!printer_.Close()) NoteFailure();
  return !failed_;
}

void PrintJob::Put(std::string_view line) {
  if (!failed_ && !printer_.WriteLine(line)) NoteFailure();
}

void PrintJob::NewPage() {
  if (!failed_ && !printer_.NewPage()) NoteFailure();
}

void PrintJob::NoteFailure() {
  // A failure the printer reports with a zero error code is named as a write fault.
  if (!failed_) dos_error_ = printer_.Error() != 0 ? printer_.Error() : dos::kWriteFault;
  failed_ = true;
}

}  // namespace vorn::viewing
