#include "shell/dos_shell.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalog/engine/isam.h"
#include "config/config_file.h"
#include "config/configuration.h"
#include "dos/drive_table.h"
#include "kit/colours.h"
#include "kit/display.h"
#include "kit/headless_backend.h"
#include "kit/keys.h"
#include "shell/program.h"

namespace vorn::shell {
namespace {

namespace fs = std::filesystem;
using kit::Screen;

// The screen as rows of bytes and attributes, without the free-memory
// figure (it changes between any two looks at it).
std::vector<std::string> Picture(const Screen& s) {
  std::vector<std::string> rows;
  const int memory_row = s.Rows() - 3;
  for (int r = 1; r <= s.Rows(); ++r) {
    std::string row;
    const int cols = r == memory_row ? 55 : s.Cols();
    for (int c = 1; c <= cols; ++c) {
      row += static_cast<char>(s.At(c, r).ch);
      row += static_cast<char>(s.At(c, r).attr);
    }
    rows.push_back(row);
  }
  return rows;
}

bool Shows(const Screen& s, const std::string& text) {
  for (int r = 1; r <= s.Rows(); ++r) {
    if (s.RowBytes(r).find(text) != std::string::npos) return true;
  }
  return false;
}

// One call of the command runner, as a stand-in for the child program saw it.
struct RunnerCall {
  std::string command;
  bool use_processor = false;
  bool engine_running = true;
  bool suspended = false;
  bool cleared = false;
  std::vector<std::string> before;  // the screen as the shell was chosen
};

// Runs VORN over the headless backend in a scratch folder, with a stand-in
// for the command runner that behaves as the real one does around its child:
// progress 0, terminal out, the child, (progress 2,) terminal back, progress 3.
class ShellCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    old_dir_ = fs::current_path();
    dir_ = fs::temp_directory_path() /
           ("vorn-dos-shell-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
    NewBackend(80, 25);
  }
  void TearDown() override {
    fs::current_path(old_dir_);
    fs::remove_all(dir_);
  }

  void NewBackend(int cols, int rows) {
    owned_ = std::make_unique<kit::HeadlessBackend>(cols, rows);
    backend_ = owned_.get();
  }

  CommandRunner Stub() {
    return [this](const std::string& command, bool use_processor, const dos::RunProgress& progress,
                  const dos::TerminalHandover& terminal) -> uint16_t {
      RunnerCall call;
      call.command = command;
      call.use_processor = use_processor;
      call.engine_running = engine::EngineInitialised();
      call.before = Picture(display_->screen());
      progress(0);
      const Screen& s = display_->screen();
      call.cleared = s.RowBytes(2) == std::string(80, ' ') && s.AttrAt(40, s.Rows()) == 0x07;
      terminal.suspend();
      call.suspended = backend_->Suspended();
      if (child_) child_();
      const uint16_t result = child_result_;
      if (!command.empty() || result != 0) progress(2);
      terminal.resume();
      progress(3);
      calls_.push_back(call);
      return result;
    };
  }

  int Run(CommandRunner runner) {
    display_ = std::make_unique<kit::Display>(std::move(owned_));
    ProgramOptions options;
    options.command_runner = std::move(runner);
    return RunProgram(*display_, options);
  }
  int Run() { return Run(Stub()); }

  void Key(kit::KeyCode key) { backend_->PushKey(key); }
  void Chars(const std::string& text) { backend_->PushText(text); }
  template <typename F>
  void Then(F check) {
    backend_->PushAction([this, check](kit::HeadlessBackend&) { check(display_->screen()); });
  }
  // Checks, once the shell has returned, that the screen is the one the
  // runner was called on.
  void ExpectScreenAsBefore(size_t call) {
    Then([this, call](Screen& s) {
      ASSERT_GT(calls_.size(), call);
      EXPECT_EQ(Picture(s), calls_[call].before);
    });
  }

  fs::path old_dir_, dir_;
  std::unique_ptr<kit::HeadlessBackend> owned_;
  std::unique_ptr<kit::Display> display_;
  kit::HeadlessBackend* backend_ = nullptr;
  std::vector<RunnerCall> calls_;
  std::function<void()> child_;
  uint16_t child_result_ = 0;
};

TEST_F(ShellCommands, TwoShellsInARowFindTheCatalogClosedAndGiveTheScreenBack) {
  Chars("SD");
  ExpectScreenAsBefore(0);
  Key(kit::keys::kEsc);  // closes the System pull-down
  Chars("SD");
  ExpectScreenAsBefore(1);
  backend_->PushAction([](kit::HeadlessBackend& b) {
    EXPECT_EQ(b.SuspendCount(), 2);
    EXPECT_EQ(b.ResumeCount(), 2);
    EXPECT_EQ(b.NowMs(), 0);  // leaving with exit: no pause
  });
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);

