#include "dos/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "temp_dir.h"

namespace fwgt::dos {
namespace {

using testing::TempDir;

constexpr const char* kFault = "Write fault error writing device LPT1";

TEST(PrinterTest, ADeviceReceivesTheFileAppended) {
  TempDir tmp;
  tmp.Write("alphaprn.fwx", "Alphabetical List.\r\n\x0C");
  Printer lpt1 = Printer::ToDevice(tmp / "lpt1.out");
  EXPECT_EQ("", lpt1.Print(tmp / "alphaprn.fwx"));
  EXPECT_EQ("", lpt1.Print(tmp / "alphaprn.fwx"));
  EXPECT_EQ(
      "Alphabetical List.\r\n\x0C"
      "Alphabetical List.\r\n\x0C",
      tmp.Read("lpt1.out"));
  EXPECT_EQ(kFault, Printer::ToDevice(tmp / "no/such/dir").Print(tmp / "alphaprn.fwx"));
  EXPECT_EQ(kFault, lpt1.Print(tmp / "missing.fwx"));
}

TEST(PrinterTest, NoPrinterReachable) {
  TempDir tmp;
  tmp.Write("r.fwx", "x");
  EXPECT_EQ(kFault, Printer().Print(tmp / "r.fwx"));
  EXPECT_EQ(kFault, Printer::ToSpooler({{"fwgt-no-such-spooler"}}).Print(tmp / "r.fwx"));
}

// The file name reaches the spooler as one argument, never read by a shell; a missing first
// spooler passes to the next, and a spooler that fails is reported.
TEST(PrinterTest, SpoolersRunByArgumentVector) {
  TempDir tmp;
  std::string name = "odd; name $(true) `x`.fwx";
  tmp.Write(name, "x");
  tmp.Write("spool", "#!/bin/sh\necho noise; echo noise >&2\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
  tmp.Write("broken", "#!/bin/sh\nexit 1\n");
  ::chmod((tmp / "spool").c_str(), 0755);
  ::chmod((tmp / "broken").c_str(), 0755);
  Printer p =
      Printer::ToSpooler({{"fwgt-no-such-spooler", "-x"}, {(tmp / "spool").string(), "-s"}});
  EXPECT_EQ("", p.Print(tmp / name));
  EXPECT_EQ("-s\n" + (tmp / name).string() + "\n", tmp.Read("spool.args"));
  EXPECT_EQ(kFault, Printer::ToSpooler({{(tmp / "broken").string()}, {(tmp / "spool").string()}})
                        .Print(tmp / name));
}

}  // namespace
}  // namespace fwgt::dos
