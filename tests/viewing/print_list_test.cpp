// Printing a list to a disk file: the page header, the page breaks, the row
// lines of the printer layout, an empty list, the abort question, a printer
// that is not ready and output that fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/day_number.h"
#include "catalog/catalog_test_support.h"
#include "dos/dos_errors.h"
#include "config/headless_forms.h"
#include "viewing/print_hook.h"
#include "viewing/print_job.h"
#include "viewing/print_list.h"
#include "viewing_test_support.h"

namespace vorn::viewing {
namespace {

using catalog::CatalogRecord;
using catalog::testing::FileRecord;
using config::Device;
using config::ListKind;
using Lines = std::vector<std::string>;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The pages of a printout (split at form feeds), each as its lines (split at
// CR LF). A printout that ends with a form feed has an empty last part.
std::vector<Lines> Pages(const std::string& printout) {
  std::vector<Lines> pages;
  size_t start = 0;
  for (;;) {
    const size_t feed = printout.find('\f', start);
    const std::string page = printout.substr(start, feed == std::string::npos ? feed : feed - start);
    Lines lines;
    for (size_t at = 0; at < page.size();) {
      const size_t end = page.find("\r\n", at);
      if (end == std::string::npos) {
        lines.push_back(page.substr(at) + "<no line end>");
        break;
      }
      lines.push_back(page.substr(at, end - at));
      at = end + 2;
    }
    pages.push_back(lines);
    if (feed == std::string::npos) return pages;
    start = feed + 1;
  }
}

// A stand-in `lp` first on PATH while the object lives.
class FakeSpooler {
 public:
  FakeSpooler(const catalog::testing::TempFolder& folder, const std::string& body) {
    const std::string lp = folder.File("lp");
    WriteText(lp, "#!/bin/sh\n" + body + "\n");
    chmod(lp.c_str(), 0755);
    const char* old = std::getenv("PATH");
    saved_ = old ? old : "";
    setenv("PATH", (folder.path().string() + ":" + saved_).c_str(), 1);
  }
  ~FakeSpooler() { setenv("PATH", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

class PrintListTest : public testing::ListCatalog {
 protected:
  void SetUp() override {
    ListCatalog::SetUp();
    config.defaults.print_file = PrintFile();
    config.Layout(ListKind::kFile, Device::kPrinter).line_count = 49;
  }

  std::string PrintFile() const { return folder.File("VORN.PRN"); }

  // Files F00.TXT, F01.TXT ... on volume DISK1; F07.TXT has notes.
  void AddFiles(int count) {
    for (int i = 0; i < count; ++i) {
      std::string name = "F" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".TXT";
      CatalogRecord record = FileRecord(name, "DISK1");
      if (i == 7) record.notes = std::string("old disk") + catalog::kNotesEnd;
      Add(record);
    }
  }

  // F8 on the file list with the selector as given.
  void PrintFiles(const config::ViewSelector& selector = config::FreshViewSelector()) {
    ViewerState state(catalog.files);
    state.selector() = selector;
    ASSERT_TRUE(state.PrepareMatchList());
    PrintContext context{ui.forms(), config, base::DayNumber(1991, 3, 7)};
    PrintList(context, catalog::RecordKind::kFile,
              config.Layout(ListKind::kFile, Device::kScreen), catalog.files, state);
  }

  PrintOutcome PrintFilesWith(const PrintJobSetup& setup) {
    ViewerState state(catalog.files);
    EXPECT_TRUE(state.PrepareMatchList());
    PrintListColours colours{config.Colours(config::ColourRecord::kViewScreens),
                             config.Colours(config::ColourRecord::kMainMenu)};
    return PrintCatalogList(ui.forms(), colours, setup, catalog::RecordKind::kFile,
                            config.Layout(ListKind::kFile, Device::kPrinter), catalog.files, state);
  }

  PrintJobSetup FileSetup() {
    return PrintSetupFor(config.defaults, config.Layout(ListKind::kFile, Device::kPrinter),
                         base::DayNumber(1991, 3, 7));
  }

  void ExpectShown(const std::string& text) { ui.ExpectShown(text); }
  void Key(char ch) { ui.Char(ch); }

  config::testing::HeadlessForms ui;
};

std::string Header(int page) {
  return "Mar 07 1991" + std::string(59, ' ') + "Page " + std::to_string(page);
}

// The example of fifty records with a page length of 49 and a top margin of
// 3: eight header lines, 41 records on page 1, 9 on page 2, each page fed
// out. The row lines follow the printer layout (here with the comment column
// placed past what the screen shows), not the viewer's screen layout.
TEST_F(PrintListTest, FiftyRecordsMakeTwoPagesUnderTheirHeaders) {
  AddFiles(50);
  config::ColumnLayout& printer = config.Layout(ListKind::kFile, Device::kPrinter);
  printer.column[config::kCommentColumn].position = 200;
  printer.column[config::kCommentColumn].heading = "Comment";
  PrintFiles();
  EXPECT_EQ(ui.display().screen().RowBytes(25).substr(0, 48), std::string(29, ' ') + "Esc to cancel print");

  const std::vector<Lines> pages = Pages(ReadText(PrintFile()));
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(pages[2].empty());
  ASSERT_EQ(pages[0].size(), 8u + 41u);
  ASSERT_EQ(pages[1].size(), 8u + 9u);
  const std::string title = std::string(27, ' ') + "Disk List - Files" + std::string(28, ' ');
  for (int page = 1; page <= 2; ++page) {
    const Lines& lines = pages[static_cast<size_t>(page - 1)];
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 6), (Lines{"", "", "", title, Header(page), ""}));
    EXPECT_EQ(lines[6].size(), 255u);
    EXPECT_EQ(lines[6].substr(25, 4), "Name");
    EXPECT_EQ(lines[6].substr(199, 7), "Comment");
    EXPECT_EQ(lines[7], "");
  }
  const std::string& first = pages[0][8];
  ASSERT_EQ(first.size(), 255u);
  EXPECT_EQ(first.substr(0, 5), "DISK1");
  EXPECT_EQ(first.substr(25, 9), "  F00.TXT");
  EXPECT_EQ(pages[0][8 + 7].substr(25, 9), "# F07.TXT");
  EXPECT_EQ(pages[0][8 + 7].substr(199, 9), "old disk ");
  EXPECT_EQ(pages[0][8 + 40].substr(25, 9), "  F40.TXT");
  EXPECT_EQ(pages[1][8].substr(25, 9), "  F41.TXT");
  EXPECT_EQ(pages[1][16].substr(25, 9), "  F49.TXT");
}

// How the records fall on pages: the page length counts the header; a page
// length the header already passes never breaks; a selector that passes
// nothing still prints one header page and feeds it out.
TEST_F(PrintListTest, PageBreaksFollowThePageLength) {
  AddFiles(50);
  config::ViewSelector nothing = config::FreshViewSelector();
  nothing.mode = config::kSelectImbedded;  // an empty string mask passes no record
  struct Case {
    int line_count;
    config::ViewSelector selector;
    std::vector<size_t> records_per_page;
  } cases[] = {
      {49, config::FreshViewSelector(), {41, 9}},
      {20, config::FreshViewSelector(), {12, 12, 12, 12, 2}},
      {5, config::FreshViewSelector(), {50}},
      {0, config::FreshViewSelector(), {50}},
      {49, nothing, {0}},
  };
  for (const Case& c : cases) {
    config.Layout(ListKind::kFile, Device::kPrinter).line_count = static_cast<uint16_t>(c.line_count);
    PrintFiles(c.selector);
    std::vector<Lines> pages = Pages(ReadText(PrintFile()));
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(pages.back().empty()) << "the last page is fed out";
    pages.pop_back();
    std::vector<size_t> records;
    for (const Lines& page : pages) records.push_back(page.size() - 8);
    EXPECT_EQ(records, c.records_per_page) << "page length " << c.line_count;
  }
}

// An empty list shows the box, waits for a key and prints nothing: the old
// disk file stays as it was.
TEST_F(PrintListTest, EmptyListShowsNoRecordsAndKeepsTheOldFile) {
  WriteText(PrintFile(), "an older printout");
  ExpectShown("No records in file");
  ExpectShown("Press any key...");
  Key('x');
  EXPECT_EQ(PrintFilesWith(FileSetup()), PrintOutcome::kNoRecords);
  EXPECT_EQ(ReadText(PrintFile()), "an older printout");
  EXPECT_EQ(ui.backend().PendingEntries(), 0u);
}

// Esc answered No goes on; the next Esc asks again and Yes stops the list,
// whose page is still fed out.
TEST_F(PrintListTest, EscAsksAndTheAnswerDecides) {
  AddFiles(50);
  ui.backend().PushTypeAhead(kit::keys::kEsc);
  ExpectShown("-- Abort Print --");
  ExpectShown("Are you sure?");
  Key('n');
  ui.backend().PushTypeAhead(kit::CharKey('q'));  // not Esc: dropped
  ui.backend().PushTypeAhead(kit::keys::kEsc);
  Key('y');
  EXPECT_EQ(PrintFilesWith(FileSetup()), PrintOutcome::kAborted);
  EXPECT_EQ(ui.backend().PendingEntries(), 0u);
  const std::vector<Lines> pages = Pages(ReadText(PrintFile()));
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].size(), 8u + 1u);
  EXPECT_EQ(pages[0][8].substr(25, 9), "  F00.TXT");
}

// A disk file that cannot be created is a printer that is not ready: the
// user may try again, and No gives up without printing.
TEST_F(PrintListTest, UnwritableDestinationIsNotReady) {
  AddFiles(3);
  PrintJobSetup setup = FileSetup();
  setup.disk_file = folder.File("NO-SUCH-DIR/VORN.PRN");
  ExpectShown("Printer is not ready.");
  ExpectShown("Try again?");
  Key('y');
  ExpectShown("Printer is not ready.");
  Key('n');
  EXPECT_EQ(PrintFilesWith(setup), PrintOutcome::kNotStarted);
  EXPECT_EQ(ui.backend().PendingEntries(), 0u);

  setup.disk_file = folder.path().string();  // a folder is no printer either
  Key('n');
  EXPECT_EQ(PrintFilesWith(setup), PrintOutcome::kNotStarted);
}

// The disk file may not be one of the catalog's own files or VORN.INI: the
// printer is then not ready and the file is left whole.
TEST(PrintSetup, GuardsTheCatalogFilesAndTheConfiguration) {
  config::Configuration config;
  config.defaults.catalog_name = "MYCAT";
  const PrintJobSetup setup = PrintSetupFor(
      config.defaults, config.Layout(ListKind::kFile, Device::kPrinter), base::DayNumber(1991, 3, 7));
  for (const char* name : {"MYCAT.DAV", "MYCAT.IXV", "MYCAT.DAA", "MYCAT.IXA", "MYCAT.DAF",
                           "MYCAT.IXF", "VORN.INI"}) {
    EXPECT_NE(std::find(setup.guarded_files.begin(), setup.guarded_files.end(), name),
              setup.guarded_files.end())
        << name;
  }
}

// A spooler that fails the job ends it with an error box naming the DOS
// error; the call returns and the program goes on.
TEST_F(PrintListTest, FailedOutputEndsWithAnErrorBox) {
  AddFiles(3);
  FakeSpooler lp(folder, "cat > /dev/null; exit 1");
  PrintJobSetup setup = FileSetup();
  setup.destination = dos::PrintDestination::kPrn;
  ExpectShown("DOS error 29");
  ExpectShown("Write fault");
  ui.backend().PushKey(kit::keys::kEnter);
  EXPECT_EQ(PrintFilesWith(setup), PrintOutcome::kFailed);
  EXPECT_EQ(ui.backend().PendingEntries(), 0u);
}

// Output that stops taking lines in the middle of a job ends it there; the
// job keeps the DOS error and writes nothing more.
TEST_F(PrintListTest, BrokenPipeStopsTheJob) {
  FakeSpooler lp(folder, "exit 0");
  PrintJobSetup setup = FileSetup();
  setup.destination = dos::PrintDestination::kPrn;
  PrintJob job(ui.forms(), setup);
  // The spooler may be gone before the header is out, or only later: more
  // lines than a pipe holds fail either way.
  bool printing = job.Start("Disk List - Files", "", "heading", false);
  const std::string line(255, 'x');
  for (int lines = 0; printing && lines < 1000; ++lines) printing = job.PrintLine(line);
  EXPECT_FALSE(printing);
  EXPECT_TRUE(job.Failed());
  EXPECT_EQ(job.DosError(), dos::kWriteFault);
  EXPECT_FALSE(job.PrintLine(line));
  EXPECT_FALSE(job.End());
}

TEST(PrintText, CentringAndTitles) {
  EXPECT_EQ(Centred("ab", 7), "  ab   ");
  EXPECT_EQ(Centred("abc", 3), "abc");
  EXPECT_EQ(Centred("abcd", 3), "abcd");
  EXPECT_EQ(PrintTitle(catalog::RecordKind::kVolume), "Disk List - Volumes");
  EXPECT_EQ(PrintTitle(catalog::RecordKind::kArchive), "Disk List - Archives");
  EXPECT_EQ(PrintErrorLines(dos::kDiskFull).line3, "Disk full");
}

}  // namespace
}  // namespace vorn::viewing
