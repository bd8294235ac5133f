// Times `fwgt /U` on a full-sized directory beside `grep -c Receive` on the same usage log
// (writing its count to a file) and beside update_floor, a static C program doing the same
// update with the same locks, checks, bytes, back-ups, log marks and syncs, whose files are
// checked byte for byte against fwgt's; all three in rounds, for a long log and a small one, with the peak memory
// and the ratios of each round's times. Run by hand:
//   update_bench [path/to/fwgt] [log lines | small | realistic [log lines ...]] [keep]
// "small" runs only the two 10,000-line cases (the nightly run's fixed costs); "realistic"
// runs only the log a calling program writes (one line in four a download, the rest its
// calls, log-ons, uploads and aborted transfers), with back-ups, at 10,000, 100,000,
// 1,000,000 and 4,000,000 lines or at the sizes given; "keep" leaves the prepared directories
// in place for a profiler.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 9700;
constexpr int kNewNames = 290;
constexpr int kNewDuplicates = 9;  // new log lines naming files already recorded

const char* const kExtensions[] = {"ZIP", "ARC", "LZH", "TXT", "EXE", "GIF", "QWK", ""};

// Distinct names spread over the alphabet: a letter, five digits, an extension.
std::string NameOf(int i) {
  char base[16];
  std::snprintf(base, sizeof base, "%c%05d", 'A' + (i * 37) % 26, i);
  const char* ext = kExtensions[i % std::size(kExtensions)];
  return *ext ? std::string(base) + "." + ext : std::string(base);
}

std::string Slot(const std::string& name) {
  std::string s = name;
  s.resize(12, ' ');
  return s;
}

std::string ExtKey(const std::string& slot) {
  std::size_t dot = slot.find('.');
  if (dot == std::string::npos) return {};
  std::string key = slot.substr(dot + 1);
  return key.substr(0, key.find(' '));
}

void WriteDataFile(const fs::path& file, std::vector<std::string> slots, bool by_extension) {
  if (by_extension) {
    std::sort(slots.begin(), slots.end(), [](const std::string& x, const std::string& y) {
      bool xd = x.find('.') != std::string::npos, yd = y.find('.') != std::string::npos;
      if (xd != yd) return yd;
      if (xd && ExtKey(x) != ExtKey(y)) return ExtKey(x) < ExtKey(y);
      return x < y;
    });
  } else {
    std::sort(slots.begin(), slots.end());
  }
  std::ofstream out(file, std::ios::binary);
  out << "FetchwrightCompendium v3.01\r\n 260101 \r\n 120000 \r\n " << slots.size() << " \r\n";
  for (const std::string& s : slots) out << s << "\r\n";
}

std::string LogLine(int h, int m, int s, int month, int day, int yy, const char* action,
                    const std::string& name, const char* result) {
  char line[160];
  std::snprintf(line, sizeof line, "%02d:%02d:%02d %02d-%02d-%02d  %s %s Zmodem  %5d cps  %s\r\n",
                h, m, s, month, day, yy, action, name.c_str(), 1000 + (h * 7 + s) % 9000, result);
  return line;
}

// The typical directory: full data files, a long log of old lines ending in a few new ones.
void BuildTypical(const fs::path& dir, long log_lines) {
  std::vector<std::string> slots;
  for (int i = 0; i < kRecords; ++i) slots.push_back(Slot(NameOf(i)));
  WriteDataFile(dir / "ALPHA.FWX", slots, false);
  WriteDataFile(dir / "EXTEN.FWX", slots, true);

  std::ofstream log(dir / "TM.USE", std::ios::binary);
  unsigned seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245 + 12345, (seed >> 8) & 0xffffff; };
  const long old_lines = log_lines - kNewNames - kNewDuplicates;
  for (long n = 0; n < old_lines; ++n) {
    unsigned r = next();
    const char* action = r % 10 == 0 ? "Send   " : "Receive";
    const char* result = r % 10 == 1 ? "aborted" : "success";
    int day = 1 + static_cast<int>(n * 31 / old_lines);
    log << LogLine(static_cast<int>(r % 24), static_cast<int>(r / 24 % 60),
                   static_cast<int>(r / 1440 % 60), 12, day, 25, action,
                   NameOf(static_cast<int>(r % kRecords)), result);
  }
  for (int k = 0; k < kNewNames + kNewDuplicates; ++k) {
    int i = k < kNewNames ? kRecords + k : (k - kNewNames) * 97;
    log << LogLine(8 + k / 60, k % 60, 0, 1, 2, 26, "Receive", NameOf(i), "success");
  }
}

