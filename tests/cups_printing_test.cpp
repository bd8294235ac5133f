// Choice 6 printing through a real print spooler: a private cupsd with its own configuration,
// spool and socket in a temporary directory, and queues whose device is a file.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "scenario.h"

extern char** environ;

namespace fwgt::testing {
namespace {

constexpr const char* kCupsd = "/usr/sbin/cupsd";

// A driver that passes the job's bytes through unchanged: a queue without one ("raw") sends
// nothing to a file device.
constexpr const char* kPassThroughPpd =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
    "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"REPORT.PPD\"\n"
    "*Manufacturer: \"Test\"\n*Product: \"(Report file)\"\n*ModelName: \"Report file\"\n"
    "*ShortNickName: \"Report file\"\n*NickName: \"Report file\"\n*PSVersion: \"(3010.000) 0\"\n"
    "*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n"
    "*Throughput: \"1\"\n*cupsFilter: \"text/plain 0 gziptoany\"\n"
    "*cupsFilter: \"application/octet-stream 0 gziptoany\"\n"
    "*OpenUI *PageSize: PickOne\n*DefaultPageSize: Letter\n*PageSize Letter: \"\"\n"
    "*CloseUI: *PageSize\n*DefaultImageableArea: Letter\n*ImageableArea Letter: \"0 0 612 792\"\n"
    "*DefaultPaperDimension: Letter\n*PaperDimension Letter: \"612 792\"\n";

bool WaitUntil(const std::function<bool()>& done, int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// A cupsd of the test's own, listening only on a socket in its directory, so it meets no
// system spooler and no port another test or service holds.
class PrivateSpooler {
 public:
  PrivateSpooler() {
    for (const char* d : {"spool", "tmp", "cache", "state", "out"}) {
      std::filesystem::create_directories(dir_ / d);
    }
    const std::string root = dir_.path().string();
    dir_.Write("cupsd.conf", "LogLevel warn\nListen " + socket() +
                                 "\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                 "  </Limit>\n</Policy>\n");
    dir_.Write("cups-files.conf", "ServerRoot " + root + "\nRequestRoot " + root +
                                      "/spool\nTempDir " + root + "/tmp\nCacheDir " + root +
                                      "/cache\nStateDir " + root + "/state\nErrorLog " + root +
                                      "/error_log\nAccessLog " + root + "/access_log\nPageLog " +
                                      root + "/page_log\nFileDevice Yes\n");
    dir_.Write("report.ppd", kPassThroughPpd);

    const std::string conf = root + "/cupsd.conf";
    const std::string files = root + "/cups-files.conf";
    std::vector<const char*> argv = {kCupsd, "-f",          "-c",   conf.c_str(),
                                     "-s",   files.c_str(), nullptr};
    if (::posix_spawn(&pid_, kCupsd, nullptr, nullptr, const_cast<char**>(argv.data()), environ) !=
        0) {
      pid_ = 0;
      return;
    }
    running_ = WaitUntil([&] { return Exists(socket()) || Exited(); }, 5000) && !Exited();
  }

  ~PrivateSpooler() {
    if (pid_ == 0) return;
    if (!exited_) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }

  bool running() const { return running_; }
  /// What the spooler logged, for a skip message.
  std::string Why() const {
    return "cupsd does not run here (as root, with the cups package, it does); its log: " +
           (dir_.Exists("error_log") ? dir_.Read("error_log") : std::string("none"));
  }
  std::string socket() const { return (dir_ / "cups.sock").string(); }
  std::string Output(const std::string& queue) const {
    return dir_.Exists("out/" + queue) ? dir_.Read("out/" + queue) : std::string();
  }

  /// Adds a queue printing to the file out/<queue>; returns false when lpadmin fails.
  bool AddQueue(const std::string& queue) const {
    return Cups("lpadmin -p " + queue + " -E -v file://" + (dir_ / "out" / queue).string() +
                " -P " + (dir_ / "report.ppd").string()) == 0;
  }
  bool SetDefault(const std::string& queue) const { return Cups("lpadmin -d " + queue) == 0; }

 private:
  int Cups(const std::string& command) const {
    return std::system(("CUPS_SERVER=" + socket() + " " + command + " >/dev/null 2>&1").c_str());
  }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
  bool Exited() {
    if (exited_) return true;
    int status = 0;
    exited_ = ::waitpid(pid_, &status, WNOHANG) == pid_;
    return exited_;
  }

  TempDir dir_;
  pid_t pid_ = 0;
  bool exited_ = false;
  bool running_ = false;
};

// Runs choice 6 for the alphabetical list to the printer and disk, margin 0, then quits.
int PrintAlphabeticalList(const TempDir& dir, const std::string& environment) {
  dir.Write(".stdin", "61107");
  const std::string cmd = "cd '" + dir.path().string() + "' && env -u FWGT_LPT1 -u LPDEST " +
                          "-u PRINTER " + environment +
                          " '" FWGT_BINARY "' <.stdin >/dev/null 2>&1";
  const int raw = std::system(cmd.c_str());
  std::filesystem::remove(dir.path() / ".stdin");
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(CupsPrintingTest, ReportReachesTheDefaultQueueOrTheOneNamedInTheEnvironment) {
  if (::access(kCupsd, X_OK) != 0 || std::system("command -v lp lpadmin >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "cupsd, lp or lpadmin is not installed (packages cups and cups-client)";
  }
  PrivateSpooler cups;
  if (!cups.running()) GTEST_SKIP() << cups.Why();
  if (!cups.AddQueue("desk") || !cups.AddQueue("office") || !cups.SetDefault("desk")) {
    GTEST_SKIP() << "lpadmin could not set up the test queues: " << cups.Why();
  }

  TempDir dir;
  dir.Write("setup.fwx", fwgt::testing::Setup().Bytes());
  dir.Write("ALPHA.FWX", DataFileBytes(950314, 134502, {"FILE.ZIP", "README", "TELE.ARC"}));
  const std::string server = "CUPS_SERVER=" + cups.socket();

  ASSERT_EQ(0, PrintAlphabeticalList(dir, server));
  const std::string report = dir.Read("alphaprn.fwx");
  ASSERT_NE(std::string::npos, report.find("3 Files in Alphabetical List."));
  EXPECT_TRUE(WaitUntil([&] { return cups.Output("desk").size() >= report.size(); }, 5000));
  EXPECT_EQ(report, cups.Output("desk"));

  ASSERT_EQ(0, PrintAlphabeticalList(dir, server + " PRINTER=office"));
  EXPECT_TRUE(WaitUntil([&] { return cups.Output("office").size() >= report.size(); }, 5000));
  EXPECT_EQ(dir.Read("alphaprn.fwx"), cups.Output("office"));
  EXPECT_EQ(report, cups.Output("desk"));
}

}  // namespace
}  // namespace fwgt::testing