  ASSERT_EQ(calls_.size(), 2u);
  for (const RunnerCall& call : calls_) {
    EXPECT_EQ(call.command, "");
    EXPECT_TRUE(call.use_processor);
    EXPECT_FALSE(call.engine_running);
    EXPECT_TRUE(call.cleared);
    EXPECT_TRUE(call.suspended);
  }
}

TEST_F(ShellCommands, ShellAfterScreenLinesSavesAndRestoresTheTallScreen) {
  NewBackend(80, 50);
  Chars("SL");  // the toggle closes the pull-downs
  Chars("SD");
  ExpectScreenAsBefore(0);
  Then([](Screen& s) {
    EXPECT_EQ(s.Rows(), 50);
    EXPECT_EQ(s.RowBytes(47, 5, 7), "\xB3  Name");
  });
  Chars("L");  // back to 25 rows, then another shell
  Chars("SD");
  ExpectScreenAsBefore(1);
  Then([](Screen& s) { EXPECT_EQ(s.Rows(), 25); });
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(calls_.size(), 2u);
  EXPECT_EQ(calls_[0].before.size(), 50u);
  EXPECT_EQ(calls_[1].before.size(), 25u);
}

TEST_F(ShellCommands, FailedStartPausesThenShowsDosErrorAndTheCatalogStillOpens) {
  child_result_ = 2;
  Chars("SD");
  Key(kit::keys::kF10);  // means nothing to the box; the check runs while it waits
  Then([this](Screen& s) {
    EXPECT_EQ(backend_->NowMs(), kCommandPauseMs);
    EXPECT_TRUE(Shows(s, " Error "));
    EXPECT_TRUE(Shows(s, "DOS Error"));
  });
  Key(kit::keys::kEnter);  // OK
  ExpectScreenAsBefore(0);
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(fs::exists("CATALOG.DAV"));
}

TEST_F(ShellCommands, ColoursWrittenMeanwhileReachScreensMadeAfterwards) {
  config::Configuration settings;
  ASSERT_TRUE(config::Write(settings, "VORN.INI").Ok());
  // The child changes the status screen's text colour, as VORNTINT would,
  // and types a Q that it never reads.
  child_ = [this] {
    config::Configuration changed;
    changed.Colours(config::ColourRecord::kStatusScreen).bytes[kit::role::kText] = 0x2E;
    EXPECT_TRUE(config::Write(changed, "VORN.INI").Ok());
    backend_->PushTypeAhead(kit::CharKey('Q'));
  };
  Chars("SD");
  Key(kit::keys::kEsc);
  Chars("CA");  // the About box is drawn in the status screen's colours
  Then([](Screen& s) { EXPECT_EQ(s.AttrAt(30, 6), 0x2E); });
  Key(kit::keys::kEsc);
  bool went_on = false;  // the Q typed in the child did not end the program
  backend_->PushAction([&went_on](kit::HeadlessBackend&) { went_on = true; });
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(went_on);
}

TEST_F(ShellCommands, ProgramRunnerStartsTheCommandProcessorFromComspec) {
  struct Case {
    const char* comspec;
    bool error_box;
  } cases[] = {{"/bin/true", false}, {"/nonexistent/command.com", true}};
  const char* old = getenv("COMSPEC");
  const std::string saved = old ? old : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comspec);
    NewBackend(80, 25);
    setenv("COMSPEC", c.comspec, 1);
    bool shown = false;
    Chars("SD");
    Key(kit::keys::kF10);
    Then([&shown](Screen& s) { shown = Shows(s, "DOS Error"); });
    if (c.error_box) Key(kit::keys::kEnter);
    int suspended = 0, resumed = 0;
    backend_->PushAction([&](kit::HeadlessBackend& b) {
      suspended = b.SuspendCount();
      resumed = b.ResumeCount();
    });
    Key(kit::keys::kAltX);
    EXPECT_EQ(Run(CommandRunner()), 0);
    EXPECT_EQ(shown, c.error_box);
    EXPECT_EQ(suspended, 1);
    EXPECT_EQ(resumed, 1);
  }
  if (old) setenv("COMSPEC", saved.c_str(), 1);
  else unsetenv("COMSPEC");
}

TEST_F(ShellCommands, FileDirectoryLeavesTheExitScreenFilledWithMediumShade) {
  // The program's drives are made once per process: C:'s current directory
  // may be an earlier test's folder, gone by now.
  ASSERT_EQ(dos::ProgramDrives().ChangeDirectory("C:\\"), 0);
  Chars("CF");
  Then([](Screen& s) { EXPECT_TRUE(Shows(s, " File Open ")); });
  Key(kit::keys::kEsc);
  Then([](Screen& s) { EXPECT_FALSE(Shows(s, " File Open ")); });
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(display_->screen().At(40, 12).ch, 177);
}

}  // namespace
}  // namespace vorn::shell
