// Copies of the program sharing one directory: a configuration saved by one copy survives
// another's save of something else, and copies reporting at the same moment each report whole.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "files/data_dir_lock.h"
#include "files/file_system.h"
#include "other_copy.h"
#include "run/constants.h"
#include "scripted_frontend.h"
#include "setup_fixtures.h"
#include "shell/shell.h"
#include "update_fixtures.h"

namespace fwgt::testing {
namespace {

// The keys of one copy; when it waits for its `at`-th key (from 0), another copy's whole run
// is made first, handed the screen the first copy waits on. Keeps the screens shown before
// the reads of each data file loaded once the other copy has run (all, without one).
class InterleavedFrontend : public ScriptedFrontend {
 public:
  InterleavedFrontend(std::string_view keys, std::size_t at,
                      std::function<void(const console::Screen&)> other)
      : ScriptedFrontend(console::ParseKeys(keys)), at_(at), other_(std::move(other)) {}

  console::Key ReadKey(const console::Screen& screen) override {
    if (other_ && waits().size() == at_) std::exchange(other_, nullptr)(screen);
    return ScriptedFrontend::ReadKey(screen);
  }
  void Show(const console::Screen& screen) override {
    if (!other_) shown_at_loads_.push_back(screen);
    ScriptedFrontend::Show(screen);
  }
  const std::vector<console::Screen>& shown_at_loads() const { return shown_at_loads_; }

