// Choice 6 printing through a real print spooler: a private cupsd with its own configuration,
// spool and socket in a temporary directory, and queues whose device is a file or a socket of
// the test's own: a raw queue, a text-only driver and a PDF driver, as a user's printers are.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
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

// What a command run by the shell writes on its standard output.
std::string ShellOutput(const std::string& command) {
  std::string out;
  if (FILE* f = ::popen(command.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    ::pclose(f);
  }
  return out;
}

// A port no one listens on: the one the kernel picks for a socket bound to port 0.
int FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  int port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
    port = ntohs(addr.sin_port);
  }
  if (fd >= 0) ::close(fd);
  return port;
}

bool Accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  const bool connected =
      fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  if (fd >= 0) ::close(fd);
  return connected;
}

// A cupsd of the test's own, listening only on a loopback port that was free, so it meets no
// system spooler and no port another test or service holds. A port rather than a socket file:
// a queue's options, its paper among them, are asked for at the address the spooler gives
// the queue, and for a client on a socket file that is the system spooler's port.
class PrivateSpooler {
 public:
  PrivateSpooler() {
    for (const char* d : {"spool", "tmp", "cache", "state", "out", "home"}) {
      std::filesystem::create_directories(dir_ / d);
    }
    // The filters of a driver run as an unprivileged user and keep temporary files.
    namespace fs = std::filesystem;
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    fs::permissions(dir_ / "tmp", fs::perms::all | fs::perms::sticky_bit);
    const std::string root = dir_.path().string();
    dir_.Write("cups-files.conf", "ServerRoot " + root + "\nRequestRoot " + root +
                                      "/spool\nTempDir " + root + "/tmp\nCacheDir " + root +
                                      "/cache\nStateDir " + root + "/state\nErrorLog " + root +
                                      "/error_log\nAccessLog " + root + "/access_log\nPageLog " +
                                      root + "/page_log\nFileDevice Yes\n");
    dir_.Write("report.ppd", kPassThroughPpd);
    // Another program may take the port between its test and the spooler's start; then the
    // spooler does not start, and another port is tried.
    for (int attempt = 0; attempt < 3 && !running_; ++attempt) Start(root);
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
  /// The environment of a client of this spooler: its address, and a home of its own, so
  /// that no default queue or option the user saved reaches the tests.
  std::string Environment() const {
    return "CUPS_SERVER=localhost:" + std::to_string(port_) + " HOME=" + (dir_ / "home").string();
  }
  std::string OutputPath(const std::string& queue) const { return (dir_ / "out" / queue).string(); }
  std::string Output(const std::string& queue) const {
    return dir_.Exists("out/" + queue) ? dir_.Read("out/" + queue) : std::string();
  }

  /// Adds a queue printing to the file out/<queue> through a driver that passes the bytes
  /// on; returns false when lpadmin fails.
  bool AddQueue(const std::string& queue) const {
    return AddQueue(queue, "file://" + (dir_ / "out" / queue).string(),
                    "-P " + (dir_ / "report.ppd").string());
  }
  /// Adds a queue with a device and a driver ("-m MODEL" or "-P PPD").
  bool AddQueue(const std::string& queue, const std::string& device,
                const std::string& driver) const {
    return Cups("lpadmin -p " + queue + " -E -v " + device + " " + driver) == 0;
  }
  bool SetDefault(const std::string& queue) const { return Cups("lpadmin -d " + queue) == 0; }
  /// True when the spooler offers this driver (a model lpinfo -m lists).
  bool HasModel(const std::string& model) const {
    return Cups("lpinfo -m | grep -q '^" + model + " '") == 0;
  }
  /// Waits until every job of the queue has left it, done or not.
  bool JobsDone(const std::string& queue) const {
    return WaitUntil([&] { return Captured("lpstat -o " + queue).empty(); }, 15000);
  }

 private:
  int Cups(const std::string& command) const {
    return std::system((Environment() + " " + command + " >/dev/null 2>&1").c_str());
  }
  std::string Captured(const std::string& command) const {
    return ShellOutput(Environment() + " " + command + " 2>&1");
  }
  void Start(const std::string& root) {
    port_ = FreeLoopbackPort();
    dir_.Write("cupsd.conf", "LogLevel warn\nListen 127.0.0.1:" + std::to_string(port_) +
                                 "\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                 "  </Limit>\n</Policy>\n");
    const std::string conf = root + "/cupsd.conf";
    const std::string files = root + "/cups-files.conf";
    std::vector<const char*> argv = {kCupsd, "-f",          "-c",   conf.c_str(),
                                     "-s",   files.c_str(), nullptr};
    exited_ = false;
    if (::posix_spawn(&pid_, kCupsd, nullptr, nullptr, const_cast<char**>(argv.data()), environ) !=
        0) {
      pid_ = 0;
      return;
    }
    running_ = WaitUntil([&] { return Accepts(port_) || Exited(); }, 5000) && !Exited();
  }
  bool Exited() {
    if (exited_) return true;
    int status = 0;
    exited_ = ::waitpid(pid_, &status, WNOHANG) == pid_;
    return exited_;
  }

  TempDir dir_;
  int port_ = 0;
  pid_t pid_ = 0;
  bool exited_ = false;
  bool running_ = false;
};

// A printer on the network as a raw queue meets it: a socket that takes one job's bytes.
class SocketPrinter {
 public:
  SocketPrinter() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
        ::listen(listener_, 1) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      return;
    }
    port_ = ntohs(addr.sin_port);
    reader_ = std::thread([this] { Take(); });
  }
  ~SocketPrinter() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (listener_ >= 0) ::close(listener_);
  }
  std::string uri() const { return "socket://127.0.0.1:" + std::to_string(port_); }
  /// The job's bytes, once the spooler has closed the connection.
  bool Received(std::string& bytes) {
    if (!WaitUntil([&] { return done_.load(); }, 15000)) return false;
    bytes = bytes_;
    return true;
  }

 private:
  bool Ready(int fd) const {
    pollfd p{fd, POLLIN, 0};
    while (!stop_) {
      if (::poll(&p, 1, 50) > 0) return true;
    }
    return false;
  }
  void Take() {
    if (!Ready(listener_)) return;
    const int conn = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (conn < 0) return;
    char buf[4096];
    while (Ready(conn)) {
      const ssize_t n = ::read(conn, buf, sizeof buf);
      if (n <= 0) break;
      bytes_.append(buf, static_cast<std::size_t>(n));
    }
    ::close(conn);
    done_ = true;
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread reader_;
  std::atomic<bool> stop_ = false;
  std::atomic<bool> done_ = false;
  std::string bytes_;
};

