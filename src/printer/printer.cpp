#include "printer/printer.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

#include "files/unique_fd.h"
#include "printer/printer_paper.h"
#include "printer/spooler_run.h"

namespace fwgt::printer {

using files::UniqueFd;

namespace {

// What a report needs to come out as it was laid out: a driver would otherwise pick its own
// pitch and margins, move the text right and wrap every full-width line.
constexpr const char* kNoMargins[] = {"page-left=0", "page-right=0", "page-top=0", "page-bottom=0"};
// The pitch of continuous paper, and of a job whose paper is not known.
constexpr std::string_view kLinesPerInch = "6";

// A spooler's message is shown on one screen line or two; more would be noise.
constexpr std::size_t kMessageLimit = 240;
// More than any queue's option listing holds.
constexpr std::size_t kListingLimit = 256 * 1024;

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) words.emplace_back(s.substr(start, i - start));
  }
  return words;
}

// A spooler's standard error as one line: line ends and other control bytes become blanks,
// runs of blanks one blank, and the text is cut to what a screen line or two can show.
std::string OneLine(std::string_view text) {
  std::string line;
  for (char c : text) {
    const bool blank = static_cast<unsigned char>(c) <= ' ' || c == 0x7F;
    if (blank) {
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += c;
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  if (line.size() > kMessageLimit) line = line.substr(0, kMessageLimit - 3) + "...";
  return line;
}

struct SpoolerRun {
  bool started = false;         // the program could be started at all
  bool ran_and_failed = false;  // it ended in time and said it failed
  std::string failure;          // empty when it ran and reported success
};

// Starts one spooler command and waits for it within the bound, its standard error kept for
// the failure.
SpoolerRun RunSpooler(const std::vector<std::string>& command, const std::string& file,
                      std::chrono::milliseconds bound) {
  std::vector<std::string> args = command;
  args.push_back(file);
  const std::string name = std::filesystem::path(command[0]).filename().string();
  // The spooler's output and any question it might ask stay off the program's screen; its
  // error messages are kept to tell the user what went wrong.
  const BoundedRun ran = RunWithin(std::move(args), 2, WaitFor::kExit, bound, 4 * kMessageLimit);
  SpoolerRun run;
  run.started = ran.started;
  if (!ran.started) return run;
  if (!ran.in_time) {
    run.failure = name + " gave no answer within " + BoundText(bound) + " and was stopped";
    return run;
  }
  const int status = ran.status;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return run;
  run.ran_and_failed = true;
  if (const std::string message = OneLine(ran.output); !message.empty()) {
    run.failure = message;
  } else if (WIFEXITED(status)) {
    run.failure = name + " ended with exit status " + std::to_string(WEXITSTATUS(status));
  } else {
    run.failure = name + " was stopped by signal " + std::to_string(WTERMSIG(status));
  }
  return run;
}

// What a program writes on its standard output within the bound; nothing when it cannot be
// started or does not finish its answer in time. A spooler that does not answer holds no
// print up.
std::optional<std::string> OutputWithin(const std::vector<std::string>& command,
                                        std::chrono::milliseconds bound, bool c_messages = false) {
  BoundedRun ran = RunWithin(command, 1, WaitFor::kOutputEnd, bound, kListingLimit, c_messages);
  if (!ran.in_time) return std::nullopt;
  return std::move(ran.output);
}

// What the user's own spooler words say about the job: the queue lp takes it to (-d), the
// server and user it is sent as (-h, -U, -E), and the paper asked for (-o media=..., -o
// PageSize=...). The last of each wins, as with lp.
struct JobWords {
  std::vector<std::string> connection;
  std::optional<std::string> queue;
  std::optional<std::string> paper;
};

JobWords ReadJobWords(const std::vector<std::string>& words) {
  JobWords job;
  std::optional<std::string> server;
  std::optional<std::string> user;
  bool encrypted = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word.size() < 2 || word[0] != '-') continue;
    const char letter = word[1];
    if (word == "-E") encrypted = true;
    // lp's options that take a value, joined to the letter or as the next word.
    if (std::string_view("dhUontqHPi").find(letter) == std::string_view::npos) continue;
    std::string value = word.substr(2);
    if (value.empty()) {
      if (i + 1 == words.size()) break;
      value = words[++i];
    }
    if (letter == 'd') job.queue = value;
    if (letter == 'h') server = value;
    if (letter == 'U') user = value;
    if (letter != 'o') continue;
    const std::size_t equals = value.find('=');
    const std::string name = AsciiUpper(value.substr(0, equals));
    if (equals != std::string::npos && (name == "MEDIA" || name == "PAGESIZE")) {
      job.paper = value.substr(equals + 1);
    }
  }
  if (encrypted) job.connection.push_back("-E");
  for (const auto& [flag, value] : {std::pair{"-h", server}, std::pair{"-U", user}}) {
    if (!value) continue;
    job.connection.push_back(flag);
    job.connection.push_back(*value);
  }
  return job;
}

