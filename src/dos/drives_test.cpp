/*
 * Checks name resolution and drive mapping against directories made for each test. The
 * PathResolver tests cover case matching, refused names and mapped drives; the HostPath tests
 * cover names written the Linux way, which are told apart, joined and rooted differently. Expected
 * paths carry the spelling on disk, so a result that merely echoed the typed name would fail
 * wherever the two differ. The case tests need a file system that tells upper from lower case.
 */
#include "dos/drives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "dos/error.h"
#include "error_code.h"
#include "temp_dir.h"

namespace fwgt::dos {
namespace {

using testing::TempDir;
using testing::ErrorCodeOf;

namespace fs = std::filesystem;


// The lambda takes unsigned char because std::toupper is undefined for negative char values.
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

TEST(PathResolverTest, MatchesNamesWithoutRegardToCase) {
  TempDir tmp;
  tmp.Write("tm/alpha.fwx", "");
  tmp.Write("tm/sub/Deep.Txt", "");
  PathResolver paths(tmp / "tm", DriveMap());
  for (const char* name : {"ALPHA.FWX", "alpha.fwx", "Alpha.Fwx"}) {
    EXPECT_EQ(tmp / "tm/alpha.fwx", paths.ResolveExisting(name)) << name;
  }
  // Besides case, these cover both separators, "." and "..", a doubled separator, and a climb out
  // of the current directory and back in.
  for (const char* name : {"SUB\\DEEP.TXT", "sub/deep.txt", ".\\Sub\\..\\SUB\\.\\deep.TXT",
                           "sub\\\\deep.txt", "..\\TM\\SUB\\DEEP.TXT"}) {
    EXPECT_EQ(tmp / "tm/sub/Deep.Txt", paths.ResolveExisting(name)) << name;
  }
  // A whole host path in upper case, as a DOS user would type it.
  std::string upper = Upper((tmp / "tm" / "alpha.fwx").string());
  EXPECT_EQ(tmp / "tm/alpha.fwx", paths.ResolveExisting(upper));
  std::string backslashed = upper;
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  // With backslashes this is no longer a host path, but no drive is mapped, so a rooted DOS name
  // starts at the host root as well.
  EXPECT_EQ(tmp / "tm/alpha.fwx", paths.ResolveExisting(backslashed));
}

TEST(PathResolverTest, ExactMatchFirstThenTheFirstInByteOrder) {
  TempDir tmp;
  tmp.Write("data", "");
  tmp.Write("Data", "");
  tmp.Write("dATA", "");
  PathResolver paths(tmp.path(), DriveMap());
  EXPECT_EQ(tmp / "Data", paths.ResolveExisting("Data"));
  // "dATA" is not the first in byte order, so only the exact match can give this result.
  EXPECT_EQ(tmp / "dATA", paths.ResolveExisting("dATA"));
  EXPECT_EQ(tmp / "Data", paths.ResolveExisting("DATA"));  // "Data" < "dATA" < "data"
}

TEST(PathResolverTest, NewFilesAreSpeltAsGiven) {
  TempDir tmp;
  tmp.Write("ALPHA.FWX", "");
  tmp.Write("Sub/x", "");
  PathResolver paths(tmp.path(), DriveMap());
  // An existing file keeps its host spelling; otherwise replacing it would leave a second file
  // beside it that differs only in case.
  EXPECT_EQ(tmp / "ALPHA.FWX", paths.ResolveForCreate("alpha.fwx"));
  // The two parts are treated differently: SUB is matched to the existing Sub, while the new file
  // name stays as typed.
  EXPECT_EQ(tmp / "Sub/New.Bak", paths.ResolveForCreate("SUB\\New.Bak"));
  EXPECT_EQ(code::kPathNotFound, ErrorCodeOf([&] { paths.ResolveForCreate("nodir\\x.bak"); }));
}

TEST(PathResolverTest, RefusedAndMissingNames) {
  TempDir tmp;
  tmp.Write("file.txt", "");
  tmp.Write("sub/x", "");
  PathResolver paths(tmp / "sub", DriveMap());
  // The control-character name is built from two literals because "\x01b" would be read as one
  // longer hex escape. "1:x" is refused for its colon, as a digit is no drive letter.
  struct Case {
    std::string name;
    int code;
  } cases[] = {
      {"", code::kBadFileName},
      {"*.ZIP", code::kBadFileName},
      {"A?.ZIP", code::kBadFileName},
      {"a<b", code::kBadFileName},
      {"a>b", code::kBadFileName},
      {"a|b", code::kBadFileName},
      {"a\"b", code::kBadFileName},
      {std::string("a\x01"
                   "b"),
       code::kBadFileName},
      {"a\tb", code::kBadFileName},
      {"ab:c", code::kBadFileName},
      {"1:x", code::kBadFileName},
      {"missing.fwx", code::kFileNotFound},
      {"nodir\\x", code::kPathNotFound},
      {"..\\file.txt\\x", code::kPathNotFound},  // a file on the way is no directory
      {"Q:\\x", code::kPathNotFound},            // an unmapped drive
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.code, ErrorCodeOf([&] { paths.ResolveExisting(c.name); })) << c.name;
    // Refused characters are caught before any lookup, whichever call is made. The missing names
    // are left out, since creating "missing.fwx" is allowed.
    if (c.code == code::kBadFileName) {
      EXPECT_EQ(c.code, ErrorCodeOf([&] { paths.ResolveForCreate(c.name); })) << c.name;
    }
  }
}

TEST(PathResolverTest, DrivesMapToHostDirectories) {
  TempDir tmp;
  tmp.Write("dos/tm/ALPHA.FWX", "");
  tmp.Write("dos/top.txt", "");
  tmp.Write("other/o.txt", "");
  DriveMap drives;
  // The lower-case letter and the trailing slash on the next mapping check that Map normalises
  // both.
  drives.Map('c', tmp / "dos");
  drives.Map('D', tmp / "other/");
  PathResolver paths(tmp / "dos/tm", drives);

  // The drive letter is upper case, but "tm" keeps its spelling on disk.
  EXPECT_EQ("C:\\tm", paths.CurrentDirectoryText());
  EXPECT_EQ(tmp / "dos/tm/ALPHA.FWX", paths.ResolveExisting("C:\\TM\\alpha.fwx"));
  EXPECT_EQ(tmp / "dos/tm/ALPHA.FWX", paths.ResolveExisting("c:alpha.fwx"));  // C:'s current dir
  EXPECT_EQ(tmp / "dos/top.txt", paths.ResolveExisting("\\TOP.TXT"));         // root of C:
  EXPECT_EQ(tmp / "other/o.txt", paths.ResolveExisting("d:O.TXT"));           // root of D:
  EXPECT_EQ(tmp / "other/o.txt", paths.ResolveExisting("D:/o.txt"));
  // The drive's root has a parent on the host, yet ".." may not reach it, so the code is "path not
  // found" before x is looked for.
  EXPECT_EQ(code::kPathNotFound, ErrorCodeOf([&] { paths.ResolveExisting("C:\\..\\x"); }));
  EXPECT_EQ(tmp / "dos", paths.ResolveDirectory("C:\\"));
  EXPECT_EQ(tmp / "dos/tm", paths.ResolveDirectory(""));
  EXPECT_EQ(code::kPathNotFound, ErrorCodeOf([&] { paths.ResolveDirectory("C:\\NONE"); }));

  EXPECT_EQ("C:\\", drives.ToDos(tmp / "dos"));
  EXPECT_EQ("D:\\a\\b", drives.ToDos(tmp / "other/a/b"));
  // "dosx" starts with the same characters as the mapped "dos" but is a different component, so it
  // lies on no drive.
  EXPECT_EQ(std::nullopt, drives.ToDos(tmp / "dosx"));
}

TEST(PathResolverTest, WithoutADriveTheHostPathShows) {
  TempDir tmp;
  tmp.Write("tm/a.txt", "");
  // The trailing slash must be gone from the text compared next.
  PathResolver paths(tmp / "tm/", DriveMap());
  EXPECT_EQ((tmp / "tm").string(), paths.CurrentDirectoryText());
  // A rooted name starts at the host root.
  EXPECT_EQ(tmp / "tm/a.txt", paths.ResolveExisting((tmp / "tm/A.TXT").string()));
}

// A name written as on Linux keeps its case and is joined with "/"; a DOS one is joined with
// "\" as typed, even after a trailing one.
TEST(HostPathTest, LinuxPathsAreToldFromDosPaths) {
  // "C:\" joins with a doubled backslash, which still resolves because empty components are
  // dropped. "/" already ends in a separator, so none is added.
  struct Case {
    const char* name;
    bool host;
    const char* joined;  // with TM.USE
  } cases[] = {
      {"/home/me/telemate", true, "/home/me/telemate/TM.USE"},
      {"/home/me/telemate/", true, "/home/me/telemate/TM.USE"},
      {"telemate/", true, "telemate/TM.USE"},
      {"../logs", true, "../logs/TM.USE"},
      {"~", true, "~/TM.USE"},
      {"~/telemate", true, "~/telemate/TM.USE"},
      {"/", true, "/TM.USE"},
      {"C:\\TM", false, "C:\\TM\\TM.USE"},
      {"C:\\", false, "C:\\\\TM.USE"},
      {"C:/TM", false, "C:/TM\\TM.USE"},  // a drive letter makes it DOS
      {"\\TM/LOGS", false, "\\TM/LOGS\\TM.USE"},
      {"TELEMATE", false, "TELEMATE\\TM.USE"},
      {"~TM", false, "~TM\\TM.USE"},  // a DOS short name may begin with "~"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.host, IsHostPath(c.name)) << c.name;
    EXPECT_EQ(c.joined, JoinPath(c.name, "TM.USE")) << c.name;
  }
  DriveMap drives;
  EXPECT_EQ("~/x", drives.ExpandHome("~/x"));  // no home known
  drives.MapHome("/home/me");
  EXPECT_EQ("/home/me", drives.ExpandHome("~"));
  EXPECT_EQ("/home/me/telemate", drives.ExpandHome("~/telemate"));
  // What follows "~/" is empty here, and joining it to the home directory leaves the trailing
  // slash.
  EXPECT_EQ("/home/me/", drives.ExpandHome("~/"));
  // Without a slash "~TM" is a DOS name, and in the two names below "~" is not at the start, so
  // all three stay as they are.
  EXPECT_EQ("~TM", drives.ExpandHome("~TM"));
  EXPECT_EQ("C:\\~\\X", drives.ExpandHome("C:\\~\\X"));
  EXPECT_EQ("/x/~/y", drives.ExpandHome("/x/~/y"));
}

// Under a mapped drive a rooted DOS name starts at the drive's root, a Linux one at the host's.
TEST(HostPathTest, ALinuxPathLeadsToTheHostDirectoryUnderAMappedDrive) {
  TempDir tmp;
  tmp.Write("dos/tm/x.txt", "");
  tmp.Write("home/Telemate/TM.USE", "");
  DriveMap drives;
  drives.Map('C', tmp / "dos");
  drives.MapHome(tmp / "home");
  PathResolver paths(tmp / "dos/tm", drives);
  // The file lies outside C:'s directory, so it can be found only if the leading "/" means the
  // host root rather than the drive's.
  EXPECT_EQ(tmp / "home/Telemate/TM.USE",
            paths.ResolveExisting((tmp / "home/Telemate/TM.USE").string()));
  EXPECT_EQ(tmp / "home/Telemate/TM.USE", paths.ResolveExisting("~/Telemate/TM.USE"));
  // Components after "~" are matched without regard to case too: telemate finds Telemate.
  EXPECT_EQ(tmp / "home/Telemate", paths.ResolveDirectory("~/telemate"));
  EXPECT_EQ(tmp / "home", paths.ResolveDirectory("~"));
  // From dos/tm, ".." goes up to dos and "tm" comes back down.
  EXPECT_EQ(tmp / "dos/tm/x.txt", paths.ResolveExisting("../tm/x.txt"));  // from the current dir
  EXPECT_EQ(tmp / "dos/tm/x.txt", paths.ResolveExisting("\\TM\\X.TXT"));  // DOS: C:'s root
}

}  // namespace
}  // namespace fwgt::dos
