#include "files/file_version.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "temp_dir.h"

namespace fwgt::files {
namespace {

using testing::TempDir;

FileVersion VersionOf(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(0, ::stat(path.c_str(), &st)) << path;
  return VersionOfStat(st);
}

// Sets the file's modification time to `seconds` after the epoch: file times may be coarser
// than the test's steps, so a change of time is made plain.
void SetModified(const std::filesystem::path& path, long seconds) {
  const timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
  ASSERT_EQ(0, ::utimensat(AT_FDCWD, path.c_str(), times, 0));
}

// What another copy, an editor or the program's own back-up may do to a data file between a
// plan's read and its commit, and whether the file is still the one read.
TEST(FileVersionTest, TheSameFileIsTheSameFileUnchanged) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> change;
    bool same;
  } cases[] = {
      {"nothing done", [](const TempDir&) {}, true},
      {"a back-up made as a second link, then removed",
       [](const TempDir& d) {
         ASSERT_EQ(0, ::link((d / "ALPHA.FWX").c_str(), (d / "ALPHA.BAK").c_str()));
         ASSERT_EQ(0, ::unlink((d / "ALPHA.BAK").c_str()));
       },
       true},
      {"its mode changed",
       [](const TempDir& d) { ASSERT_EQ(0, ::chmod((d / "ALPHA.FWX").c_str(), 0600)); }, true},
      {"read", [](const TempDir& d) { (void)d.Read("ALPHA.FWX"); }, true},
      {"replaced by another copy's rename, the same bytes and time",
       [](const TempDir& d) {
         d.Write("new", d.Read("ALPHA.FWX"));
         SetModified(d / "new", 1000);
         std::filesystem::rename(d / "new", d / "ALPHA.FWX");
       },
       false},
      {"appended to",
       [](const TempDir& d) { d.Write("ALPHA.FWX", d.Read("ALPHA.FWX") + "X.ZIP\r\n"); }, false},
      {"written in place, the same size, at another time",
       [](const TempDir& d) {
         d.Write("ALPHA.FWX", "B.ZIP       \r\n");
         SetModified(d / "ALPHA.FWX", 2000);
       },
       false},
      // Only the time of the last status change would tell this one, and a back-up's link
      // changes that time too.
      {"written in place, the same size, its time put back",
       [](const TempDir& d) {
         d.Write("ALPHA.FWX", "B.ZIP       \r\n");
         SetModified(d / "ALPHA.FWX", 1000);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("ALPHA.FWX", "A.ZIP       \r\n");
    SetModified(dir / "ALPHA.FWX", 1000);
    const FileVersion read = VersionOf(dir / "ALPHA.FWX");
    c.change(dir);
    EXPECT_EQ(c.same, read == VersionOf(dir / "ALPHA.FWX"));
  }
}

}  // namespace
}  // namespace fwgt::files
