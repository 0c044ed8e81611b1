// The DOS shell's command runner: which program starts, with what, and the
// order of the progress calls and terminal hand-over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "dos/command_runner.h"
#include "dos/dos_errors.h"
#include "dos_test_support.h"

namespace vorn::dos {
namespace {

// Saves COMSPEC and SHELL before each test and puts them back afterwards, since the tests set and
// unset both and CommandLine reads them.
class CommandRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    Save("COMSPEC", comspec_);
    Save("SHELL", shell_);
  }
  void TearDown() override {
    Restore("COMSPEC", comspec_);
    Restore("SHELL", shell_);
  }
  static void Save(const char* name, std::optional<std::string>& slot) {
    // An unset variable leaves the slot empty, so Restore unsets it again instead of setting it to
    // an empty string.
    if (const char* v = std::getenv(name)) slot = v;
  }
  static void Restore(const char* name, const std::optional<std::string>& slot) {
    if (slot) setenv(name, slot->c_str(), 1); else unsetenv(name);
  }
  std::optional<std::string> comspec_, shell_;
};

TEST_F(CommandRunner, ChoosesTheCommandProcessor) {
  setenv("COMSPEC", "/bin/dash", 1);
  setenv("SHELL", "/bin/bash", 1);
  // With the second argument true, COMSPEC is taken even though SHELL is also set.
  EXPECT_EQ(CommandLine("", true), std::vector<std::string>{"/bin/dash"});
  unsetenv("COMSPEC");
  // With false and COMSPEC gone, SHELL is used.
  EXPECT_EQ(CommandLine("", false), std::vector<std::string>{"/bin/bash"});
  unsetenv("SHELL");
  // With neither variable set, /bin/sh runs the text with -c, so the shell separators stay inside
  // it and reach that shell.
  EXPECT_EQ(CommandLine("dir; rm -rf x", true),
            (std::vector<std::string>{"/bin/sh", "-c", "dir; rm -rf x"}));  // one argument
  // With false, a non-empty text is split on blanks and run directly; the double blank yields no
  // empty argument.
  EXPECT_EQ(CommandLine("prog  a b", false), (std::vector<std::string>{"prog", "a", "b"}));
}

TEST_F(CommandRunner, RunsTheTextAndCallsProgressInOrder) {
  setenv("COMSPEC", "/bin/sh", 1);
  testing::TempDir tmp;
  std::string out = tmp / "out";
  std::string calls;
  TerminalHandover terminal{[&] { calls += "S"; }, [&] { calls += "R"; }};
  uint16_t rc = RunCommand("printf '%s' \"$0\" > '" + out + "'", true,
                           [&](int action) { calls += std::to_string(action); }, terminal);
  EXPECT_EQ(rc, 0);
  // Progress 0, then S for the terminal hand-over, then 2, then R for taking the terminal back,
  // then 3. The file holding $0 shows that the text ran under the COMSPEC shell.
  EXPECT_EQ(calls, "0S2R3");
  EXPECT_EQ(testing::ReadFile(out), "/bin/sh");

  calls.clear();
  setenv("COMSPEC", "/bin/true", 1);  // the plain command processor, without a command
  EXPECT_EQ(RunCommand("", true, [&](int action) { calls += std::to_string(action); }, terminal), 0);
  // An empty text starts the command processor alone, and no 2 is reported between the hand-over
  // calls.
  EXPECT_EQ(calls, "0SR3");
}

TEST_F(CommandRunner, FailedStartGivesTheDosError) {
  setenv("COMSPEC", "/no/such/shell", 1);
  std::string calls;
  // A processor that cannot be found gives kFileNotFound. The empty TerminalHandover records
  // nothing, so only the progress calls 0, 2 and 3 show.
  uint16_t rc = RunCommand("", true, [&](int action) { calls += std::to_string(action); }, {});
  EXPECT_EQ(rc, kFileNotFound);
  EXPECT_EQ(calls, "023");
  testing::TempDir tmp;
  testing::WriteFile(tmp / "data", "not a program");
  // A file that exists but is no program gives kAccessDenied, and a null progress callback is
  // accepted.
  EXPECT_EQ(RunCommand(tmp / "data", false, nullptr, {}), kAccessDenied);
}

}  // namespace
}  // namespace vorn::dos