 private:
  std::size_t at_;
  std::function<void(const console::Screen&)> other_;
  std::vector<console::Screen> shown_at_loads_;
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
    InterleavedFrontend frontend(c.keys_a, 1, [&](const console::Screen&) {
      b = RunProgramIn(dir.path(), c.keys_b);
    });
    console::Console con(frontend);
    files::RealFileSystem host;
    dos::Dos dos(host, dir.path(), {});
    const shell::Outcome a = shell::Run(con, dos, false);
    EXPECT_FALSE(a.input_ran_out);
    EXPECT_EQ(0, a.status);
    EXPECT_EQ(0, b.status);
    EXPECT_EQ(0u, frontend.keys_left());
    EXPECT_EQ(c.after.Bytes(), dir.Read("setup.fwx"));
  }
}

// An update that waits for its user at a question holds no lock: a /U started meanwhile runs
// to its end at once. The first copy then finds a data file changed since it loaded it and
// runs that pass again on the file as it is now, asking nothing it was answered already, so
// every name of both copies is kept. Each case: the first copy's keys, the key wait at
// which the /U runs with its own keys (its questions answered), and the download the log
// receives after the /U, which only the first copy's run again can take.
TEST(SharedDirectoryTest, AnUpdateWaitingAtAQuestionLetsAnUnattendedOneThrough) {
  struct Case {
    const char* title;
    SetupFile setup;
    const char* keys_a;
    std::size_t at;
    const char* waiting_on;  // a row of the screen the first copy waits on
    const char* keys_b;
    std::vector<std::string> log;  // before the first copy starts; B3.ZIP comes before the /U
    std::vector<std::string> alpha;
    std::vector<std::string> exten;
    long last_time;
  };
  auto with_backups = [] {
    SetupFile s;
    s.backup = "YES";
    s.prompting = "yes";
    return s;
  };
  const std::vector<std::string> both = {"A4.ZIP", "B2.ZIP", "B3.ZIP", "GOOD1.ZIP", "OLD.ZIP"};
  const Case cases[] = {
      {"the repair dialog; the /U names the download itself", SetupFile(), "1a2.zip<ret>x7", 1,
       "Please rename it, or hit <Enter> to remove it:", "b2.zip<ret>b2.zip<ret>",
       {Got("09:00:00", "03-14-95", "GOOD1.ZIP"), Got("09:00:01", "03-14-95", "LONGFILENAME.ZIP"),
        Got("09:00:02", "03-14-95", "B3.ZIP")},
       both, both, 90003},
      {"the repair dialog; the /U drops the name, and the first copy's answer is kept for its "
       "alphabetical pass run again",
       SetupFile(), "1a2.zip<ret>a2.zip<ret>x7", 1,
       "Please rename it, or hit <Enter> to remove it:", "<ret><ret>",
       {Got("09:00:00", "03-14-95", "GOOD1.ZIP"), Got("09:00:01", "03-14-95", "LONGFILENAME.ZIP")},
       {"A2.ZIP", "A4.ZIP", "GOOD1.ZIP", "OLD.ZIP"}, {"A2.ZIP", "A4.ZIP", "GOOD1.ZIP", "OLD.ZIP"},
       90003},
      {"the back-up question of the alphabetical pass", with_backups(), "1<ret><ret>x7", 1,
       "Enter back-up filename for ALPHA.FWX:", "<ret><ret>",
       {Got("09:00:00", "03-14-95", "GOOD1.ZIP"), Got("09:00:02", "03-14-95", "B3.ZIP")},
       {"A4.ZIP", "B3.ZIP", "GOOD1.ZIP", "OLD.ZIP"}, {"A4.ZIP", "B3.ZIP", "GOOD1.ZIP", "OLD.ZIP"},
       90003},
      {"the back-up question of the extension pass, after ALPHA.FWX's", with_backups(),
       "1<ret><ret>x7", 2, "Enter back-up filename for EXTEN.FWX:", "<ret><ret>",
       {Got("09:00:00", "03-14-95", "GOOD1.ZIP"), Got("09:00:02", "03-14-95", "B3.ZIP")},
       {"A4.ZIP", "B3.ZIP", "GOOD1.ZIP", "OLD.ZIP"}, {"A4.ZIP", "B3.ZIP", "GOOD1.ZIP", "OLD.ZIP"},
       90003},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    std::string log;
    for (const std::string& line : c.log) {
      if (line.find("B3.ZIP") == std::string::npos) log += line + "\r\n";
    }
    const std::string old = DataFileBytes(950314, 80000, {"OLD.ZIP"});
    dir.Write("setup.fwx", c.setup.Bytes());
    dir.Write("ALPHA.FWX", old);
    dir.Write("EXTEN.FWX", old);
    dir.Write("TM.USE", log);
    RunResult b;
    std::string alpha_of_b;
    std::string exten_of_b;
    files::RealFileSystem host;
    InterleavedFrontend frontend(c.keys_a, c.at, [&](const console::Screen& waiting) {
      EXPECT_NE(std::string::npos, Rows(waiting, 1, 25).find(c.waiting_on)) << Rows(waiting, 1, 25);
      // The lock is free while the first copy waits; the /U would give up at once otherwise.
      EXPECT_TRUE(LockAsAnotherCopy(dir.path()));
      for (const std::string& line : c.log) {
        if (line.find("B3.ZIP") != std::string::npos) dir.Write("TM.USE", log += line + "\r\n");
      }
      b = RunProgramIn(dir.path(), c.keys_b, "/U", [](RunHost& h) { h.disk.SkipLockWaits(); });
      alpha_of_b = dir.Read("ALPHA.FWX");
      exten_of_b = dir.Read("EXTEN.FWX");
      dir.Write("TM.USE", log += Got("09:00:03", "03-14-95", "A4.ZIP") + "\r\n");
    });
    console::Console con(frontend);
    dos::Dos dos(host, dir.path(), {});
    const shell::Outcome a = shell::Run(con, dos, false);
    EXPECT_EQ(0, b.status) << b.report;
    EXPECT_FALSE(b.input_ran_out);
    EXPECT_EQ(0u, b.keys_left);
    EXPECT_FALSE(a.input_ran_out);
    EXPECT_EQ(0, a.status);
    EXPECT_EQ(0u, frontend.keys_left());
    EXPECT_EQ(DataFileBytes(950314, c.last_time, c.alpha), dir.Read("ALPHA.FWX"));
    // The extension order of names that all end in .ZIP is the alphabetical one.
    EXPECT_EQ(DataFileBytes(950314, c.last_time, c.exten), dir.Read("EXTEN.FWX"));
    if (c.setup.backup == "YES") {
      // Each back-up holds the file as the first copy found it just before writing it.
      EXPECT_EQ(alpha_of_b, dir.Read("ALPHA.BAK"));
      EXPECT_EQ(exten_of_b, dir.Read("EXTEN.BAK"));
    }
  }
}

// Another copy rewrites ALPHA.FWX while the update asks the extension pass's repair question.
// Its commit finds the file changed, and the plan runs again on the file as it is now, its
// questions answered as before: every screen it shows, at each load and at each key wait to
// the end, is the one a first run on those files shows (the extension pass's "Sorting" line,
// its copy's line and its empty line, and the completion of a run sorting by extension).
TEST(SharedDirectoryTest, APlanRunAgainShowsTheScreensOfAFirstRun) {
  SetupFile setup;
  setup.backup = "YES";
  setup.prompting = "no";
  const std::string old = DataFileBytes(950314, 80000, {"OLD.ZIP"});
  const std::string other = DataFileBytes(950314, 80000, {"OLD.ZIP", "OTHER.ZIP"});
  const std::string log = Log(
      {Got("09:00:00", "03-14-95", "GOOD1.ZIP"), Got("09:00:01", "03-14-95", "LONGFILENAME.ZIP")});
  const std::string keys = "1a2.zip<ret>a2.zip<ret>x7";
  auto prepare = [&](const TempDir& dir, const std::string& alpha) {
    dir.Write("setup.fwx", setup.Bytes());
    dir.Write("ALPHA.FWX", alpha);
    dir.Write("EXTEN.FWX", old);
    dir.Write("TM.USE", log);
  };
  // The first run on the files as the other copy leaves them.
  TempDir first_dir;
  prepare(first_dir, other);
  files::RealFileSystem host;
  InterleavedFrontend first(keys, 0, {});
  {
    console::Console con(first);
    dos::Dos dos(host, first_dir.path(), {});
    EXPECT_EQ(0, shell::Run(con, dos, false).status);
  }
  TempDir dir;
  prepare(dir, old);
  // The extension pass's question waits for its first key after the menu's and the
  // alphabetical pass's seven.
  InterleavedFrontend again(keys, 8, [&](const console::Screen& waiting) {
    EXPECT_EQ("Analyzing EXTEN.FWX and TM.USE ...", Rows(waiting, 3, 3));
    dir.Write(".other", other);  // another copy's write takes the name by a rename
    std::filesystem::rename(dir / ".other", dir / "ALPHA.FWX");
  });
  {
    console::Console con(again);
    dos::Dos dos(host, dir.path(), {});
    const shell::Outcome a = shell::Run(con, dos, false);
    EXPECT_EQ(0, a.status);
    EXPECT_FALSE(a.input_ran_out);
  }
  EXPECT_EQ(0u, again.keys_left());
  ASSERT_EQ(first.shown_at_loads().size(), again.shown_at_loads().size());
  for (std::size_t i = 0; i < first.shown_at_loads().size(); ++i) {
    EXPECT_EQ(first.shown_at_loads()[i].ToText(), again.shown_at_loads()[i].ToText()) << i;
  }
  const std::size_t tail = 2;  // the completion's key and the menu's
  for (std::size_t i = 1; i <= tail; ++i) {
    EXPECT_EQ(first.waits()[first.waits().size() - i].ToText(),
              again.waits()[again.waits().size() - i].ToText())
        << i;
  }
  const console::Screen& completion = again.waits()[again.waits().size() - 2];
  EXPECT_EQ(
      "Sorting 1 records on disk plus 2 new entries by extension...\n\n"
      "        1 file(s) copied\n\n\n\nData update completed.  Hit any key:",
      Rows(completion, 4, 10))
      << completion.ToText();
  for (const char* name : {"ALPHA.FWX", "EXTEN.FWX", "ALPHA.BAK", "EXTEN.BAK"}) {
    EXPECT_EQ(first_dir.Read(name), dir.Read(name)) << name;
  }
}

// A cron /U started while a manual entry asks its back-up question finds the data files free:
// it takes the lock and runs through. The entry's commit then finds ALPHA.FWX changed, plans
// again on the files the /U wrote, and every name of both reaches both lists.
TEST(SharedDirectoryTest, AManualEntryAtItsBackupQuestionLetsAnUnattendedUpdateThrough) {
  SetupFile setup;
  setup.backup = "YES";
  setup.prompting = "yes";
  TempDir dir;
  dir.Write("setup.fwx", setup.Bytes());
  dir.Write("ALPHA.FWX", DataFileBytes(950314, 80000, {"OLD.ZIP"}));
  dir.Write("EXTEN.FWX", DataFileBytes(950314, 80000, {"OLD.ZIP"}));
  dir.Write("TM.USE", Log({Got("09:00:00", "03-14-95", "GOOD1.ZIP")}));
  RunResult b;
  // The menu's key, the name and its Enter, the Enter that ends the typing, the review's Y:
  // the tenth key is the first of ALPHA.FWX's back-up name.
  InterleavedFrontend frontend("4b.zip<ret><ret>y<ret><ret>x7", 9, [&](const console::Screen& w) {
    EXPECT_NE(std::string::npos, Rows(w, 1, 25).find("Enter back-up filename for ALPHA.FWX:"))
        << Rows(w, 1, 25);
    b = RunProgramIn(dir.path(), "<ret><ret>", "/U", [](RunHost& h) { h.disk.SkipLockWaits(); });
  });
  console::Console con(frontend);
  files::RealFileSystem host;
  dos::Dos dos(host, dir.path(), {});
  const shell::Outcome a = shell::Run(con, dos, false);
  EXPECT_EQ(0, b.status) << b.report;
  EXPECT_EQ(0u, b.keys_left);
  EXPECT_EQ(0, a.status);
  EXPECT_EQ(0u, frontend.keys_left());
  const std::string both = DataFileBytes(950314, 90000, {"B.ZIP", "GOOD1.ZIP", "OLD.ZIP"});
  EXPECT_EQ(both, dir.Read("ALPHA.FWX"));
  EXPECT_EQ(both, dir.Read("EXTEN.FWX"));
  EXPECT_FALSE(dir.Exists("temp.fwx"));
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

// Two machines share the record, each updating from a usage log of its own (here two logs of
// one machine, which their marks tell apart by their paths as they would by the machines'
// names): each log's downloads are taken after the last one taken from that log, even where
// the other has since taken a later one, and the lists keep the newest last entry taken.
// Lists put back as they were before the marks (a back-up) are taken after their own last
// entry again.
TEST(SharedDirectoryTest, EachMachinesLogIsTakenAfterItsOwnMark) {
  TempDir dir;
  TempDir desk_log;
  TempDir laptop_log;
  testing::Setup setup = Sorting(true);
  setup.log_path = "C:\\";
  dir.Write("setup.fwx", setup.Bytes());
  const std::string before = DataFileBytes(950314, 80000, {"OLD.ZIP"});
  dir.Write("ALPHA.FWX", before);
  dir.Write("EXTEN.FWX", before);
  struct Machine {
    const char* name;
    const TempDir& log;
    std::string lines = {};
  };
  Machine desk{"desk", desk_log};
  Machine laptop{"laptop", laptop_log};
  const struct {
    Machine& machine;
    const char* time;  // of its download, on 14 March 1995
    const char* name;
    long retrieved;
    std::vector<std::string> recorded;
    long last;
    bool put_back = false;  // the lists as they were at the start, before the run
  } runs[] = {
      {laptop, "10:00:00", "B1.ZIP", 1, {"B1.ZIP", "OLD.ZIP"}, 100000},
      {desk, "09:00:00", "A1.ZIP", 1, {"A1.ZIP", "B1.ZIP", "OLD.ZIP"}, 100000},
      {desk, "09:30:00", "A2.ZIP", 1, {"A1.ZIP", "A2.ZIP", "B1.ZIP", "OLD.ZIP"}, 100000},
      // Older than what was taken from its own log already: as without marks.
      {laptop, "09:45:00", "B2.ZIP", 0, {"A1.ZIP", "A2.ZIP", "B1.ZIP", "OLD.ZIP"}, 100000},
      {desk, "10:30:00", "A3.ZIP", 1, {"A1.ZIP", "A2.ZIP", "A3.ZIP", "B1.ZIP", "OLD.ZIP"}, 103000},
      {desk,
       "09:50:00",
       "A4.ZIP",
       4,
       {"A1.ZIP", "A2.ZIP", "A3.ZIP", "A4.ZIP", "OLD.ZIP"},
       95000,
       true},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(std::string(run.machine.name) + " takes " + run.name);
    if (run.put_back) {
      dir.Write("ALPHA.FWX", before);
      dir.Write("EXTEN.FWX", before);
    }
    run.machine.log.Write("TM.USE",
                          run.machine.lines += Got(run.time, "03-14-95", run.name) + "\r\n");
    dos::DriveMap drives;
    drives.Map('C', run.machine.log.path());
    const RunResult r = RunProgramIn(dir.path(), "", "/U", {}, drives);
    EXPECT_EQ(0, r.status) << r.report;
    EXPECT_EQ(ClosingResult(run.retrieved), Rows(r.final_screen, 7, 7));
    EXPECT_EQ(DataFileBytes(950314, run.last, run.recorded), dir.Read("ALPHA.FWX"));
    EXPECT_EQ(DataFileBytes(950314, run.last, run.recorded), dir.Read("EXTEN.FWX"));
  }
}

}  // namespace
}  // namespace fwgt::testing
