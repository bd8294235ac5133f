#include "dos/dos.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "error_code.h"
#include "faulty_file_system.h"
#include "temp_dir.h"

namespace fwgt::dos {
namespace {

using testing::ErrorCodeOf;
using testing::FaultyFileSystem;
using testing::TempDir;

namespace fs = std::filesystem;

// The bytes of a file the Dos opened.
std::string Bytes(InputFile file) {
  std::string bytes;
  char chunk[256];
  for (ssize_t n; (n = ::read(file.fd.get(), chunk, sizeof chunk)) > 0;) bytes.append(chunk, n);
  return bytes;
}

class DosTest : public ::testing::Test {
 protected:
  TempDir tmp_;
  FaultyFileSystem disk_;
  Dos dos_{disk_, tmp_.path(), DriveMap()};
};

TEST_F(DosTest, WritesAndReadsFilesByTheirDosNames) {
  tmp_.Write("setup.fwx", "TM.USE\r\n");
  OutputFile out = dos_.CreateOutput("Temp.Fwx");
  out.WriteLine("\"A.ZIP\"");
  out.Close();
  EXPECT_EQ("\"A.ZIP\"\r\n", tmp_.Read("Temp.Fwx"));
  EXPECT_EQ("\"A.ZIP\"\r\n", Bytes(dos_.OpenInput("TEMP.FWX")));
  EXPECT_EQ("TM.USE\r\n", Bytes(dos_.OpenInput("SETUP.FWX")));

  // A name is the entry spelt as given when there is one, else the first in another case.
  tmp_.Write("alpha.fwx", "lower");
  tmp_.Write("ALPHA.FWX", "upper case");
  EXPECT_EQ("lower", Bytes(dos_.OpenInput("alpha.fwx")));
  EXPECT_EQ("upper case", Bytes(dos_.OpenInput("Alpha.Fwx")));
  EXPECT_EQ(5, dos_.VersionOf("alpha.fwx")->size);
  EXPECT_EQ(10, dos_.VersionOf("Alpha.Fwx")->size);
  tmp_.Write("exten.fwx", "");
  fs::permissions(tmp_.path() / "exten.fwx", fs::perms::owner_read);
  EXPECT_EQ(code::kPathFileAccess, ErrorCodeOf([&] { dos_.RefuseReadOnly("EXTEN.FWX"); }));
  dos_.RefuseReadOnly("Alpha.Fwx");
}

TEST_F(DosTest, OpenInputFailures) {
  tmp_.Write("sub/x", "");
  EXPECT_EQ(code::kFileNotFound, ErrorCodeOf([&] { dos_.OpenInput("ALPHA.FWX"); }));
  EXPECT_EQ(code::kPathNotFound, ErrorCodeOf([&] { dos_.OpenInput("nodir\\ALPHA.FWX"); }));
  // SUB matches the directory sub, so the name does resolve and the refusal is 75, not 53.
  EXPECT_EQ(code::kPathFileAccess, ErrorCodeOf([&] { dos_.OpenInput("SUB"); }));
  EXPECT_EQ(code::kBadFileName, ErrorCodeOf([&] { dos_.OpenInput("*.FWX"); }));
}

// The back-up name's test makes no file: only the copy does, so that nothing is left where a
// run stops in between.
TEST_F(DosTest, TestRandomAccessMakesNoFileAndLeavesOneAlone) {
  tmp_.Write("ALPHA.BAK", "kept");
  dos_.TestRandomAccess("alpha.bak");
  dos_.TestRandomAccess("MY.BAK");
  EXPECT_EQ("kept", tmp_.Read("ALPHA.BAK"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(tmp_.path() / "MY.BAK")));
  EXPECT_EQ(code::kBadFileName, ErrorCodeOf([&] { dos_.TestRandomAccess("MY?.BAK"); }));
  EXPECT_EQ(code::kBadFileName, ErrorCodeOf([&] { dos_.TestRandomAccess("A|B"); }));
  EXPECT_EQ(code::kPathNotFound, ErrorCodeOf([&] { dos_.TestRandomAccess("X\\MY.BAK"); }));
  // The 304-byte name is past the 255 bytes that Linux file systems commonly allow for one entry.
  EXPECT_EQ(code::kBadFileName,
            ErrorCodeOf([&] { dos_.TestRandomAccess(std::string(300, 'N') + ".BAK"); }));
}

// One file by its DOS name in any case and any way to its directory, or by a second name.
TEST_F(DosTest, SameFileByDosNameOrAsTheHostFile) {
  tmp_.Write("ALPHA.FWX", "list");
  tmp_.Write("sub/other", "list");
  fs::create_symlink(tmp_.path() / "ALPHA.FWX", tmp_.path() / "sub/alpha-link");
  fs::create_hard_link(tmp_.path() / "ALPHA.FWX", tmp_.path() / "sub/second");
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"alpha.fwx", "ALPHA.FWX", true},      {"sub\\..\\Alpha.Fwx", "ALPHA.FWX", true},
      {"temp.fwx", "TEMP.FWX", true},  // no such file yet: one name all the same
      {"sub/alpha-link", "ALPHA.FWX", true}, {"sub/second", "ALPHA.FWX", true},
      {"sub/other", "ALPHA.FWX", false},     {"sub/alpha.fwx", "ALPHA.FWX", false},
      {"ALPHA.BAK", "ALPHA.FWX", false},     {"MY?.BAK", "ALPHA.FWX", false},
      {"X:\\ALPHA.FWX", "ALPHA.FWX", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.same, dos_.SameFile(c.a, c.b)) << c.a;
    // Among other names, looked up together, one of them on a drive not mapped: the same
    // answer, and the name that gave it.
    const std::string_view names[] = {"X:\\TM\\TM.USE", "NOTHERE.TXT", c.b, "README"};
    EXPECT_EQ(c.same ? std::optional<std::string_view>(c.b) : std::nullopt,
              dos_.SameFileAsOneOf(c.a, names))
        << c.a;
  }
}

