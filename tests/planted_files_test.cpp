// What another user of a shared directory may have planted there: a lock file that is no
// plain file, links in the place of the data files and setup.fwx, a report's link to a file
// outside, a report only its maker may write. None of them is followed, used or written
// through, and what stands in the way is named.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "backup_checks.h"
#include "files/data_dir_lock.h"
#include "other_copy.h"
#include "other_user.h"
#include "run/constants.h"
#include "update_fixtures.h"

namespace fwgt::testing {
namespace {

namespace fs = std::filesystem;

enum TakeResult { kTaken = 0, kBusy = 1, kFailed = 2 };

int TryTake(const fs::path& dir) {
  try {
    return LockAsAnotherCopy(dir) ? kTaken : kBusy;
  } catch (...) {
    return kFailed;
  }
}

// A directory shared with every user, and beside it a place only root may look into.
struct SharedPlace {
  SharedPlace() {
    ShareWithEveryone(dir.path());
    outside.Write("secret", "root's own");
    ::chmod((outside / "secret").c_str(), 0600);
    ::chmod(outside.path().c_str(), 0700);
  }
  TempDir dir;
  TempDir outside;
};

// The lock file is opened without following a link and without waiting on a pipe, and used
// only when it is a plain file: otherwise the directory's own lock keeps every copy out,
// root's and another user's alike, and nothing outside is made, opened or locked.
TEST(PlantedFilesTest, ALockFileThatIsNoPlainFileIsPassedBy) {
  if (!CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
  struct Case {
    const char* title;
    std::function<int(const SharedPlace&)> plant;  // run as another user
  } cases[] = {
      {"a link to a file that is not there",
       [](const SharedPlace& s) {
         return ::symlink((s.outside / "made").c_str(), (s.dir / ".fwgt.lock").c_str());
       }},
      {"a link to root's own file",
       [](const SharedPlace& s) {
         return ::symlink((s.outside / "secret").c_str(), (s.dir / ".fwgt.lock").c_str());
       }},
      {"a link to the directory itself",
       [](const SharedPlace& s) { return ::symlink(".", (s.dir / ".fwgt.lock").c_str()); }},
      {"a pipe only its maker may write",
       [](const SharedPlace& s) { return ::mkfifo((s.dir / ".fwgt.lock").c_str(), 0644); }},
      {"a directory",
       [](const SharedPlace& s) { return ::mkdir((s.dir / ".fwgt.lock").c_str(), 0755); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    SharedPlace s;
    ASSERT_EQ(0, AsUser(kOtherUser, [&] { return c.plant(s); }));
    {
      const std::optional<files::DataDirLock> held = LockAsAnotherCopy(s.dir.path());
      ASSERT_TRUE(held);
      EXPECT_NE(std::string::npos, held->note().find(".fwgt.lock")) << held->note();
      EXPECT_EQ(kBusy, AsUser(kThirdUser, [&] { return TryTake(s.dir.path()); }));
      const int secret = ::open((s.outside / "secret").c_str(), O_RDONLY);
      EXPECT_EQ(0, ::flock(secret, LOCK_EX | LOCK_NB)) << "root's own file was locked";
      ::close(secret);
    }
    EXPECT_EQ(kTaken, AsUser(kThirdUser, [&] { return TryTake(s.dir.path()); }));
    EXPECT_FALSE(fs::exists(s.outside / "made"));
    EXPECT_EQ("root's own", s.outside.Read("secret"));
    EXPECT_EQ(0600u, StatOf(s.outside / "secret").value().st_mode & 07777);
  }
}

// The update runs on the directory's lock alone, and standard error says why.
TEST(PlantedFilesTest, AnUpdatePastAPlantedLockFileSaysSo) {
  if (!CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
  SharedPlace s;
  s.dir.Write("setup.fwx", Sorting(false).Bytes());
  s.dir.Write("ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP"}));
  s.dir.Write("TM.USE", Log({Got("09:00:00", "03-14-95", "B.ZIP")}));
  ASSERT_EQ(0, AsUser(kOtherUser, [&] {
              return ::symlink((s.outside / "made").c_str(), (s.dir / ".fwgt.lock").c_str());
            }));
  const RunResult r = RunProgramIn(s.dir.path(), "", "/U");
  EXPECT_EQ(0, r.status) << r.report;
  EXPECT_EQ(DataFileBytes(950314, 90000, {"A.ZIP", "B.ZIP"}), s.dir.Read("ALPHA.FWX"));
  EXPECT_EQ("fwgt: " + (s.dir / ".fwgt.lock").string() +
                " is a symbolic link, not a plain file: it was left as it is, and the data "
                "directory itself was locked alone\n",
            r.report);
  EXPECT_FALSE(fs::exists(s.outside / "made"));
}

// On a network file system the directory's lock alone would not keep another machine's copy
// out: past a planted lock file the run refuses, says why and what to do, and changes nothing.
TEST(PlantedFilesTest, APlantedLockFileOnANetworkFileSystemRefusesTheRun) {
  TempDir dir;
  dir.Write("setup.fwx", Sorting(false).Bytes());
  const std::string alpha = DataFileBytes(950101, 0, {"A.ZIP"});
  dir.Write("ALPHA.FWX", alpha);
  dir.Write("TM.USE", Log({Got("09:00:00", "03-14-95", "B.ZIP")}));
  fs::create_directory(dir / ".fwgt.lock");
  const std::string lock = (dir / ".fwgt.lock").string();
  const std::string why =
      lock +
      " is a directory, not a plain file; on a FUSE file system only a lock on that file keeps "
      "out the copies of other machines sharing the directory. To go on, remove it: the "
      "program makes it anew as a plain file, which holds nothing.";
  const auto on_fuse = [](RunHost& host) { host.disk.SeemOnFileSystemOfType(0x65735546); };
  for (const char* tail : {"/U", ""}) {
    SCOPED_TRACE(*tail != '\0' ? "unattended" : "at the menu");
    const RunResult r = RunProgramIn(dir.path(), *tail != '\0' ? "" : "1x7", tail, on_fuse);
    const console::Screen& alert = *tail != '\0' ? r.final_screen : r.waits.at(1);
    EXPECT_EQ(
        "The data files are on a network file system, where only a lock that reaches\n"
        "its server keeps out copies on other machines, and none can be had here.\n"
        "Nothing has been changed.\n",
        Rows(alert, 6, 9));
    // The cause from row 10, wrapped at its words, then an empty row and the prompt.
    std::string cause;
    int row = 10;
    for (; row <= 25 && !Rows(alert, row, row).empty(); ++row) {
      if (!cause.empty()) cause += ' ';
      cause += Rows(alert, row, row);
    }
    EXPECT_EQ(why, cause);
    if (*tail != '\0') {
      EXPECT_EQ(5, r.status);
      EXPECT_EQ(
          "fwgt: the data files were not locked against the other machines sharing them; "
          "nothing was changed: " +
              why + "\n",
          r.report);
    } else {
      EXPECT_EQ(0, r.status) << r.report;
      EXPECT_EQ("Hit any key to continue:", Rows(alert, row + 1, row + 1));
    }
    EXPECT_EQ(alpha, dir.Read("ALPHA.FWX"));
  }
}

// The alert for a link another user made in the way of a data file or setup.fwx.
std::string LinkAlert(const fs::path& link, const std::string& owner) {
  return link.filename().string() +
         " is a link that another user made, and it has not been followed:\n" + link.string() +
         " belongs to " + owner +
         ".\n\n"
         "Nothing has been changed.  A link is followed only when it is your own or\n"
         "root's: remove this one (or ask its owner to), then try again.";
}

// A data file, setup.fwx or the usage log may be a link of the user's own (or root's) to a
// file elsewhere; one that another user made, last or naming a directory on the way, is
// neither read nor written through: an alert names it, and nothing is written anywhere.
TEST(PlantedFilesTest, ALinkAnotherUserMadeIsNotFollowed) {
  if (!CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
  const std::string alpha = DataFileBytes(950101, 0, {"A.ZIP"});
  const std::string eight_lines =
      Crlf({"notes", "of", "mine", "kept", "in", "eight", "short", "lines"});
  struct Case {
    const char* title;
    const char* planted;  // the link another user makes, to a file elsewhere
    std::string target;   // that file's bytes
    const char* through;  // when not empty, a link of root's own by this name leads to it
    const char* keys;
    const char* tail;
    bool directory = false;  // the planted link names the directory the file is in
  } cases[] = {
      {"setup.fwx to a text file of eight lines, before a configuration save", "setup.fwx",
       eight_lines, "", "3k7", ""},
      {"setup.fwx under /U", "setup.fwx", eight_lines, "", "", "/U"},
      {"ALPHA.FWX to another data file", "ALPHA.FWX", alpha, "", "", "/U"},
      {"EXTEN.FWX to another data file, before ALPHA.FWX is written", "EXTEN.FWX", alpha, "", "",
       "/U"},
      {"a link of root's own to another user's link", "shared/alpha", alpha, "ALPHA.FWX", "", "/U"},
      {"a link of root's own through another user's directory link", "shared/dir", alpha,
       "ALPHA.FWX", "", "/U", true},
      {"setup.fwx through another user's directory link", "shared/dir", eight_lines, "setup.fwx",
       "", "/U", true},
      {"EXTEN.FWX through another user's directory link", "shared/dir", alpha, "EXTEN.FWX", "",
       "/U", true},
      {"the usage log through another user's directory link, a file they could not read",
       "shared/dir", Log({Got("09:00:00", "03-14-95", "SECRET.ZIP")}), "TM.USE", "", "/U", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    SharedPlace s;
    TempDir elsewhere;
    elsewhere.Write("file", c.target);
    s.dir.Write("shared/.keep", "");
    ShareWithEveryone(s.dir / "shared");
    const auto planted = [&c](const std::string& name) {
      return name == c.planted || name == c.through;
    };
    for (const char* name : {"setup.fwx", "ALPHA.FWX", "EXTEN.FWX"}) {
      if (!planted(name)) {
        s.dir.Write(name, name == std::string("setup.fwx") ? BackingUp(true) : alpha);
      }
    }
    if (!planted("TM.USE")) s.dir.Write("TM.USE", Log({Got("09:00:00", "03-14-95", "B.ZIP")}));
    const fs::path link = s.dir / c.planted;
    const fs::path to = c.directory ? elsewhere.path() : elsewhere / "file";
    ASSERT_EQ(0, AsUser(kOtherUser, [&] { return ::symlink(to.c_str(), link.c_str()); }));
    if (c.through[0] != '\0')
      fs::create_symlink(c.directory ? link / "file" : link, s.dir / c.through);
    const std::string tail = c.tail;
    const RunResult r = RunProgramIn(s.dir.path(), c.keys, tail);

    const console::Screen& told = tail.empty() ? r.waits.at(1) : r.final_screen;
    EXPECT_EQ(LinkAlert(link, "user 54321"), Rows(told, 6, 10)) << told.ToText();
    if (!tail.empty()) {
      EXPECT_EQ(1, r.status);
      EXPECT_NE(std::string::npos, r.report.find(link.string() + " is a symbolic link"))
          << r.report;
    }
    EXPECT_EQ(c.target, elsewhere.Read("file"));
    EXPECT_TRUE(fs::is_symlink(link));
    for (const char* name : {"ALPHA.FWX", "EXTEN.FWX"}) {
      if (!planted(name)) {
        EXPECT_EQ(alpha, s.dir.Read(name)) << name;
      }
    }
    EXPECT_FALSE(s.dir.Exists("ALPHA.BAK"));
    EXPECT_FALSE(s.dir.Exists("EXTEN.BAK"));
  }
}

// A report's back-up is the previous report itself: a link another user put in the report's
// place brings nothing in, not even a file only root may read.
TEST(PlantedFilesTest, AReportsBackupBringsNoOutsideFileIn) {
  if (!CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
  SharedPlace s;
  s.dir.Write("setup.fwx", BackingUp(false));
  s.dir.Write("ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP"}));
  ASSERT_EQ(0, AsUser(kOtherUser, [&] {
              return ::symlink((s.outside / "secret").c_str(), (s.dir / "alphaprn.fwx").c_str());
            }));
  const RunResult r = RunProgramIn(s.dir.path(), "6<ret>2<ret>x");
  EXPECT_EQ(0, r.status) << r.report;
  EXPECT_FALSE(fs::exists(fs::symlink_status(s.dir / "alphaprn.bak")));
  EXPECT_EQ(1u, StatOf(s.outside / "secret").value().st_nlink);
  EXPECT_EQ("root's own", s.outside.Read("secret"));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(s.dir / "alphaprn.fwx")));
}

// A report another user made under a strict umask cannot be replaced; the error says whose
// it is, and the report stays as its maker left it.
TEST(PlantedFilesTest, AReportOnlyItsMakerMayWriteIsSaidToBeTheirs) {
  if (!CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
  TempDir dir;
  ShareWithEveryone(dir.path());
  dir.Write("setup.fwx", Sorting(false).Bytes());
  dir.Write("ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP"}));
  ASSERT_EQ(0, AsUser(kOtherUser, [&] {
              ::umask(077);
              const int fd = ::open((dir / "alphaprn.fwx").c_str(), O_WRONLY | O_CREAT, 0666);
              return fd >= 0 && ::write(fd, "theirs", 6) == 6 ? 0 : 1;
            }));
  const std::string report = TextAsUser(kThirdUser, [&] {
    const RunResult r = RunProgramIn(dir.path(), "6<ret>2<ret>kx");
    return r.report;
  });
  EXPECT_EQ("fwgt: earlier in this run: run-time error 75: " + (dir / "alphaprn.fwx").string() +
                ": the file is read-only to you: it belongs to user 54321\n",
            report);
  EXPECT_EQ("theirs", dir.Read("alphaprn.fwx"));
}

}  // namespace
}  // namespace fwgt::testing
