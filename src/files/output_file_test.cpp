/*
 * Runs OutputFile against real files in temporary directories and looks at what is left on disk:
 * the bytes, the mode, the owner and the names in the directory. The listing matters as much as
 * the text, since a temporary file left behind would show there. Failing writes come from a
 * FaultyFileSystem, the rest mostly use the real one. Two tests need root and are skipped without
 * it.
 */
#include "files/output_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "faulty_file_system.h"
#include "files/failure.h"
#include "files/file_system.h"
#include "temp_dir.h"

namespace fwgt::files {
namespace {

using testing::FaultyFileSystem;
using testing::TempDir;

namespace fs = std::filesystem;

// Sorted, because a directory is listed in no set order and the tests compare whole lists.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Follows a symbolic link. The mask drops the file type and keeps the permission, set-id and
// sticky bits.
mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(0, ::stat(p.c_str(), &st));
  return st.st_mode & 07777;
}

TEST(OutputFileTest, ReplacesTheOldFileKeepingItsPermissionBits) {
  TempDir tmp;
  // The old text is the longer one, so a file overwritten in place without being cut would show
  // its tail.
  tmp.Write("ALPHA.FWX", "old text that is longer than the new\r\n");
  ::chmod((tmp / "ALPHA.FWX").c_str(), 0640);
  FaultyFileSystem disk;
  OutputFile out(disk, tmp / "ALPHA.FWX");
  out.Write("301");
  out.WriteLine(",x");
  out.WriteLine();
  out.WriteLine("\"FILE.ZIP\"");
  out.Close();
  EXPECT_EQ("301,x\r\n\r\n\"FILE.ZIP\"\r\n", tmp.Read("ALPHA.FWX"));
  EXPECT_EQ(0640u, ModeOf(tmp / "ALPHA.FWX"));
  EXPECT_EQ(std::vector<std::string>{"ALPHA.FWX"}, Entries(tmp.path()));
  // WriteLine sends its text and CR LF as one write, so even the empty line counts once.
  EXPECT_EQ(5, disk.writes());  // four writes and the close
}

TEST(OutputFileTest, ANewFileGetsTheUmaskBits) {
  TempDir tmp;
  RealFileSystem host;
  // The umask can be read only by setting it, so it is put back at once. With a mask of 022 the
  // new file gets 0666 & ~022 = 0644, as there is no old file whose mode Sync would copy.
  mode_t mask = ::umask(022);
  ::umask(mask);
  OutputFile out(host, tmp / "new.fwx");
  out.WriteLine("x");
  out.Close();
  EXPECT_EQ(0666u & ~mask, ModeOf(tmp / "new.fwx"));
}

TEST(OutputFileTest, AsRootTheOwnerIsKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file away";
  TempDir tmp;
  RealFileSystem host;
  tmp.Write("setup.fwx", "old");
  ASSERT_EQ(0, ::chown((tmp / "setup.fwx").c_str(), 4321, 4322));
  // Nothing is written before Close: an empty text still replaces the old file and takes its owner
  // and group.
  OutputFile out(host, tmp / "setup.fwx");
  out.Close();
  struct stat st {};
  ASSERT_EQ(0, ::stat((tmp / "setup.fwx").c_str(), &st));
  EXPECT_EQ(4321u, st.st_uid);
  EXPECT_EQ(4322u, st.st_gid);
}

TEST(OutputFileTest, ASymbolicLinkStaysOneAndItsTargetIsReplaced) {
  TempDir tmp;
  RealFileSystem host;
  tmp.Write("real/alpha.dat", "old");
  fs::create_symlink("real/alpha.dat", tmp / "ALPHA.FWX");
  OutputFile out(host, tmp / "ALPHA.FWX", AtLink::kFollow);
  out.WriteLine("new");
  out.Close();
  EXPECT_TRUE(fs::is_symlink(tmp / "ALPHA.FWX"));
  EXPECT_EQ("new\r\n", tmp.Read("real/alpha.dat"));
  // The temporary file is made beside the followed target, so it is real/ that must hold nothing
  // else.
  EXPECT_EQ(std::vector<std::string>{"alpha.dat"}, Entries(tmp / "real"));
}

// Whichever write fails, the old file stays byte for byte and no temporary file is left.
TEST(OutputFileTest, AFailedWriteLeavesTheOldFile) {
  const std::string old = "old\r\nbytes\x1A";
  // The two writes count as 1 and 2 and the close as 3, so each step fails once. Fail discards the
  // temporary file before it throws, and the destructor then finds nothing left to do.
  for (int fail_at = 1; fail_at <= 3; ++fail_at) {
    TempDir tmp;
    tmp.Write("EXTEN.FWX", old);
    FaultyFileSystem disk;
    disk.FailWriteAt(fail_at, ENOSPC);
    int raised = 0;
    try {
      OutputFile out(disk, tmp / "EXTEN.FWX");
      out.Write("a");
      out.WriteLine("b");
      out.Close();
    } catch (const HostError& e) {
      raised = e.err();
    }
    EXPECT_EQ(ENOSPC, raised) << fail_at;
    EXPECT_EQ(old, tmp.Read("EXTEN.FWX")) << fail_at;
    EXPECT_EQ(std::vector<std::string>{"EXTEN.FWX"}, Entries(tmp.path())) << fail_at;
  }
}

TEST(OutputFileTest, AFileNeverClosedIsThrownAway) {
  TempDir tmp;
  RealFileSystem host;
  tmp.Write("ALPHA.FWX", "old");
  {
    // The end of each block runs the destructor, which is what throws the file away. The first has
    // an old file to leave alone, the second must leave no NEW.FWX at all.
    OutputFile out(host, tmp / "ALPHA.FWX");
    out.WriteLine(std::string(100'000, 'x'));
  }
  {
    OutputFile out(host, tmp / "NEW.FWX");
    out.WriteLine("x");
  }
  EXPECT_EQ("old", tmp.Read("ALPHA.FWX"));
  EXPECT_EQ(std::vector<std::string>{"ALPHA.FWX"}, Entries(tmp.path()));
}

// A synced file is complete but not yet in place: the old file stays until Close, and one
// never closed after its sync is thrown away all the same.
TEST(OutputFileTest, ASyncedFileTakesItsNameOnlyAtClose) {
  TempDir tmp;
  RealFileSystem host;
  tmp.Write("ALPHA.FWX", "old");
  tmp.Write("EXTEN.FWX", "old");
  {
    OutputFile alpha(host, tmp / "ALPHA.FWX");
    alpha.WriteLine("new");
    OutputFile exten(host, tmp / "EXTEN.FWX");
    exten.WriteLine("new");
    // Sync closes the descriptor but keeps the temporary name. Discard goes by that name, so exten
    // is still removed when the block ends without its Close.
    alpha.Sync();
    exten.Sync();
    EXPECT_EQ("old", tmp.Read("ALPHA.FWX"));
    // The descriptor is already closed, so Close skips the sync and only puts the file in place.
    alpha.Close();
  }
  EXPECT_EQ("new\r\n", tmp.Read("ALPHA.FWX"));
  EXPECT_EQ("old", tmp.Read("EXTEN.FWX"));
  EXPECT_EQ((std::vector<std::string>{"ALPHA.FWX", "EXTEN.FWX"}), Entries(tmp.path()));
}

TEST(OutputFileTest, ADirectoryThatCannotBeWrittenRaisesTheHostError) {
  TempDir tmp;
  RealFileSystem host;
  tmp.Write("file.txt", "");
  // The constructor passes over a failed look at the target, so the first two errors come from
  // creating the temporary file, which reports a missing path. The empty name leads to the
  // directory itself, which is refused before a temporary file is tried.
  struct Case {
    std::string target;
    int err;
    bool missing_is_path;
  } cases[] = {
      {"file.txt/x", ENOTDIR, true},  // even root cannot write through a regular file
      {"none/x", ENOENT, true},       // a directory on the way is missing, not the file
      {"", EISDIR, false},            // the directory itself
  };
  for (const Case& c : cases) {
    int raised = 0;
    bool missing_is_path = false;
    try {
      OutputFile out(host, tmp / c.target);
    } catch (const HostError& e) {
      raised = e.err();
      missing_is_path = e.missing_is_path();
    }
    EXPECT_EQ(c.err, raised) << c.target;
    EXPECT_EQ(c.missing_is_path, missing_is_path) << c.target;
  }
  EXPECT_EQ(std::vector<std::string>{"file.txt"}, Entries(tmp.path()));
}

// DOS refused to write a read-only file: so do we, even as root, and the file stays as it is.
TEST(OutputFileTest, AReadOnlyFileIsNotReplaced) {
  TempDir tmp;
  RealFileSystem host;
  tmp.Write("ALPHA.FWX", "old");
  ::chmod((tmp / "ALPHA.FWX").c_str(), 0444);
  // Stays empty if nothing is thrown, and the search for the message then fails the test.
  std::string what;
  try {
    // The refusal comes from the constructor, before a temporary file is made, so the directory
    // needs no clearing up.
    OutputFile out(host, tmp / "ALPHA.FWX");
  } catch (const ReadOnlyFile& e) {
    what = e.what();
  }
  EXPECT_NE(std::string::npos, what.find("ALPHA.FWX: the file is read-only")) << what;
  EXPECT_EQ("old", tmp.Read("ALPHA.FWX"));
  EXPECT_EQ(0444u, ModeOf(tmp / "ALPHA.FWX"));
  EXPECT_EQ(std::vector<std::string>{"ALPHA.FWX"}, Entries(tmp.path()));
}

TEST(OutputFileTest, ACopyGetsTheModeOfWhatItCopies) {
  TempDir tmp;
  RealFileSystem host;
  tmp.Write("ALPHA.FWX", "private");
  tmp.Write("ALPHA.BAK", "older");
  ::chmod((tmp / "ALPHA.FWX").c_str(), 0600);
  ::chmod((tmp / "ALPHA.BAK").c_str(), 0644);
  OutputFile out(host, tmp / "ALPHA.BAK");
  // Must come before Close, since Sync is what reads the mode of the source. The replaced
  // back-up's own 0644 is then ignored and the result is 0600.
  out.KeepModeOf(tmp / "ALPHA.FWX");
  out.Write("private");
  out.Close();
  EXPECT_EQ(0600u, ModeOf(tmp / "ALPHA.BAK"));
}

// A member of a shared file's group keeps the group, so the others can still open the file.
TEST(OutputFileTest, AMemberOfTheFilesGroupKeepsIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become a member of another group";
  constexpr uid_t kMember = 4321;
  constexpr gid_t kOwnGroup = 4322;
  constexpr gid_t kSharedGroup = 4323;
  TempDir tmp;
  RealFileSystem host;
  // The member must be able to create the temporary file here and rename it over a file that root
  // owns.
  ASSERT_EQ(0, ::chmod(tmp.path().c_str(), 0777));
  tmp.Write("ALPHA.FWX", "old");
  ASSERT_EQ(0, ::chown((tmp / "ALPHA.FWX").c_str(), 0, kSharedGroup));
  ASSERT_EQ(0, ::chmod((tmp / "ALPHA.FWX").c_str(), 0660));
  // The ids are given up in a child, because a process that has dropped root cannot take it back
  // for the tests that follow.
  const pid_t child = ::fork();
  if (child == 0) {
    const gid_t groups[] = {kSharedGroup};
    // The user id goes last: without root, the two group calls would be refused. Exit status 2
    // means the ids could not be changed, 1 that the write failed. The child leaves by _exit,
    // which runs neither the destructor of tmp nor the remaining tests.
    if (::setgroups(1, groups) != 0 || ::setgid(kOwnGroup) != 0 || ::setuid(kMember) != 0) {
      ::_exit(2);
    }
    try {
      OutputFile out(host, tmp / "ALPHA.FWX", AtLink::kFollow);
      out.WriteLine("new");
      out.Close();
    } catch (const Failure&) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = -1;
  ASSERT_EQ(child, ::waitpid(child, &status, 0));
  ASSERT_EQ(0, WEXITSTATUS(status));
  struct stat st {};
  ASSERT_EQ(0, ::stat((tmp / "ALPHA.FWX").c_str(), &st));
  EXPECT_EQ("new\r\n", tmp.Read("ALPHA.FWX"));
  // The child's own group is 4322, so 4323 shows that Sync handed the old group on.
  EXPECT_EQ(kSharedGroup, st.st_gid);
  EXPECT_EQ(kMember, st.st_uid);  // only root can keep the owner
  EXPECT_EQ(0660u, st.st_mode & 07777);
}

}  // namespace
}  // namespace fwgt::files
