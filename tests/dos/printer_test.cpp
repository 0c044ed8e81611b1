// Printer destinations: the disk file, the spooler pipe, and not-ready cases.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "dos/dos_errors.h"
#include "dos/printer.h"
#include "dos_test_support.h"

namespace vorn::dos {
namespace {

using testing::ReadFile;
using testing::TempDir;

TEST(Printer, DiskFileGetsLinesAndPages) {
  TempDir tmp;
  std::string path = tmp / "VORN.PRN";
  testing::WriteFile(path, "old contents that must go");
  Printer printer;
  ASSERT_TRUE(printer.Open(PrintDestination::kDiskFile, path));
  EXPECT_TRUE(printer.Ready());
  EXPECT_TRUE(printer.WriteLine("Disk List - Files"));
  EXPECT_TRUE(printer.WriteLine(""));
  EXPECT_TRUE(printer.NewPage());
  EXPECT_TRUE(printer.Close());
  EXPECT_FALSE(printer.Ready());
  EXPECT_FALSE(printer.WriteLine("after close"));
  EXPECT_EQ(ReadFile(path), "Disk List - Files\r\n\r\n\f");
}

// A FIFO (with or without a reader) or a folder named as the disk file is
// refused at once; nothing is written into it and it stays what it was.
TEST(Printer, DiskFileThatIsNoRegularFileIsRefusedWithoutWaiting) {
  TempDir tmp;
  const std::string fifo = tmp / "PIPE.PRN";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Printer printer;
  EXPECT_FALSE(printer.Open(PrintDestination::kDiskFile, fifo));
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_FALSE(printer.Open(PrintDestination::kDiskFile, fifo));
  char byte;
  EXPECT_LE(read(reader, &byte, 1), 0);
  close(reader);
  EXPECT_FALSE(printer.Open(PrintDestination::kDiskFile, tmp.Path()));
  EXPECT_FALSE(printer.Ready());
  struct stat st {};
  ASSERT_EQ(stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A disk file that is one of the guarded files (the catalog's own, VORN.INI),
// by its name or through a link, is refused and left whole; other files,
// new or old, are printed to as before.
TEST(Printer, GuardedFilesAreNeverEmptied) {
  TempDir tmp;
  const std::string data = tmp / "CATALOG.DAF";
  testing::WriteFile(data, "records");
  const std::string link = tmp / "list.prn";
  ASSERT_EQ(symlink(data.c_str(), link.c_str()), 0);
  Printer printer;
  printer.SetGuardedFiles({data, tmp / "VORN.INI"});
  EXPECT_FALSE(printer.Open(PrintDestination::kDiskFile, data));
  EXPECT_FALSE(printer.Open(PrintDestination::kDiskFile, link));
  EXPECT_EQ(ReadFile(data), "records");
  EXPECT_TRUE(printer.Open(PrintDestination::kDiskFile, tmp / "OTHER.PRN"));
  EXPECT_TRUE(printer.Close());
}

TEST(Printer, UnopenableDestinationsAreNotReady) {
  Printer printer;
  EXPECT_FALSE(printer.Open(PrintDestination::kDiskFile, "/no/such/dir/VORN.PRN"));
  EXPECT_FALSE(printer.Ready());
  EXPECT_FALSE(printer.Open(PrintDestination::kDiskFile, ""));
  // No parallel printer on a test machine is expected; if one exists, it opens.
  struct stat st {};
  if (stat("/dev/lp2", &st) != 0 && stat("/dev/usb/lp2", &st) != 0) {
    EXPECT_FALSE(printer.Open(PrintDestination::kLpt3, ""));
  }
}

// Puts a stand-in `lp` with the given script body first on PATH for the
// life of the object.
class FakeSpooler {
 public:
  FakeSpooler(const TempDir& tmp, const std::string& body) {
    testing::WriteFile(tmp / "lp", "#!/bin/sh\n" + body + "\n");
    chmod((tmp / "lp").c_str(), 0755);
    const char* old = std::getenv("PATH");
    saved_ = old ? old : "";
    setenv("PATH", (tmp.Path() + ":" + saved_).c_str(), 1);
  }
  ~FakeSpooler() { setenv("PATH", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

TEST(Printer, PrnPipesToLpFoundOnPath) {
  TempDir tmp;
  std::string spool = tmp / "spooled";
  // A stand-in `lp` that keeps what it is given.
  FakeSpooler lp(tmp, "cat > '" + spool + "'");
  Printer printer;
  bool opened = printer.Open(PrintDestination::kPrn, "");
  EXPECT_TRUE(opened);
  printer.WriteLine("line one");
  printer.NewPage();
  EXPECT_TRUE(printer.Close());
  EXPECT_EQ(ReadFile(spool), "line one\r\n\f");
  EXPECT_EQ(printer.Error(), 0);

  setenv("PATH", (tmp / "empty").c_str(), 1);  // no lp anywhere
  EXPECT_FALSE(printer.Open(PrintDestination::kPrn, ""));
}

// A spooler that goes away without reading (more output than a pipe holds
// must then fail), or that ends with a failure, is a write fault; the
// program is not ended by the broken pipe.
TEST(Printer, SpoolerThatStopsTakingOutputIsAWriteFault) {
  TempDir tmp;
  {
    FakeSpooler lp(tmp, "exit 0");
    Printer printer;
    ASSERT_TRUE(printer.Open(PrintDestination::kPrn, ""));
    const std::string line(1000, 'x');
    bool written = true;
    for (int i = 0; i < 200 && written; ++i) written = printer.WriteLine(line);
    EXPECT_FALSE(written);
    EXPECT_FALSE(printer.Ready());
    EXPECT_EQ(printer.Error(), kWriteFault);
    EXPECT_FALSE(printer.Close());
    EXPECT_EQ(printer.Error(), kWriteFault);
  }
  FakeSpooler lp(tmp, "cat > /dev/null; exit 1");
  Printer printer;
  ASSERT_TRUE(printer.Open(PrintDestination::kPrn, ""));
  EXPECT_TRUE(printer.WriteLine("taken, then refused"));
  EXPECT_FALSE(printer.Close());
  EXPECT_EQ(printer.Error(), kWriteFault);
  // A new job starts clean.
  ASSERT_TRUE(printer.Open(PrintDestination::kDiskFile, tmp / "NEXT.PRN"));
  EXPECT_EQ(printer.Error(), 0);
  EXPECT_TRUE(printer.Close());
}

}  // namespace
}  // namespace vorn::dos