// A calling program's log: sessions of dials (some busy), a connect, a log-on and its script,
// downloads (some aborted and tried again), an upload now and then and the hang-up, so that
// about one line in four is a successful download and grep finds its word on fewer lines.
// The last session of each day holds the new names.
class SessionLog {
 public:
  explicit SessionLog(std::ofstream& out) : out_(out) {}

  long lines() const { return lines_; }
  void set_day(int month, int day, int yy) { month_ = month, day_ = day, yy_ = yy; }
  void set_clock(int seconds) { clock_ = seconds; }
  void set_seed(unsigned seed) { seed_ = seed; }

  // One session with the given downloads (names), as far as `budget` lines allow.
  void Session(const std::vector<std::string>& names, long budget) {
    budget_ = budget;
    const char* board = kBoards[Next() % std::size(kBoards)];
    for (int busy = static_cast<int>(Next() % 4); busy > 0; --busy) {
      Event("Dial   ", std::string(board) + "  1-555-0142");
      Event("Busy   ", board);
    }
    Event("Dial   ", std::string(board) + "  1-555-0142");
    Event("Connect", std::string(board) + "  14400 baud");
    Event("Logon  ", board);
    if (Next() % 2 == 0) Event("Script ", "LOGON.SCR completed");
    for (const std::string& name : names) {
      if (Next() % 5 == 0) Transfer("Receive", name, "aborted");
      if (Next() % 6 == 0) Transfer("Send   ", "UPLOAD.ZIP", "success");
      Transfer("Receive", name, "success");
    }
    Event("Hangup ", board);
  }

 private:
  static constexpr const char* kBoards[] = {"CHANNEL 1", "EXEC-PC BBS", "THE SOURCE",
                                            "BLACK CAT BBS", "SOFTWARE CREATIONS"};

  unsigned Next() { return seed_ = seed_ * 1103515245 + 12345, (seed_ >> 8) & 0xffffff; }

  void Write(const std::string& text) {
    if (lines_ >= budget_) return;
    clock_ = (clock_ + 7 + static_cast<int>(Next() % 200)) % 86400;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d %02d-%02d-%02d  ", clock_ / 3600,
                  clock_ / 60 % 60, clock_ % 60, month_, day_, yy_);
    out_ << stamp << text << "\r\n";
    ++lines_;
  }
  void Event(const char* action, const std::string& what) {
    Write(std::string(action) + " " + what);
  }
  void Transfer(const char* action, const std::string& name, const char* result) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %-12s Zmodem  %4u cps  %s", action, name.c_str(),
                  1150 + Next() % 1100, result);
    Write(text);
  }

  std::ofstream& out_;
  long lines_ = 0;
  long budget_ = 0;
  int month_ = 1, day_ = 1, yy_ = 26;
  int clock_ = 0;
  unsigned seed_ = 4242;
};