// Runs choice 6 for the alphabetical list to the printer and disk with these keys after the
// choice of destination, then quits; the run's standard error is left in .stderr.
int PrintAlphabeticalList(const TempDir& dir, const std::string& environment,
                          const std::string& keys = "07") {
  dir.Write(".stdin", "611" + keys);
  const std::string cmd = "cd '" + dir.path().string() + "' && env -u FWGT_LPT1 -u LPDEST " +
                          "-u PRINTER -u FWGT_LP_OPTIONS " + environment +
                          " '" FWGT_BINARY "' <.stdin >.stdout 2>.stderr";
  const int raw = std::system(cmd.c_str());
  std::filesystem::remove(dir.path() / ".stdin");
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The report's lines as a printer shows them: without line ends or trailing blanks, and
// without the form feeds a driver puts between its sheets.
std::vector<std::string> PrintedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      line.erase(line.find_last_not_of(" \r") + 1);
      lines.push_back(line);
      line.clear();
    } else if (c != '\f') {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// 450 names, printed with a top margin of 2 and 11 blank lines between pages: three report
// pages of 66 lines each, 195 lines in all.
std::string Report450(const TempDir& dir) {
  dir.Write("setup.fwx", fwgt::testing::Setup().Bytes());
  dir.Write("ALPHA.FWX", DataFileBytes(950314, 134502, NumberedNames(10001, 10450)));
  return "2\n7";
}

#define SKIP_WITHOUT_CUPS(cups)                                                              \
  if (::access(kCupsd, X_OK) != 0 || std::system("command -v lp lpadmin >/dev/null 2>&1"))   \
    GTEST_SKIP() << "cupsd, lp or lpadmin is not installed (packages cups and cups-client)"; \
  PrivateSpooler cups;                                                                       \
  if (!cups.running()) GTEST_SKIP() << cups.Why()

TEST(CupsPrintingTest, ReportReachesTheDefaultQueueOrTheOneNamedInTheEnvironment) {
  SKIP_WITHOUT_CUPS(cups);
  if (!cups.AddQueue("desk") || !cups.AddQueue("office") || !cups.SetDefault("desk")) {
    GTEST_SKIP() << "lpadmin could not set up the test queues: " << cups.Why();
  }

  TempDir dir;
  dir.Write("setup.fwx", fwgt::testing::Setup().Bytes());
  dir.Write("ALPHA.FWX", DataFileBytes(950314, 134502, {"FILE.ZIP", "README", "TELE.ARC"}));
  const std::string server = cups.Environment();

  ASSERT_EQ(0, PrintAlphabeticalList(dir, server));
  const std::string report = dir.Read("alphaprn.fwx");
  ASSERT_NE(std::string::npos, report.find("3 Files in Alphabetical List."));
  EXPECT_TRUE(WaitUntil([&] { return cups.Output("desk").size() >= report.size(); }, 5000));
  EXPECT_EQ(report, cups.Output("desk"));

  ASSERT_EQ(0, PrintAlphabeticalList(dir, server + " PRINTER=office"));
  EXPECT_TRUE(WaitUntil([&] { return cups.Output("office").size() >= report.size(); }, 5000));
  EXPECT_EQ(dir.Read("alphaprn.fwx"), cups.Output("office"));
  EXPECT_EQ(report, cups.Output("desk"));

  // The user's own spooler arguments, word by word, after ours: here a queue of their choice.
  std::filesystem::remove(cups.OutputPath("desk"));
  std::filesystem::remove(cups.OutputPath("office"));
  ASSERT_EQ(0, PrintAlphabeticalList(
                   dir, server + " PRINTER=office FWGT_LP_OPTIONS='-d desk  -t report'"));
  ASSERT_TRUE(cups.JobsDone("desk") && cups.JobsDone("office")) << cups.Why();
  EXPECT_EQ(dir.Read("alphaprn.fwx"), cups.Output("desk"));
  EXPECT_FALSE(std::filesystem::exists(cups.OutputPath("office")));
}

// A queue without a driver gets the bytes as they are, whatever the layout options say; a
// queue with a driver keeps the report's lines whole and its pages on sheets of their own.
TEST(CupsPrintingTest, TheReportKeepsItsLayoutOnEveryKindOfQueue) {
  SKIP_WITHOUT_CUPS(cups);
  TempDir dir;
  const std::string keys = Report450(dir);
  const std::string server = cups.Environment();

  SocketPrinter raw;
  ASSERT_TRUE(cups.AddQueue("raw", raw.uri(), "-m raw")) << cups.Why();
  ASSERT_EQ(0, PrintAlphabeticalList(dir, server + " PRINTER=raw", keys));
  const std::string report = dir.Read("alphaprn.fwx");
  ASSERT_EQ(195u, PrintedLines(report).size());
  std::string received;
  ASSERT_TRUE(raw.Received(received)) << cups.Why();
  EXPECT_EQ(report, received);

  const std::string text_only = "drv:///cupsfilters.drv/textonly.ppd";
  if (!cups.HasModel(text_only)) {
    GTEST_SKIP() << "no text-only driver here (package cups-filters)";
  }
  ASSERT_TRUE(cups.AddQueue("text", "file://" + cups.OutputPath("text"), "-m " + text_only));
  ASSERT_EQ(0, PrintAlphabeticalList(dir, server + " PRINTER=text", keys));
  ASSERT_TRUE(cups.JobsDone("text")) << cups.Why();
  // Printed again, so made again: its creation time may be a minute on.
  EXPECT_EQ(PrintedLines(dir.Read("alphaprn.fwx")), PrintedLines(cups.Output("text")));

  // A PDF printer with margins of its own, as a PostScript printer has: one sheet a page.
  const std::string pdf = "lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd";
  if (!cups.HasModel(pdf) || std::system("command -v pdfinfo >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "no PDF driver or no pdfinfo here (packages cups-filters, poppler-utils)";
  }
  ASSERT_TRUE(cups.AddQueue("pdf", "file://" + cups.OutputPath("pdf"), "-m " + pdf));
  ASSERT_EQ(0, PrintAlphabeticalList(dir, server + " PRINTER=pdf", keys));
  ASSERT_TRUE(cups.JobsDone("pdf")) << cups.Why();
  const std::string pages = "pdfinfo '" + cups.OutputPath("pdf") + "' | grep -q '^Pages: *3$'";
  EXPECT_EQ(0, std::system(pages.c_str())) << cups.Output("pdf").size() << " bytes of PDF";
}

// A raw queue's printer has the DOS letters and gets the report's bytes; a queue with a
// driver reads text as UTF-8 and gets the letters the screen shows, which its driver puts in
// the printer's own letters (here those of code page 437 again).
TEST(CupsPrintingTest, EachKindOfQueueGetsTheLettersItReads) {
  SKIP_WITHOUT_CUPS(cups);
  TempDir dir;
  dir.Write("setup.fwx", fwgt::testing::Setup().Bytes());
  const std::string cafe = "CAF\x82.ZIP";
  const std::string strasse =
      "STRA\xE1"
      "E.DOC";
  dir.Write("ALPHA.FWX", DataFileBytes(950314, 134502, {cafe, strasse}));
  const std::string server = cups.Environment();

  SocketPrinter raw;
  ASSERT_TRUE(cups.AddQueue("raw", raw.uri(), "-m raw")) << cups.Why();
  ASSERT_EQ(0, PrintAlphabeticalList(dir, server + " PRINTER=raw"));
  std::string received;
  ASSERT_TRUE(raw.Received(received)) << cups.Why();
  EXPECT_EQ(dir.Read("alphaprn.fwx"), received);

  const std::string text_only = "drv:///cupsfilters.drv/textonly.ppd";
  if (!cups.HasModel(text_only)) GTEST_SKIP() << "no text-only driver here (package cups-filters)";
  ASSERT_TRUE(cups.AddQueue("text", "file://" + cups.OutputPath("text"), "-m " + text_only));
  ASSERT_EQ(0, PrintAlphabeticalList(
                   dir, server + " PRINTER=text FWGT_LP_OPTIONS='-o PrinterEncoding=CP437'"));
  ASSERT_TRUE(cups.JobsDone("text")) << cups.Why();
  const std::string printed = cups.Output("text");
  EXPECT_NE(std::string::npos, printed.find("1  " + cafe)) << printed;
  EXPECT_NE(std::string::npos, printed.find("2  " + strasse)) << printed;
}

// The header line "Page n of m" of each sheet of a PDF and the top of its line, in points.
struct SheetHeader {
  std::string page;  // "Page 7 of 50"; empty on a sheet without a header
  double top = 0;
};

// A word of the PDF's text as it was printed. The PDF driver's font maps no glyph back to
// its character, so the text comes out as glyph numbers, the characters shifted by the
// font's order: the shift that makes a header's first word of it reads the whole line.
std::string PrintedText(std::string_view word) {
  std::string text;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '&') {
      text += word[i];
      continue;
    }
    const std::size_t end = word.find(';', i);
    const std::string_view entity = word.substr(i, end - i + 1);
    text += entity == "&amp;"    ? '&'
            : entity == "&lt;"   ? '<'
            : entity == "&gt;"   ? '>'
            : entity == "&quot;" ? '"'
                                 : '\'';
    i = end;
  }
  const std::string header = "FetchwrightCompendium";
  if (text.empty() || text.starts_with(header)) return text;
  const int shift = header[0] - text[0];
  for (char& c : text) c = static_cast<char>(c + shift);
  return text;
}

