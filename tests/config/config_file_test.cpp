/*
 * Exercises the file layer of the configuration. Write stores an encoded Configuration at a path;
 * ReadStartupPart and ReadRemainingPart read it back in two steps; WriteColourUpdate rewrites the
 * colour sections over bytes already read. Failures come back as a ConfigResult whose status names
 * a missing file, a wrong version or an I/O error, and whose dos_error comes from mapping errno
 * through DosErrorFromErrno. The tests create failing conditions with folders, FIFOs, permissions
 * and a lowered file size limit. They check that a failed read leaves the Configuration untouched,
 * and that a failed write leaves the old file in place and no stray entries in the folder.
 */
#include "config/config_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "config/config_sections.h"
#include "config_test_support.h"

namespace vorn::config {
namespace {

using testing::Modified;
using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;

TEST(ConfigFile, VersionMessageIsExact) {
  EXPECT_EQ(VersionChangedMessage(),
            "configuration file version changed.  delete \"VORN.INI\" and restart");
}

TEST(ConfigFile, WriteThenReadGivesBackEverySetting) {
  ScratchDir dir;
  const std::string path = dir.File("VORN.INI");
  ASSERT_TRUE(Write(Modified(), path).Ok());
  // The file holds twenty sections, and each is an 8-byte header plus its data; together these
  // come to 4613 bytes.
  EXPECT_EQ(std::filesystem::file_size(path), 4613u);
  // Names lists every entry in the folder, so any intermediate file the write used must be gone by
  // now.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"VORN.INI"}) << "no temporary file is left";

  Configuration read;
  // Each step fills only its own sections, so both are needed before the result can equal
  // Modified().
  ASSERT_TRUE(ReadStartupPart(read, path).Ok());
  ASSERT_TRUE(ReadRemainingPart(read, path).Ok());
  EXPECT_EQ(read, Modified());

  // Writing again replaces the file whole.
  ASSERT_TRUE(Write(Configuration{}, path).Ok());
  EXPECT_EQ(ReadBytes(path), EncodeConfiguration(Configuration{}));
}

TEST(ConfigFile, MissingFileKeepsTheSettings) {
  ScratchDir dir;
  Configuration config = Modified();
  // Both reads report kMissingFile and change no field, so a caller can start from any settings
  // and read over them.
  EXPECT_EQ(ReadStartupPart(config, dir.File("VORN.INI")).status, ConfigStatus::kMissingFile);
  EXPECT_EQ(ReadRemainingPart(config, dir.File("VORN.INI")).status, ConfigStatus::kMissingFile);
  EXPECT_EQ(config, Modified());
}

TEST(ConfigFile, WrongVersionIsReportedAndNothingRead) {
  ScratchDir dir;
  const std::string path = dir.File("VORN.INI");
  std::vector<uint8_t> file = EncodeConfiguration(Modified());
  // Changes one character of the version text, which starts after the length byte at offset 8.
  file[9 + 3] = '3';  // "3.63"
  WriteBytes(path, file);
  Configuration config;
  EXPECT_EQ(ReadStartupPart(config, path).status, ConfigStatus::kWrongVersion);
  // Equality with Configuration{} shows that not even the startup fields were taken.
  EXPECT_EQ(config, Configuration{});
}

TEST(ConfigFile, UnreadableFileIsAnIoErrorWithItsDosNumber) {
  ScratchDir dir;
  const std::string path = dir.File("VORN.INI");
  struct Case {
    const char* name;
    void (*make)(const std::string&);
  };
  const Case cases[] = {
      {"directory", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left, because a folder and a FIFO cannot both sit at the path.
    std::filesystem::remove_all(path);
    c.make(path);
    Configuration config;
    ConfigResult startup = ReadStartupPart(config, path);
    EXPECT_EQ(startup.status, ConfigStatus::kIoError);
    // Both a folder and a FIFO at the path must give kAccessDenied.
    EXPECT_EQ(startup.dos_error, dos_error::kAccessDenied);
    EXPECT_EQ(ReadRemainingPart(config, path).status, ConfigStatus::kIoError);
    EXPECT_EQ(config, Configuration{});
  }
}

TEST(ConfigFile, FileWithoutReadPermissionIsAnIoError) {
  // The superuser ignores mode bits, so chmod 0 would not make the read fail.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  ScratchDir dir;
  const std::string path = dir.File("VORN.INI");
  ASSERT_TRUE(Write(Modified(), path).Ok());
  chmod(path.c_str(), 0);
  Configuration config;
  ConfigResult result = ReadStartupPart(config, path);
  EXPECT_EQ(result.status, ConfigStatus::kIoError);
  EXPECT_EQ(result.dos_error, dos_error::kAccessDenied);
}

// Lowers the file size limit for the scope so that writes fail with EFBIG, as
// on a full disk, and puts limit and signal disposition back afterwards.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Ignoring SIGXFSZ matters because a write past RLIMIT_FSIZE otherwise raises that signal,
    // whose default action ends the process; with the signal ignored, the write fails with EFBIG
    // instead.
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    // Only the soft limit is lowered; because the hard limit is kept, the destructor can raise the
    // soft limit back without privileges.
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_{};
  void (*old_handler_)(int) = nullptr;
};

TEST(ConfigFile, FailedWriteLeavesTheOldFileIntact) {
  ScratchDir dir;
  const std::string path = dir.File("VORN.INI");
  ASSERT_TRUE(Write(Modified(), path).Ok());
  const std::vector<uint8_t> before = ReadBytes(path);

  ConfigResult result;
  {
    // 1000 bytes is well below the 4613 that an encoded file needs, so the write fails partway
    // through.
    FileSizeLimit limit(1000);
    result = Write(Configuration{}, path);
  }
  EXPECT_EQ(result.status, ConfigStatus::kIoError);
  // An EFBIG failure is reported as kDiskWriteError.
  EXPECT_EQ(result.dos_error, dos_error::kDiskWriteError);
  // The old file is byte-identical, so the failed write never touched it in place.
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"VORN.INI"}) << "the partial file is removed";
}

