/*
 * Checks Printer with plain files and small shell scripts in a temporary directory, so that
 * neither lp nor lpr is ever run. The device test compares the bytes that arrive and the exact
 * failure texts. The spooler tests compare the argument lists, then let scripts stand in for the
 * spooler and check what they received and what Print makes of their standard error and exit
 * status.
 */
#include "dos/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "temp_dir.h"

namespace fwgt::dos {
namespace {

using testing::TempDir;

TEST(PrinterTest, ADeviceReceivesTheFileAppended) {
  TempDir tmp;
  tmp.Write("alphaprn.fwx", "Alphabetical List.\r\n\x0C");
  Printer lpt1 = Printer::ToDevice(tmp / "lpt1.out");
  EXPECT_EQ("", lpt1.Print(tmp / "alphaprn.fwx"));
  EXPECT_EQ("", lpt1.Print(tmp / "alphaprn.fwx"));
  // The form feed arrives unchanged, and the second copy follows the first. The literal is split
  // after \x0C because the A that follows would otherwise be read as another hex digit.
  EXPECT_EQ(
      "Alphabetical List.\r\n\x0C"
      "Alphabetical List.\r\n\x0C",
      tmp.Read("lpt1.out"));
  // Opening the device creates a missing file but not its missing parent directories.
  EXPECT_EQ(
      "cannot open FWGT_LPT1 " + (tmp / "no/such/dir").string() + ": No such file or directory",
      Printer::ToDevice(tmp / "no/such/dir").Print(tmp / "alphaprn.fwx"));
  // The input is opened before the device, so its failure is the one reported.
  EXPECT_EQ("cannot read " + (tmp / "missing.fwx").string() + ": No such file or directory",
            lpt1.Print(tmp / "missing.fwx"));
}

TEST(PrinterTest, NoPrinterReachable) {
  TempDir tmp;
  tmp.Write("r.fwx", "x");
  const std::string none = "no print spooler was found (lp or lpr)";
  // A default Printer has neither a device nor a command to try.
  EXPECT_EQ(none, Printer().Print(tmp / "r.fwx"));
  EXPECT_EQ(none, Printer::ToSpooler({{"fwgt-no-such-spooler"}}).Print(tmp / "r.fwx"));
}

// The layout options come before the user's, so that theirs win; each of the user's words is
// one argument, whatever it holds.
TEST(PrinterTest, SpoolerCommandsKeepTheReportsLayout) {
  const std::vector<std::string> layout = {"-o", "cpi=10",      "-o", "lpi=6",
                                           "-o", "page-left=0", "-o", "page-right=0",
                                           "-o", "page-top=0",  "-o", "page-bottom=0"};
  std::vector<std::string> lp = {"lp", "-s"};
  lp.insert(lp.end(), layout.begin(), layout.end());
  std::vector<std::string> lpr = {"lpr"};
  lpr.insert(lpr.end(), layout.begin(), layout.end());
  EXPECT_EQ((std::vector<std::vector<std::string>>{lp, lpr}), Printer::SpoolerCommands(""));
  EXPECT_EQ((std::vector<std::vector<std::string>>{lp, lpr}), Printer::SpoolerCommands(" \t "));

  for (const char* word : {"-o", "media=A4", "-o", "cpi=12", "$(reboot);`x`"}) {
    lp.push_back(word);
    lpr.push_back(word);
  }
  EXPECT_EQ((std::vector<std::vector<std::string>>{lp, lpr}),
            Printer::SpoolerCommands("  -o media=A4\t-o cpi=12 $(reboot);`x` "));
}

// The file name reaches the spooler as one argument, never read by a shell; a missing first
// spooler passes to the next, and a spooler that fails is reported with its own message, or
// with how it ended when it said nothing.
TEST(PrinterTest, SpoolersRunByArgumentVector) {
  TempDir tmp;
  std::string name = "odd; name $(true) `x`.fwx";
  tmp.Write(name, "x");
  tmp.Write("spool",
            "#!/bin/sh\necho noise; echo noise >&2\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
  tmp.Write("broken",
            "#!/bin/sh\necho 'lp: Error - Scheduler is not running.' >&2\n"
            "printf '  second\\tline\\r\\n\\n' >&2\nexit 1\n");
  tmp.Write("silent", "#!/bin/sh\nexit 3\n");
  tmp.Write("killed", "#!/bin/sh\nkill -9 $$\n");
  // Without the execute bit a script could not be started, and Print would pass over it as not
  // installed.
  for (const char* s : {"spool", "broken", "silent", "killed"}) ::chmod((tmp / s).c_str(), 0755);
  Printer p =
      Printer::ToSpooler({{"fwgt-no-such-spooler", "-x"}, {(tmp / "spool").string(), "-s"}});
  EXPECT_EQ("", p.Print(tmp / name));
  // The script writes one argument a line, so the name with its blanks on a single line shows that
  // it was not split.
  EXPECT_EQ("-s\n" + (tmp / name).string() + "\n", tmp.Read("spool.args"));
  // The working second spooler is not tried, since the first one did start. Its line ends, tab and
  // double blanks each shrink to one blank.
  EXPECT_EQ("lp: Error - Scheduler is not running. second line",
            Printer::ToSpooler({{(tmp / "broken").string()}, {(tmp / "spool").string()}})
                .Print(tmp / name));
  EXPECT_EQ("silent ended with exit status 3",
            Printer::ToSpooler({{(tmp / "silent").string()}}).Print(tmp / name));
  EXPECT_EQ("killed was stopped by signal 9",
            Printer::ToSpooler({{(tmp / "killed").string()}}).Print(tmp / name));
}

}  // namespace
}  // namespace fwgt::dos