// The typical directory again, with the log a calling program writes: old sessions naming
// recorded files through December, then a morning of sessions with the new names.
void BuildRealistic(const fs::path& dir, long log_lines) {
  std::vector<std::string> slots;
  for (int i = 0; i < kRecords; ++i) slots.push_back(Slot(NameOf(i)));
  WriteDataFile(dir / "ALPHA.FWX", slots, false);
  WriteDataFile(dir / "EXTEN.FWX", slots, true);

  std::vector<std::string> fresh;
  for (int k = 0; k < kNewNames + kNewDuplicates; ++k) {
    fresh.push_back(NameOf(k < kNewNames ? kRecords + k : (k - kNewNames) * 97));
  }
  // The new morning's length, measured by writing it once to nowhere.
  auto morning = [&fresh](SessionLog& log, long budget) {
    log.set_day(1, 2, 26);
    log.set_clock(8 * 3600);
    log.set_seed(99);
    for (std::size_t k = 0; k < fresh.size(); k += 4) {
      log.Session({fresh.begin() + k, fresh.begin() + std::min(k + 4, fresh.size())}, budget);
    }
  };
  std::ofstream nowhere;
  SessionLog measure(nowhere);
  morning(measure, log_lines);
  const long old_lines = log_lines - measure.lines();

  std::ofstream out(dir / "TM.USE", std::ios::binary);
  SessionLog log(out);
  unsigned seed = 777;
  while (log.lines() < old_lines) {
    log.set_day(12, 1 + static_cast<int>(log.lines() * 31 / old_lines), 25);
    std::vector<std::string> names;
    seed = seed * 1103515245 + 12345;
    for (unsigned n = 1 + (seed >> 8) % 5; n > 0; --n) {
      seed = seed * 1103515245 + 12345;
      names.push_back(NameOf(static_cast<int>((seed >> 8) % kRecords)));
    }
    log.Session(names, old_lines);
  }
  morning(log, log_lines);
}

// The merge's worst case: empty data files and a log of 9999 new names in falling order,
// so every name but the first needs its own exchange passes.
void BuildWorstMerge(const fs::path& dir) {
  WriteDataFile(dir / "ALPHA.FWX", {}, false);
  WriteDataFile(dir / "EXTEN.FWX", {}, true);
  std::vector<std::string> names;
  for (int i = 0; i < 9999; ++i) names.push_back(NameOf(i));
  std::sort(names.rbegin(), names.rend());
  std::ofstream log(dir / "TM.USE", std::ios::binary);
  for (int k = 0; k < 9999; ++k) {
    log << LogLine(k / 3600 % 24, k / 60 % 60, k % 60, 1, 2 + k / 86400, 26, "Receive", names[k],
                   "success");
  }
}

// With back-up YES each data file is backed up under its default name, unasked.
void WriteSetup(const fs::path& dir, bool backup = false) {
  std::ofstream out(dir / "setup.fwx", std::ios::binary);
  out << "TM.USE\r\n\r\n 9999 \r\n 0 \r\nENABLED\r\n" << (backup ? "YES" : "NO")
      << "\r\nno\r\n 3 \r\n";
}

struct Outcome {
  double seconds = 0;
  long max_rss_kb = 0;
  int status = -1;
};

// Runs a program in dir with stdin from /dev/null and stdout to a file.
Outcome RunIn(const fs::path& dir, std::vector<std::string> argv, const fs::path& out_file) {
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    int in = open("/dev/null", O_RDONLY);
    int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Outcome o;
  o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  o.max_rss_kb = usage.ru_maxrss;
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return o;
}

// What a run of the update leaves: each file it writes or backs up, its log marks, and its
// output.
struct Written {
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes ("" when missing)
  std::string output;
};

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Written WrittenIn(const fs::path& work, const fs::path& out_file) {
  Written w;
  for (const char* name : {"ALPHA.FWX", "EXTEN.FWX", "ALPHA.BAK", "EXTEN.BAK", ".fwgt.marks"}) {
    w.files.emplace_back(name, Contents(work / name));
  }
  w.output = Contents(out_file);
  return w;
}

// The first thing the floor left otherwise than fwgt did, or "" when it left the same bytes.
std::string FirstDifference(const Written& fwgt, const Written& floor) {
  for (std::size_t i = 0; i < fwgt.files.size(); ++i) {
    if (fwgt.files[i].second != floor.files[i].second) return fwgt.files[i].first;
  }
  return fwgt.output == floor.output ? "" : "the output";
}

std::string ResultLine(const std::string& output) {
  std::string line, result;
  std::istringstream in(output);
  while (std::getline(in, line)) {
    if (line.find("retrieved:") != std::string::npos) result = line;
  }
  result.erase(0, result.find_first_not_of(' '));
  result.erase(result.find_last_not_of(' ') + 1);
  return result;
}