// A look lists the directory once for the names not there as spelt, and what the Dos itself
// changes meanwhile is seen; a hidden name is the program's own, found only as it is spelt.
TEST_F(DosTest, ALookSeesItsOwnChangesAndHiddenNamesKeepTheirCase) {
  tmp_.Write(".FWGT.MARKS", "not ours");
  tmp_.Write("Exten.Fwx", "list");
  {
    const Dos::Look look(dos_);
    EXPECT_FALSE(dos_.Exists("ALPHA.BAK"));
    EXPECT_FALSE(dos_.Exists(".fwgt.marks"));
    EXPECT_TRUE(dos_.Exists("EXTEN.FWX"));
    OutputFile out = dos_.CreateOutput("alpha.bak");
    out.Close();
    EXPECT_TRUE(dos_.Exists("ALPHA.BAK"));
    dos_.Delete("ALPHA.BAK");
    EXPECT_FALSE(dos_.Exists("alpha.bak"));
  }
  tmp_.Write("Alpha.Bak", "");
  EXPECT_TRUE(dos_.Exists("ALPHA.BAK"));
  EXPECT_EQ(code::kFileNotFound, ErrorCodeOf([&] { dos_.OpenInput(".fwgt.marks"); }));
  OutputFile marks = dos_.CreateOutput(".fwgt.marks");
  marks.Close();
  EXPECT_EQ("not ours", tmp_.Read(".FWGT.MARKS"));
  EXPECT_EQ("", tmp_.Read(".fwgt.marks"));
}

TEST_F(DosTest, DeleteRemovesFilesOnly) {
  tmp_.Write("temp.fwx", "x");
  tmp_.Write("sub/x", "");
  dos_.Delete("TEMP.FWX");
  EXPECT_FALSE(fs::exists(tmp_.path() / "temp.fwx"));
  EXPECT_EQ(code::kFileNotFound, ErrorCodeOf([&] { dos_.Delete("temp.fwx"); }));
  EXPECT_EQ(code::kPathFileAccess, ErrorCodeOf([&] { dos_.Delete("sub"); }));
  EXPECT_TRUE(fs::exists(tmp_.path() / "sub/x"));
}

TEST_F(DosTest, WriteFaultsReachFilesCreatedThroughDos) {
  tmp_.Write("ALPHA.FWX", "old");
  disk_.FailWriteAt(2, ENOSPC);
  EXPECT_EQ(code::kDiskFull, ErrorCodeOf([&] {
              OutputFile out = dos_.CreateOutput("ALPHA.FWX");
              out.WriteLine("new");
              out.Close();
            }));
  EXPECT_EQ("old", tmp_.Read("ALPHA.FWX"));
}

// The writes handed a stretch's syncs leave their directory's sync to the owner of the
// stretch: a sync that fails is raised by its Sync, after every write; a write not handed
// them syncs its own.
TEST(DirSyncsTest, TheWritesOfAStretchWaitForItsSync) {
  TempDir tmp;
  FaultyFileSystem disk;
  Dos dos(disk, tmp.path(), DriveMap());
  disk.FailDirectorySyncs(EIO);
  {
    DirSyncs syncs(dos);
    for (const char* name : {"ALPHA.FWX", "EXTEN.FWX"}) {
      OutputFile out = dos.CreateOutput(name, AtLink::kReplace, &syncs);
      out.WriteLine("new");
      EXPECT_EQ(0, ErrorCodeOf([&] { out.Close(); })) << name;
    }
    EXPECT_EQ(code::kDeviceIoError, ErrorCodeOf([&] { syncs.Sync(); }));
  }
  OutputFile out = dos.CreateOutput("setup.fwx");
  EXPECT_EQ(code::kDeviceIoError, ErrorCodeOf([&] { out.Close(); }));
  EXPECT_EQ((std::vector<std::string>{"ALPHA.FWX", "EXTEN.FWX", "setup.fwx"}), tmp.Names());
}

}  // namespace
}  // namespace fwgt::dos
