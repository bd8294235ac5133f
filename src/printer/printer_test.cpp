#include "printer/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "temp_dir.h"

namespace fwgt::printer {
namespace {

using testing::TempDir;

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
  EXPECT_EQ(
      "cannot open FWGT_LPT1 " + (tmp / "no/such/dir").string() + ": No such file or directory",
      Printer::ToDevice(tmp / "no/such/dir").Print(tmp / "alphaprn.fwx"));
  EXPECT_EQ("cannot read " + (tmp / "missing.fwx").string() + ": No such file or directory",
            lpt1.Print(tmp / "missing.fwx"));
}

TEST(PrinterTest, NoPrinterReachable) {
  TempDir tmp;
  tmp.Write("r.fwx", "x");
  const std::string none = "no print spooler was found (lp or lpr)";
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
  for (const char* s : {"spool", "broken", "silent", "killed"}) ::chmod((tmp / s).c_str(), 0755);
  Printer p =
      Printer::ToSpooler({{"fwgt-no-such-spooler", "-x"}, {(tmp / "spool").string(), "-s"}});
  EXPECT_EQ("", p.Print(tmp / name));
  EXPECT_EQ("-s\n" + (tmp / name).string() + "\n", tmp.Read("spool.args"));
  EXPECT_EQ("lp: Error - Scheduler is not running. second line",
            Printer::ToSpooler({{(tmp / "broken").string()}, {(tmp / "spool").string()}})
                .Print(tmp / name));
  EXPECT_EQ("silent ended with exit status 3",
            Printer::ToSpooler({{(tmp / "silent").string()}}).Print(tmp / name));
  EXPECT_EQ("killed was stopped by signal 9",
            Printer::ToSpooler({{(tmp / "killed").string()}}).Print(tmp / name));
}

// The system spooler's pitch for a page of known length: from the paper the user's options
// ask for, else from the default the queue's listing marks, asked of the queue lp would take
// the job to; 6 lines an inch where the paper cannot be learned.
TEST(PrinterTest, ThePitchFitsAPageToThePaperOfTheJob) {
  TempDir tmp;
  tmp.Write("lp", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
  tmp.Write("lpoptions",
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\ncat \"$0.listing\" && exit 0\n"
            "echo 'lpoptions: Unable to get PPD file' >&2; exit 1\n");
  // One that never answers, and starts a program of its own that would hold its output open.
  tmp.Write("stuck", "#!/bin/sh\nsleep 60 &\nexec sleep 60\n");
  for (const char* s : {"lp", "lpoptions", "stuck"}) ::chmod((tmp / s).c_str(), 0755);
  tmp.Write("report.fwx", "x");
  const std::string a4 = "PageSize/Page Size: Letter *A4 A5\nDuplex/Duplex: *None\n";

  struct Case {
    std::string user_options;
    int page_lines;
    std::string listing;  // what the queue's listing says; empty: the listing fails
    const char* options_program;
    std::string lpi;
    std::string asked;  // the listing's arguments; empty: not asked
  } cases[] = {
      {"", 66, a4, "lpoptions", "lpi=5.65", "-l\n"},
      {"", 70, a4, "lpoptions", "lpi=5.99", "-l\n"},
      {"", 66, "PageSize/Media Size: *Letter A4\n", "lpoptions", "lpi=6", "-l\n"},
      {"", 0, a4, "lpoptions", "lpi=6", ""},
      {"-n 2 -d desk -h print:631 -E -Ume", 66, a4, "lpoptions", "lpi=5.65",
       "-E\n-h\nprint:631\n-U\nme\n-p\ndesk\n-l\n"},
      {"-ddesk/wide -d office", 66, a4, "lpoptions", "lpi=5.65", "-p\noffice\n-l\n"},
      // The user's paper is the job's, known or not; the queue's is not asked then.
      {"-o media=Letter", 66, a4, "lpoptions", "lpi=6", ""},
      {"-omedia=Tray2,A4", 66, "", "lpoptions", "lpi=5.65", ""},
      {"-o PageSize=EnvDL", 66, a4, "lpoptions", "lpi=6", ""},
      // A height no sheet has is a paper not known.
      {"-o media=w595h0.001", 66, a4, "lpoptions", "lpi=6", ""},
      {"-o media=w1h1", 66, a4, "lpoptions", "lpi=6", ""},
      {"-o media=Custom.1x1000in", 66, a4, "lpoptions", "lpi=6", ""},
      // A paper not known, a queue without a listing, no listing program, one that hangs.
      {"", 66, "PageSize/Media Size: Letter *Custom1\n", "lpoptions", "lpi=6", "-l\n"},
      {"", 66, "", "lpoptions", "lpi=6", "-l\n"},
      {"", 66, a4, "fwgt-no-such-lpoptions", "lpi=6", ""},
      {"", 66, a4, "stuck", "lpi=6", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("options '" + c.user_options + "', " + std::to_string(c.page_lines) + " lines, " +
                 c.options_program);
    std::filesystem::remove(tmp / "lpoptions.args");
    std::filesystem::remove(tmp / "lpoptions.listing");
    if (!c.listing.empty()) tmp.Write("lpoptions.listing", c.listing);
    const std::string options_program = std::string(c.options_program).starts_with("fwgt-")
                                            ? std::string(c.options_program)
                                            : (tmp / c.options_program).string();
    Printer p = Printer::ToSystemSpooler(
        c.user_options, {.print = {{(tmp / "lp").string(), "-s"}}, .options = {options_program}});
    p.set_page_lines(c.page_lines);
    p.set_spooler_wait(std::chrono::milliseconds(300));
    ASSERT_EQ("", p.Print(tmp / "report.fwx"));
    const std::string args = tmp.Read("lp.args");
    EXPECT_NE(std::string::npos, args.find("\n" + c.lpi + "\n")) << args;
    EXPECT_EQ(c.asked, tmp.Exists("lpoptions.args") ? tmp.Read("lpoptions.args") : "");
  }
}

// True while the process runs (a zombie has ended).
bool Runs(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string fields;
  std::getline(stat, fields);
  const std::size_t name_end = fields.rfind(')');
  return name_end != std::string::npos && name_end + 2 < fields.size() &&
         fields[name_end + 2] != 'Z';
}

bool Ends(const std::string& pid) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (Runs(pid)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
  return true;
}

// A print command is bounded as the listing is: one that never answers is stopped with all
// it started and the job is told as not printed; one that ends, leaving a program of its own
// that holds its output, is taken at its end, not held up by that program.
TEST(PrinterTest, APrintCommandIsBounded) {
  TempDir tmp;
  tmp.Write("report.fwx", "x");
  tmp.Write("hangs", "#!/bin/sh\nsleep 60 &\necho $! > \"$0.child\"\nexec sleep 60\n");
  tmp.Write("leaves", "#!/bin/sh\nsleep 60 >&2 &\necho $! > \"$0.child\"\nexit 0\n");
  tmp.Write("fails",
            "#!/bin/sh\nsleep 60 >&2 &\necho $! > \"$0.child\"\n"
            "echo 'lp: Error - out of paper' >&2\nexit 1\n");
  for (const char* s : {"hangs", "leaves", "fails"}) ::chmod((tmp / s).c_str(), 0755);
  struct Case {
    const char* spooler;
    int bound_ms;
    const char* failure;
  } cases[] = {
      {"hangs", 300, "hangs gave no answer within 300 milliseconds and was stopped"},
      {"leaves", 60000, ""},
      {"fails", 60000, "lp: Error - out of paper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spooler);
    const auto start = std::chrono::steady_clock::now();
    Printer p = Printer::ToSpooler({{(tmp / c.spooler).string()}});
    p.set_spooler_wait(std::chrono::milliseconds(c.bound_ms));
    EXPECT_EQ(c.failure, p.Print(tmp / "report.fwx"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    const std::string child = tmp.Read(std::string(c.spooler) + ".child");
    EXPECT_TRUE(Ends(child.substr(0, child.find('\n')))) << "what it started still runs";
  }
}

// A report with letters beyond ASCII reaches a queue with a driver as driver_text makes it,
// under its own name, in a copy gone after the job; a raw queue, a queue that cannot be
// asked, and a report of ASCII alone get the report's own file.
TEST(PrinterTest, AQueueWithADriverGetsTheTerminalsLetters) {
  TempDir tmp;
  tmp.Write("lp",
            "#!/bin/sh\nfor f; do :; done\nprintf '%s' \"$f\" > \"$0.file\"\n"
            "cat \"$f\" > \"$0.got\"\n");
  tmp.Write("lpoptions", "#!/bin/sh\ncat \"$0.listing\" && exit 0\nexit 1\n");
  for (const char* s : {"lp", "lpoptions"}) ::chmod((tmp / s).c_str(), 0755);
  const std::string driver = "PageSize/Page Size: Letter *A4\n";
  const std::string letters =
      "CAF\x82.ZIP STRA\xE1"
      "E.DOC\r\n";
  struct Case {
    const char* title;
    std::string report;
    std::optional<std::string> listing;  // none: the listing fails
    bool converted;
  } cases[] = {
      {"a queue with a driver", letters, driver, true},
      {"a raw queue", letters, "", false},
      {"a queue that cannot be asked", letters, std::nullopt, false},
      {"a report of ASCII alone", "CAFE.ZIP\r\n", driver, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    tmp.Write("report.fwx", c.report);
    std::filesystem::remove(tmp / "lpoptions.listing");
    if (c.listing) tmp.Write("lpoptions.listing", *c.listing);
    Printer p = Printer::ToSystemSpooler(
        "", {.print = {{(tmp / "lp").string()}}, .options = {(tmp / "lpoptions").string()}},
        [](std::string_view bytes) { return "as UTF-8: " + std::string(bytes); });
    ASSERT_EQ("", p.Print(tmp / "report.fwx"));
    const std::filesystem::path sent = tmp.Read("lp.file");
    EXPECT_EQ(c.converted ? "as UTF-8: " + c.report : c.report, tmp.Read("lp.got"));
    EXPECT_EQ("report.fwx", sent.filename());
    if (c.converted) {
      EXPECT_NE(tmp / "report.fwx", sent);
      EXPECT_FALSE(std::filesystem::exists(sent.parent_path())) << sent;
    } else {
      EXPECT_EQ(tmp / "report.fwx", sent);
    }
  }
}

// lp blames a queue ("No default destination") when it cannot reach the scheduler at all;
// then the job is told with the cause beside lp's words, as the scheduler tells it in the C
// locale's words, asked at the server the job went to.
TEST(PrinterTest, APrintThatCannotReachTheSchedulerSaysSo) {
  TempDir tmp;
  tmp.Write("report.fwx", "x");
  tmp.Write("lp", "#!/bin/sh\necho 'lp: Error - No default destination.' >&2\nexit 1\n");
  tmp.Write("down",
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n"
            "[ \"$LC_ALL\" = C ] && echo 'scheduler is not running' && exit 0\n"
            "echo 'Zeitplandienst laeuft nicht'\n");
  tmp.Write("up", "#!/bin/sh\necho 'scheduler is running'\n");
  tmp.Write("stuck", "#!/bin/sh\nexec sleep 60\n");
  for (const char* s : {"lp", "down", "up", "stuck"}) ::chmod((tmp / s).c_str(), 0755);
  const std::string lp_said = "lp: Error - No default destination.";
  struct Case {
    const char* scheduler;
    std::string failure;
  } cases[] = {
      {"down", "the print scheduler (cupsd) is not running: " + lp_said},
      {"up", lp_said},
      {"stuck", lp_said},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scheduler);
    Printer p = Printer::ToSystemSpooler("-h print:631 -d desk",
                                         {.print = {{(tmp / "lp").string(), "-s"}},
                                          .options = {},
                                          .scheduler = {(tmp / c.scheduler).string()}});
    p.set_spooler_wait(std::chrono::milliseconds(300));
    EXPECT_EQ(c.failure, p.Print(tmp / "report.fwx"));
  }
  EXPECT_EQ("-h\nprint:631\n-r\n", tmp.Read("down.args"));
}

}  // namespace
}  // namespace fwgt::printer
