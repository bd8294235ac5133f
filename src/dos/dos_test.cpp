#include "dos/dos.h"

#include <gtest/gtest.h>

#include "dos/temp_dir_test_util.h"

namespace fwgt::dos {
namespace {

namespace fs = std::filesystem;

int CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.code();
  }
  return 0;
}

class DosTest : public ::testing::Test {
 protected:
  TempDir tmp_;
  Dos dos_{tmp_.path(), DriveMap()};
};

TEST_F(DosTest, WritesAndReadsFilesByTheirDosNames) {
  tmp_.Put("setup.fwx", "TM.USE\r\n");
  OutputFile out = dos_.CreateOutput("Temp.Fwx");
  out.WriteLine("\"A.ZIP\"");
  out.Close();
  EXPECT_EQ("\"A.ZIP\"\r\n", tmp_.Get("Temp.Fwx"));
  FieldReader in = dos_.OpenInput("TEMP.FWX");
  EXPECT_EQ("A.ZIP", in.ReadText());
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ("TM.USE", dos_.OpenInput("SETUP.FWX").ReadText());
}

TEST_F(DosTest, OpenInputFailures) {
  tmp_.Put("sub/x", "");
  EXPECT_EQ(code::kFileNotFound, CodeOf([&] { dos_.OpenInput("ALPHA.FWX"); }));
  EXPECT_EQ(code::kPathNotFound, CodeOf([&] { dos_.OpenInput("nodir\\ALPHA.FWX"); }));
  EXPECT_EQ(code::kPathFileAccess, CodeOf([&] { dos_.OpenInput("SUB"); }));
  EXPECT_EQ(code::kBadFileName, CodeOf([&] { dos_.OpenInput("*.FWX"); }));
}

TEST_F(DosTest, OpenRandomAndCloseCreatesAnEmptyFileOrLeavesOneAlone) {
  tmp_.Put("ALPHA.BAK", "kept");
  dos_.OpenRandomAndClose("alpha.bak");
  dos_.OpenRandomAndClose("MY.BAK");
  EXPECT_EQ("kept", tmp_.Get("ALPHA.BAK"));
  EXPECT_TRUE(fs::exists(tmp_ / "MY.BAK"));
  EXPECT_EQ("", tmp_.Get("MY.BAK"));
  EXPECT_EQ(code::kBadFileName, CodeOf([&] { dos_.OpenRandomAndClose("MY?.BAK"); }));
  EXPECT_EQ(code::kBadFileName, CodeOf([&] { dos_.OpenRandomAndClose("A|B"); }));
  EXPECT_EQ(code::kPathNotFound, CodeOf([&] { dos_.OpenRandomAndClose("X\\MY.BAK"); }));
}

TEST_F(DosTest, DeleteRemovesFilesOnly) {
  tmp_.Put("temp.fwx", "x");
  tmp_.Put("sub/x", "");
  dos_.Delete("TEMP.FWX");
  EXPECT_FALSE(fs::exists(tmp_ / "temp.fwx"));
  EXPECT_EQ(code::kFileNotFound, CodeOf([&] { dos_.Delete("temp.fwx"); }));
  EXPECT_EQ(code::kPathFileAccess, CodeOf([&] { dos_.Delete("sub"); }));
  EXPECT_TRUE(fs::exists(tmp_ / "sub/x"));
}

TEST_F(DosTest, WriteFaultsReachFilesCreatedThroughDos) {
  tmp_.Put("ALPHA.FWX", "old");
  dos_.write_faults().FailAt(2, code::kDiskFull);
  EXPECT_EQ(code::kDiskFull, CodeOf([&] {
              OutputFile out = dos_.CreateOutput("ALPHA.FWX");
              out.WriteLine("new");
              out.Close();
            }));
  EXPECT_EQ("old", tmp_.Get("ALPHA.FWX"));
}

}  // namespace
}  // namespace fwgt::dos