TEST(ConfigFile, WriteThatCannotReplaceReportsTheError) {
  ScratchDir dir;
  // VORN.INI is a folder with a file in it: the new file cannot take its place.
  const std::string path = dir.File("VORN.INI");
  std::filesystem::create_directory(path);
  WriteBytes(path + "/keep", {1, 2, 3});
  ConfigResult result = Write(Configuration{}, path);
  EXPECT_EQ(result.status, ConfigStatus::kIoError);
  // Only a nonzero dos_error is required here, and the file inside the folder must survive
  // unchanged.
  EXPECT_NE(result.dos_error, 0);
  EXPECT_EQ(ReadBytes(path + "/keep"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"VORN.INI"});

  // A FIFO in its place: refused at once, and left as it was.
  std::filesystem::remove_all(path);
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  result = Write(Configuration{}, path);
  EXPECT_EQ(result.status, ConfigStatus::kIoError);
  EXPECT_EQ(result.dos_error, dos_error::kAccessDenied);
  // is_fifo confirms that the FIFO itself was not replaced by a regular file.
  EXPECT_TRUE(std::filesystem::is_fifo(path));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"VORN.INI"});

  // A folder that does not exist: path not found.
  EXPECT_EQ(Write(Configuration{}, dir.File("none/VORN.INI")).dos_error, dos_error::kPathNotFound);
}

TEST(ConfigFile, WriteIntoAReadOnlyFolderFails) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  ScratchDir dir;
  const std::string path = dir.File("VORN.INI");
  ASSERT_TRUE(Write(Modified(), path).Ok());
  // With read and execute only, no entry can be created in the folder. The mode is put back right
  // after the call, before any EXPECT, so that ScratchDir can remove the folder.
  chmod(dir.Path().c_str(), 0555);
  ConfigResult result = Write(Configuration{}, path);
  chmod(dir.Path().c_str(), 0755);
  EXPECT_EQ(result.dos_error, dos_error::kAccessDenied);
  EXPECT_EQ(ReadBytes(path), EncodeConfiguration(Modified()));
}

TEST(ConfigFile, ColourUpdateGoesThroughTheNewFileAndReplacesTheOld) {
  ScratchDir dir;
  const std::string path = dir.File("VORN.INI");
  ASSERT_TRUE(Write(Modified(), path).Ok());
  // ReadConfigFile returns the raw bytes of the file together with a dos_error.
  FileReadResult old_file = ReadConfigFile(path);
  ASSERT_EQ(old_file.dos_error, 0);

  Configuration colours;  // default colours over the modified file
  // Takes the old bytes rather than the path, so the non-colour sections come from what was read.
  // "NEWVORN.INI" names the intermediate file, and the check below requires it to be gone
  // afterwards.
  ASSERT_TRUE(WriteColourUpdate(old_file.bytes, colours, path, "NEWVORN.INI").Ok());
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"VORN.INI"});

  // Only the colour records and the dialog colours should change; every other field stays as in
  // Modified().
  Configuration expected = Modified();
  expected.colours = colours.colours;
  expected.dialog_colours = colours.dialog_colours;
  Configuration read;
  ASSERT_TRUE(ReadStartupPart(read, path).Ok());
  ASSERT_TRUE(ReadRemainingPart(read, path).Ok());
  EXPECT_EQ(read, expected);
}

TEST(ConfigFile, DosNumbersForCommonFailures) {
  struct Case {
    int error;
    FileOp op;
    int dos;
  };
  const Case cases[] = {
      {ENOENT, FileOp::kRead, 2},    {ENOENT, FileOp::kWrite, 3}, {ENOTDIR, FileOp::kRead, 3},
      {EMFILE, FileOp::kRead, 4},    {EACCES, FileOp::kWrite, 5}, {EISDIR, FileOp::kRead, 5},
      {EROFS, FileOp::kWrite, 5},    {EBADF, FileOp::kRead, 6},   {EIO, FileOp::kRead, 100},
      {EIO, FileOp::kWrite, 101},    {ENOSPC, FileOp::kWrite, 101},
      {EOVERFLOW, FileOp::kRead, 31},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosErrorFromErrno(c.error, c.op), c.dos) << c.error;
  }
}

}  // namespace
}  // namespace vorn::config