// Puts the prepared data files back before a run, so each update starts from the same files,
// and writes everything out first, so that no run waits for the copies to reach the disk.
// The log is never written, so it stays where it is.
Outcome FreshRun(const fs::path& source, const fs::path& work, const std::vector<std::string>& argv,
                 const fs::path& out_file) {
  if (!fs::exists(work / "TM.USE")) {
    fs::remove_all(work);
    fs::copy(source, work);
  }
  for (const char* file : {"ALPHA.FWX", "EXTEN.FWX"}) {
    fs::copy_file(source / file, work / file, fs::copy_options::overwrite_existing);
  }
  ::sync();
  return RunIn(work, argv, out_file);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

enum Runner { kGrep, kFwgt, kFloor, kRunners };

// One runner's runs: their times, its peak memory, its last bad status.
struct Runs {
  std::vector<double> seconds;
  long peak_kb = 0;
  int status = 0;
};

struct Rounds {
  Runs runs[kRunners];
  std::vector<double> fwgt_over_grep, floor_over_grep, fwgt_over_floor;
  std::string result;      // fwgt's result line
  std::string difference;  // the first file the floor wrote otherwise, "" when none
};

// grep, fwgt and the floor in each round, in an order that turns by one each round, so that
// each meets the machine in the same state as often as the others; the ratios within each
// round are what count on a machine whose speed drifts. After each round the floor's files
// and output are compared with fwgt's, byte for byte.
Rounds RunRounds(int rounds, const fs::path& source, const fs::path& work, const std::string& fwgt,
                 const fs::path& out_file) {
  const std::vector<std::string> argv[kRunners] = {
      {"grep", "-c", "Receive", "TM.USE"}, {fwgt, "/U"}, {FWGT_UPDATE_FLOOR}};
  Rounds r;
  for (int i = 0; i < rounds; ++i) {
    double seconds[kRunners] = {};
    Written written[kRunners];
    for (int k = 0; k < kRunners; ++k) {
      const int who = (i + k) % kRunners;
      const Outcome o = FreshRun(source, work, argv[who], out_file);
      seconds[who] = o.seconds;
      Runs& runs = r.runs[who];
      runs.seconds.push_back(o.seconds);
      runs.peak_kb = std::max(runs.peak_kb, o.max_rss_kb);
      if (o.status != 0) runs.status = o.status;
      if (who != kGrep) written[who] = WrittenIn(work, out_file);
    }
    r.fwgt_over_grep.push_back(seconds[kFwgt] / seconds[kGrep]);
    r.floor_over_grep.push_back(seconds[kFloor] / seconds[kGrep]);
    r.fwgt_over_floor.push_back(seconds[kFwgt] / seconds[kFloor]);
    r.result = ResultLine(written[kFwgt].output);
    if (r.difference.empty()) r.difference = FirstDifference(written[kFwgt], written[kFloor]);
  }
  return r;
}

enum class LogKind { kBench, kRealistic };

// One line of the closing table: a log's size and the three medians of ratios.
struct Measured {
  long log_lines = 0;
  double fwgt_over_grep = 0, floor_over_grep = 0, fwgt_over_floor = 0;
  long fwgt_peak_kb = 0;
};

// Prepares a typical directory with a log of the given length and times fwgt against grep
// and the floor. False when fwgt failed or the floor's files were not the same as its.
bool CompareWithGrep(const fs::path& root, const std::string& fwgt, long log_lines, int rounds,
                     std::vector<Measured>& table, bool backup = false,
                     LogKind kind = LogKind::kBench) {
  const bool realistic = kind == LogKind::kRealistic;
  const std::string name =
      std::to_string(log_lines) + (backup ? "-backup" : "") + (realistic ? "-realistic" : "");
  const fs::path dir = root / ("typical-" + name);
  fs::create_directories(dir);
  WriteSetup(dir, backup);
  if (realistic) {
    BuildRealistic(dir, log_lines);
  } else {
    BuildTypical(dir, log_lines);
  }
  const fs::path out = root / "stdout.txt";
  std::printf(
      "usage log: %ld lines%s, %.1f MB; data files: %d records; back-up %s; %d rounds of the "
      "three in turn\n",
      log_lines, realistic ? " as a calling program writes it" : "",
      fs::file_size(dir / "TM.USE") / 1e6, kRecords, backup ? "YES" : "NO", rounds);
  const Rounds r = RunRounds(rounds, dir, root / ("run-" + name), fwgt, out);
  const Runs& g = r.runs[kGrep];
  const Runs& u = r.runs[kFwgt];
  const Runs& f = r.runs[kFloor];
  std::printf("  grep -c Receive TM.USE   %7.4f s  peak %6.1f MB\n", Median(g.seconds),
              g.peak_kb / 1024.0);
  std::printf("  floor (static C)         %7.4f s  peak %6.1f MB  exit %d  (%.2f x grep)\n",
              Median(f.seconds), f.peak_kb / 1024.0, f.status, Median(r.floor_over_grep));
  std::printf(
      "  fwgt /U                  %7.4f s  peak %6.1f MB  exit %d  (%.2f x grep, %.3f x floor)\n",
      Median(u.seconds), u.peak_kb / 1024.0, u.status, Median(r.fwgt_over_grep),
      Median(r.fwgt_over_floor));
  std::printf("    %s\n", r.result.c_str());
  if (!r.difference.empty()) {
    std::printf("    the floor wrote %s otherwise than fwgt: its time is no floor\n",
                r.difference.c_str());
  }
  table.push_back({log_lines, Median(r.fwgt_over_grep), Median(r.floor_over_grep),
                   Median(r.fwgt_over_floor), u.peak_kb});
  return u.status == 0 && f.status == 0 && r.difference.empty();
}

// The medians again, one line a log.
void PrintTable(const std::vector<Measured>& table) {
  std::printf("\n| log | fwgt | floor | fwgt over floor | fwgt peak |\n");
  std::printf("|---|---:|---:|---:|---:|\n");
  for (const Measured& m : table) {
    std::printf("| %ld | %.2fx grep | %.2fx | %.3f | %.1f MB |\n", m.log_lines, m.fwgt_over_grep,
                m.floor_over_grep, m.fwgt_over_floor, m.fwgt_peak_kb / 1024.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string fwgt = fs::absolute(argc > 1 ? argv[1] : "build/fwgt").string();
  std::vector<std::string> args(argv + std::min(argc, 2), argv + argc);
  const bool keep = !args.empty() && args.back() == "keep";
  if (keep) args.pop_back();
  const fs::path root = fs::temp_directory_path() / ("fwgt-bench-" + std::to_string(getpid()));
  bool ok = true;
  std::vector<Measured> table;
  Outcome worst;
  worst.status = 0;
  if (!args.empty() && args[0] == "realistic") {
    std::vector<long> sizes;
    for (std::size_t i = 1; i < args.size(); ++i) sizes.push_back(std::atol(args[i].c_str()));
    if (sizes.empty()) sizes = {10000, 100000, 1000000, 4000000};
    for (long lines : sizes) {
      ok &= CompareWithGrep(root, fwgt, lines, lines <= 100000 ? 21 : 7, table, true,
                            LogKind::kRealistic);
    }
  } else {
    const bool small_only = !args.empty() && args[0] == "small";
    const long log_lines = !args.empty() && !small_only ? std::atol(args[0].c_str()) : 1000000;
    ok = small_only || CompareWithGrep(root, fwgt, log_lines, 7, table);
    // A small log shows the fixed costs: the loads, the merge, the writes.
    ok &= CompareWithGrep(root, fwgt, 10000, 21, table);
    // The nightly run: a small log, both files backed up on the way.
    ok &= CompareWithGrep(root, fwgt, 10000, 21, table, true);
    if (!small_only) {
      fs::create_directories(root / "worst");
      WriteSetup(root / "worst");
      BuildWorstMerge(root / "worst");
      const fs::path out = root / "stdout.txt";
      worst = FreshRun(root / "worst", root / "run", {fwgt, "/U"}, out);
      std::printf(
          "fwgt /U, worst merge     %7.3f s  peak %6.1f MB  exit %d  (9999 names in falling "
          "order into empty files)\n",
          worst.seconds, worst.max_rss_kb / 1024.0, worst.status);
      std::printf("  %s\n", ResultLine(Contents(out)).c_str());
    }
  }
  PrintTable(table);
  if (keep) {
    std::printf("kept %s\n", root.c_str());
  } else {
    fs::remove_all(root);
  }
  return ok && worst.status == 0 ? 0 : 1;
}