std::vector<SheetHeader> SheetHeaders(const std::string& pdf) {
  std::vector<SheetHeader> sheets;
  const std::string boxes = ShellOutput("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
  std::size_t at = 0;
  while ((at = boxes.find('<', at)) != std::string::npos) {
    if (boxes.compare(at, 6, "<page ") == 0) sheets.emplace_back();
    const std::size_t top = boxes.find("yMin=\"", at);
    if (boxes.compare(at, 6, "<word ") == 0 && top != std::string::npos && !sheets.empty()) {
      const std::size_t start = boxes.find('>', at) + 1;
      const std::string text =
          PrintedText(std::string_view(boxes).substr(start, boxes.find("</word>", start) - start));
      if (const std::size_t page = text.find("Page ");
          text.starts_with("Fetchwright") && page != std::string::npos) {
        sheets.back() = {text.substr(page), std::stod(boxes.substr(top + 6))};
      }
    }
    ++at;
  }
  return sheets;
}

// Fifty report pages come out on fifty sheets of the queue's paper, A4 or Letter, with 11 or
// 15 blank lines between pages, each page's header at the same height on every sheet; the
// queue is the one lp takes the job to. The user's own pitch or paper still wins.
TEST(CupsPrintingTest, EachReportPageFillsASheetOfTheQueuesPaper) {
  SKIP_WITHOUT_CUPS(cups);
  const std::string pdf = "lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd";
  if (!cups.HasModel(pdf) || std::system("command -v pdfinfo pdftotext >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "no PDF driver or no pdfinfo here (packages cups-filters, poppler-utils)";
  }
  for (const char* paper : {"A4", "Letter"}) {
    const std::string queue = paper;
    ASSERT_TRUE(cups.AddQueue(queue, "file://" + cups.OutputPath(queue),
                              "-m " + pdf + " -o PageSize=" + paper))
        << cups.Why();
  }
  ASSERT_TRUE(cups.SetDefault("A4")) << cups.Why();
  TempDir dir;
  dir.Write("setup.fwx", fwgt::testing::Setup().Bytes());
  dir.Write("ALPHA.FWX", DataFileBytes(950314, 134502, NumberedNames(10001, 19999)));

  struct Case {
    std::string blank_lines;  // as typed; empty for the default of 11
    std::string environment;
    std::string queue;
    std::string sheet_size;  // as pdfinfo gives it
    int sheets;
  } cases[] = {
      {"", "", "A4", "595 x 842", 50},
      {"", "PRINTER=Letter", "Letter", "612 x 792", 50},
      {"15", "PRINTER=Letter FWGT_LP_OPTIONS='-d A4'", "A4", "595 x 842", 50},
      {"15", "LPDEST=Letter", "Letter", "612 x 792", 50},
      // Six lines an inch of the user's own: on A4 the pages drift up the sheets, as before.
      {"", "FWGT_LP_OPTIONS='-o lpi=6'", "A4", "595 x 842", 48},
      {"", "PRINTER=Letter FWGT_LP_OPTIONS='-o media=A4'", "Letter", "595 x 842", 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment + ", blank lines '" + c.blank_lines + "'");
    std::filesystem::remove(cups.OutputPath(c.queue));
    ASSERT_EQ(0, PrintAlphabeticalList(dir, cups.Environment() + " " + c.environment,
                                       "2" + c.blank_lines + "\n7"));
    ASSERT_TRUE(cups.JobsDone(c.queue)) << cups.Why();
    const std::string info = ShellOutput("pdfinfo '" + cups.OutputPath(c.queue) + "'");
    EXPECT_NE(std::string::npos, info.find("Pages:           " + std::to_string(c.sheets) + "\n"))
        << info;
    EXPECT_NE(std::string::npos, info.find("Page size:       " + c.sheet_size + " pts")) << info;
    if (c.sheets != 50) continue;
    const std::vector<SheetHeader> sheets = SheetHeaders(cups.OutputPath(c.queue));
    ASSERT_EQ(50u, sheets.size());
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      EXPECT_EQ("Page " + std::to_string(i + 1) + " of 50", sheets[i].page) << "sheet " << i + 1;
      EXPECT_NEAR(sheets[0].top, sheets[i].top, 0.01) << "sheet " << i + 1;
    }
  }
}

// With no scheduler to take the job, the spooler's own words reach standard error at the end
// (and the screen, which waits for a key: see the print scenarios), with the cause lp leaves
// out; the report stays on disk.
TEST(CupsPrintingTest, APrintThatFailsIsToldInTheSpoolersWords) {
  if (std::system("command -v lp >/dev/null 2>&1") != 0) GTEST_SKIP() << "lp is not installed";
  TempDir dir;
  dir.Write("setup.fwx", fwgt::testing::Setup().Bytes());
  dir.Write("ALPHA.FWX", DataFileBytes(950314, 134502, {"FILE.ZIP"}));
  const int status = PrintAlphabeticalList(dir, "CUPS_SERVER=" + (dir / "no.sock").string(), "0k7");
  EXPECT_NE(3, status) << "a key was missing: " << dir.Read(".stderr");
  const std::string report = dir.Read(".stderr");
  EXPECT_NE(std::string::npos,
            report.find("fwgt: earlier in this run: the report ALPHAPRN.FWX was not printed: "))
      << report;
  EXPECT_NE(std::string::npos, report.find("scheduler (cupsd) is not running: lp: ")) << report;
  EXPECT_NE(std::string::npos, dir.Read("alphaprn.fwx").find("1 Files in Alphabetical List."));
}

}  // namespace
}  // namespace fwgt::testing
