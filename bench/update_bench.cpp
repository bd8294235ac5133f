// Times `fwgt /U` on a full-sized directory beside `grep -c Receive` on the same usage log,
// in paired runs, for a long log and a small one, and reports the peak memory. Run by hand:
//   update_bench [path/to/fwgt] [log lines | small] [keep]
// "small" runs only the two 10,000-line cases (the nightly run's fixed costs); "keep" leaves
// the prepared directories in place for a profiler.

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

std::string ResultLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line, result;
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

struct Paired {
  double grep_seconds = 0;  // medians
  double update_seconds = 0;
  double ratio = 0;      // median of the pairs' ratios
  long grep_rss_kb = 0;  // peaks
  long update_rss_kb = 0;
  int status = 0;
};

// grep and the update in turn, so that both meet the machine in the same state; the ratio
// of each pair is what counts on a machine whose speed drifts.
Paired RunPaired(int pairs, const fs::path& source, const fs::path& work, const std::string& fwgt,
                 const fs::path& out_file) {
  Paired p;
  std::vector<double> grep_s, update_s, ratios;
  for (int i = 0; i < pairs; ++i) {
    Outcome g = FreshRun(source, work, {"grep", "-c", "Receive", "TM.USE"}, out_file);
    Outcome u = FreshRun(source, work, {fwgt, "/U"}, out_file);
    grep_s.push_back(g.seconds);
    update_s.push_back(u.seconds);
    ratios.push_back(u.seconds / g.seconds);
    p.grep_rss_kb = std::max(p.grep_rss_kb, g.max_rss_kb);
    p.update_rss_kb = std::max(p.update_rss_kb, u.max_rss_kb);
    if (u.status != 0) p.status = u.status;
  }
  p.grep_seconds = Median(grep_s);
  p.update_seconds = Median(update_s);
  p.ratio = Median(ratios);
  return p;
}

// Prepares a typical directory with a log of the given length and times it against grep.
bool CompareWithGrep(const fs::path& root, const std::string& fwgt, long log_lines, int pairs,
                     bool backup = false) {
  const std::string name = std::to_string(log_lines) + (backup ? "-backup" : "");
  const fs::path dir = root / ("typical-" + name);
  fs::create_directories(dir);
  WriteSetup(dir, backup);
  BuildTypical(dir, log_lines);
  const fs::path out = root / "stdout.txt";
  std::printf("usage log: %ld lines, %.1f MB; data files: %d records; back-up %s; %d paired runs\n",
              log_lines, fs::file_size(dir / "TM.USE") / 1e6, kRecords, backup ? "YES" : "NO",
              pairs);
  Paired p = RunPaired(pairs, dir, root / ("run-" + name), fwgt, out);
  std::printf("  grep -c Receive TM.USE   %7.3f s  peak %6.1f MB\n", p.grep_seconds,
              p.grep_rss_kb / 1024.0);
  std::printf("  fwgt /U                  %7.3f s  peak %6.1f MB  exit %d  (%.2f x grep)\n",
              p.update_seconds, p.update_rss_kb / 1024.0, p.status, p.ratio);
  std::printf("    %s\n", ResultLine(out).c_str());
  return p.status == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string fwgt = fs::absolute(argc > 1 ? argv[1] : "build/fwgt").string();
  const bool small_only = argc > 2 && std::string(argv[2]) == "small";
  const long log_lines = argc > 2 && !small_only ? std::atol(argv[2]) : 1000000;
  const fs::path root = fs::temp_directory_path() / ("fwgt-bench-" + std::to_string(getpid()));
  bool ok = small_only || CompareWithGrep(root, fwgt, log_lines, 7);
  // A small log shows the fixed costs: the loads, the merge, the writes.
  ok &= CompareWithGrep(root, fwgt, 10000, 15);
  // The nightly run: a small log, both files backed up on the way.
  ok &= CompareWithGrep(root, fwgt, 10000, 15, true);

  Outcome worst;
  worst.status = 0;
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
    std::printf("  %s\n", ResultLine(out).c_str());
  }
  if (argc > 3 && std::string(argv[3]) == "keep") {
    std::printf("kept %s\n", root.c_str());
  } else {
    fs::remove_all(root);
  }
  return ok && worst.status == 0 ? 0 : 1;
}
