// Copies of the program sharing one directory: a configuration saved by one copy survives
// another's save of something else, and copies reporting at the same moment each report whole.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/scripted_frontend.h"
#include "setup_fixtures.h"
#include "shell/shell.h"

namespace fwgt::testing {
namespace {

// The keys of one copy; when it waits for its `at`-th key (from 0), another copy's whole run
// is made first.
class InterleavedFrontend : public console::ScriptedFrontend {
 public:
  InterleavedFrontend(std::string_view keys, std::size_t at, std::function<void()> other)
      : ScriptedFrontend(console::ParseKeys(keys)), at_(at), other_(std::move(other)) {}

  console::Key ReadKey(const console::Screen& screen) override {
    if (other_ && waits().size() == at_) std::exchange(other_, nullptr)();
    return ScriptedFrontend::ReadKey(screen);
  }

 private:
  std::size_t at_;
  std::function<void()> other_;
};

// Copy A opens a screen that saves setup.fwx, copy B opens the configuration screen, changes
// something else and saves, then A makes its change and saves: both changes are in the file.
TEST(SharedDirectoryTest, TwoSavesOfDifferentSettingsAreBothKept) {
  struct Case {
    const char* title;
    SetupFile before;
    const char* keys_a;  // B runs at A's second key wait, the screen A opened
    const char* keys_b;
    SetupFile after;
  } cases[] = {
      {"A the capacity, B the display format", Standard(), "32500<ret>7x", "357x",
       With([](SetupFile& s) {
         s.capacity = 500;
         s.display_format = 1;
       })},
      {"A the search's leading characters, B the display format", Standard(), "5n<ret>5<ret><ret>x",
       "357x", With([](SetupFile& s) {
         s.leading = 5;
         s.display_format = 1;
       })},
      {"A sorting, B a restriction", Standard(), "337x", "36-QWK<ret><ret>7x",
       With([](SetupFile& s) {
         s.sort = "DISABLED";
         s.restrictions = {"-QWK"};
       })},
      {"the path A's screen put in for an empty one gives way to B's",
       With([](SetupFile& s) { s.log_path.clear(); }), "357x", "31<ret>D:\\LOGS<ret><ret>7x",
       With([](SetupFile& s) {
         s.log_path = "D:\\LOGS";
         s.display_format = 1;
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    dir.Write("setup.fwx", c.before.Bytes());
    dir.Write("ALPHA.FWX", DataFileBytes(0, 0, {"A.ZIP"}));
    RunResult b;
    InterleavedFrontend frontend(c.keys_a, 1, [&] { b = RunProgramIn(dir.path(), c.keys_b); });
    console::Console con(frontend);
    dos::Dos dos(dir.path(), {});
    const shell::Outcome a = shell::Run(con, dos, false);
    EXPECT_FALSE(a.input_ran_out);
    EXPECT_EQ(0, a.status);
    EXPECT_EQ(0, b.status);
    EXPECT_EQ(0u, frontend.keys_left());
    EXPECT_EQ(c.after.Bytes(), dir.Read("setup.fwx"));
  }
}

// Eight copies report a missing usage log at once, several times over: each shows the whole
// report and ends with the same status, and nothing is left in the directory.
TEST(SharedDirectoryTest, EightCopiesReportingAtOnceEachReportWhole) {
  TempDir dir;
  TempDir outputs;
  dir.Write("setup.fwx", Standard().Bytes());
  dir.Write("ALPHA.FWX", DataFileBytes(0, 0, {}));
  dir.Write("EXTEN.FWX", DataFileBytes(0, 0, {}));
  const std::vector<std::string> files_before = dir.Names();
  constexpr int kCopies = 8;
  std::string first_screen;
  for (int round = 0; round < 5; ++round) {
    std::vector<pid_t> copies;
    for (int i = 0; i < kCopies; ++i) {
      const std::string out = (outputs / std::to_string(i)).string();
      const pid_t pid = ::fork();
      if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, STDIN_FILENO);
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
        ::execl(FWGT_BINARY, FWGT_BINARY, "/U", static_cast<char*>(nullptr));
        ::_exit(127);
      }
      copies.push_back(pid);
    }
    for (int i = 0; i < kCopies; ++i) {
      int status = 0;
      ASSERT_EQ(copies[i], ::waitpid(copies[i], &status, 0));
      const std::string output = outputs.Read(std::to_string(i));
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << output;
      EXPECT_NE(std::string::npos, output.find("Current usage log path  -->  C:\\TM")) << output;
      if (first_screen.empty()) first_screen = output;
      EXPECT_EQ(first_screen, output);
    }
  }
  std::vector<std::string> files_after = dir.Names();
  std::erase(files_after, ".fwgt.lock");
  EXPECT_EQ(files_before, files_after);
}

}  // namespace
}  // namespace fwgt::testing