// The sheet the user's media names: "A4", or the size among its words ("A4,Tray2").
std::optional<long> AskedSheetHeight(std::string_view media) {
  while (true) {
    const std::size_t comma = media.find(',');
    if (std::optional<long> height = SheetHeight(media.substr(0, comma))) return height;
    if (comma == std::string_view::npos) return std::nullopt;
    media.remove_prefix(comma + 1);
  }
}

std::vector<std::vector<std::string>> Commands(
    const std::vector<std::vector<std::string>>& programs, std::string_view lines_per_inch,
    const std::vector<std::string>& user_words) {
  std::vector<std::string> options = {"-o", "cpi=10", "-o", "lpi=" + std::string(lines_per_inch)};
  for (const char* option : kNoMargins) {
    options.push_back("-o");
    options.push_back(option);
  }
  // The user's words come last, so that an option of theirs wins over ours.
  options.insert(options.end(), user_words.begin(), user_words.end());
  std::vector<std::vector<std::string>> commands;
  for (std::vector<std::string> command : programs) {
    command.insert(command.end(), options.begin(), options.end());
    commands.push_back(std::move(command));
  }
  return commands;
}

std::string HostFailure(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

// A copy of a report in the letters a queue with a driver reads, under the report's own name
// (which the job is titled by) in a directory of its own, made for one job and gone with it.
class DriverCopy {
 public:
  DriverCopy(const std::filesystem::path& report, std::string_view text) {
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/fwgt-XXXXXX";
    if (::mkdtemp(dir.data()) == nullptr) {
      failure_ = HostFailure("cannot make a directory for the printer's copy in", dir);
      return;
    }
    dir_ = dir;
    path_ = dir_ / report.filename();
    UniqueFd out(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!out.valid() || !WriteAll(out.get(), text.data(), text.size()) || !out.Close()) {
      failure_ = HostFailure("cannot write the printer's copy", path_);
    }
  }
  DriverCopy(const DriverCopy&) = delete;
  DriverCopy& operator=(const DriverCopy&) = delete;
  ~DriverCopy() {
    if (dir_.empty()) return;
    ::unlink(path_.c_str());
    ::rmdir(dir_.c_str());
  }
  const std::filesystem::path& path() const { return path_; }
  /// Why the copy could not be made; empty when it was.
  const std::string& failure() const { return failure_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path path_;
  std::string failure_;
};

// The file's bytes, when it holds a letter beyond ASCII: only then does a queue with a driver
// need a copy of its own.
std::optional<std::string> BytesBeyondAscii(const std::filesystem::path& file) {
  const UniqueFd in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in.valid()) return std::nullopt;
  std::string bytes;
  char buf[64 * 1024];
  for (ssize_t n; (n = ::read(in.get(), buf, sizeof buf)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  if (std::none_of(bytes.begin(), bytes.end(), [](char c) { return c & 0x80; })) {
    return std::nullopt;
  }
  return bytes;
}

// The option listing of the queue lp takes the job to. It is made by the spooler's own
// library, which picks the queue as lp does (-d, LPDEST, PRINTER, the user's default, the
// system's) and marks the user's saved choices.
std::optional<std::string> QueueListing(const SpoolerPrograms& programs, const JobWords& job,
                                        std::chrono::milliseconds bound) {
  if (programs.options.empty()) return std::nullopt;
  std::vector<std::string> listing = programs.options;
  listing.insert(listing.end(), job.connection.begin(), job.connection.end());
  if (job.queue) {
    listing.push_back("-p");
    listing.push_back(*job.queue);
  }
  listing.push_back("-l");
  return OutputWithin(listing, bound);
}

// The queue's listing, asked for once and only when it is needed.
using Listing = std::function<const std::optional<std::string>&()>;

// The pitch at which a page of `page_lines` fills a sheet of the job's paper: the paper the
// user's options ask for, else the default of the job's queue, as its listing marks it.
std::string LinesPerInchForJob(int page_lines, const JobWords& job, const Listing& listing) {
  if (page_lines <= 0) return std::string(kLinesPerInch);
  std::optional<long> height;
  if (job.paper) {
    height = AskedSheetHeight(*job.paper);
  } else if (const std::optional<std::string>& options = listing()) {
    if (const std::optional<std::string> size = DefaultPageSize(*options)) {
      height = SheetHeight(*size);
    }
  }
  return height ? LinesPerInch(page_lines, *height) : std::string(kLinesPerInch);
}

// True when the scheduler the job goes to says it is not running.
bool SchedulerNotRunning(const SpoolerPrograms& programs, const JobWords& job,
                         std::chrono::milliseconds bound) {
  if (programs.scheduler.empty()) return false;
  std::vector<std::string> status = programs.scheduler;
  status.insert(status.end(), job.connection.begin(), job.connection.end());
  status.push_back("-r");
  const std::optional<std::string> said = OutputWithin(status, bound, true);
  return said && said->find("not running") != std::string::npos;
}

SpoolerRun SpoolBy(const std::vector<std::vector<std::string>>& commands,
                   const std::filesystem::path& file, std::chrono::milliseconds bound) {
  for (const std::vector<std::string>& command : commands) {
    if (command.empty()) continue;
    SpoolerRun run = RunSpooler(command, file.string(), bound);
    // The next spooler is tried only when this one is not installed; one that ran and
    // failed has had its try.
    if (run.started) return run;
  }
  return {.failure = "no print spooler was found (lp or lpr)"};
}

}  // namespace

Printer Printer::FromEnvironment(DriverText driver_text) {
  const char* device = std::getenv("FWGT_LPT1");
  if (device != nullptr && *device != '\0') return ToDevice(device);
  const char* options = std::getenv("FWGT_LP_OPTIONS");
  return ToSystemSpooler(options != nullptr ? options : "", {}, std::move(driver_text));
}

std::vector<std::vector<std::string>> Printer::SpoolerCommands(std::string_view user_options,
                                                               std::string_view lines_per_inch) {
  return Commands(SpoolerPrograms().print, lines_per_inch, Words(user_options));
}

Printer Printer::ToDevice(std::filesystem::path device) {
  Printer p;
  p.device_ = std::move(device);
  return p;
}

Printer Printer::ToSpooler(std::vector<std::vector<std::string>> commands) {
  Printer p;
  p.spoolers_ = std::move(commands);
  return p;
}

Printer Printer::ToSystemSpooler(std::string_view user_options, SpoolerPrograms programs,
                                 DriverText driver_text) {
  Printer p;
  p.system_ = std::move(programs);
  p.user_words_ = Words(user_options);
  p.driver_text_ = std::move(driver_text);
  return p;
}

std::string Printer::Print(const std::filesystem::path& file) const {
  return device_ ? PrintToDevice(file) : Spool(file);
}

std::string Printer::PrintToDevice(const std::filesystem::path& file) const {
  const UniqueFd in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in.valid()) return HostFailure("cannot read", file);
  UniqueFd out(::open(device_->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
  if (!out.valid()) return HostFailure("cannot open FWGT_LPT1", *device_);
  std::string failure;
  char buf[64 * 1024];
  for (;;) {
    ssize_t n = ::read(in.get(), buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failure = HostFailure("cannot read", file);
    if (n <= 0) break;
    if (!WriteAll(out.get(), buf, static_cast<std::size_t>(n))) {
      failure = HostFailure("cannot write to FWGT_LPT1", *device_);
      break;
    }
  }
  if (!out.Close() && failure.empty()) {
    failure = HostFailure("cannot write to FWGT_LPT1", *device_);
  }
  return failure;
}

std::string Printer::Spool(const std::filesystem::path& file) const {
  if (!system_) return SpoolBy(spoolers_, file, bound_).failure;
  const JobWords job = ReadJobWords(user_words_);
  // The queue's option listing is asked for once, and only when the job needs it.
  std::optional<std::optional<std::string>> asked;
  const Listing listing = [&]() -> const std::optional<std::string>& {
    if (!asked) asked = QueueListing(*system_, job, bound_);
    return *asked;
  };
  const std::vector<std::vector<std::string>> commands =
      Commands(system_->print, LinesPerInchForJob(page_lines_, job, listing), user_words_);
  // A queue with a driver reads text as UTF-8 (the spooler's text filter turns other bytes
  // into boxes), a raw queue passes the bytes to a printer that has the DOS letters; a queue
  // whose listing cannot be had is taken for one of the printer's own letters.
  std::optional<DriverCopy> copy;
  if (driver_text_) {
    if (const std::optional<std::string> bytes = BytesBeyondAscii(file)) {
      if (const std::optional<std::string>& options = listing();
          options && ListsOptions(*options)) {
        copy.emplace(file, driver_text_(*bytes));
        if (!copy->failure().empty()) return copy->failure();
      }
    }
  }
  SpoolerRun run = SpoolBy(commands, copy ? copy->path() : file, bound_);
  // lp says only that it found no queue when it cannot reach the scheduler at all.
  if (run.ran_and_failed && SchedulerNotRunning(*system_, job, bound_)) {
    run.failure = "the print scheduler (cupsd) is not running: " + run.failure;
  }
  return run.failure;
}

}  // namespace fwgt::printer
