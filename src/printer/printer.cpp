#include "printer/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "printer/printer_paper.h"
#include "files/unique_fd.h"

extern char** environ;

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

// Reads a pipe to its end, keeping what fits in the limit.
std::string ReadAll(int fd) {
  std::string text;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (text.size() < 4 * kMessageLimit) text.append(buf, static_cast<std::size_t>(n));
  }
  return text;
}

// A program started with its standard input and output on /dev/null but for the one
// descriptor (1 or 2) that goes to the pipe it is started with.
struct Started {
  bool started = false;
  pid_t pid = 0;
};

Started Start(std::vector<std::string> args, int piped, UniqueFd& pipe_end, bool own_group) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, piped == 1 ? 2 : 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_end.get(), piped);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (own_group) {
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
  }
  Started child;
  child.started =
      posix_spawnp(&child.pid, argv[0], &actions, &attributes, argv.data(), environ) == 0;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // Only the child holds the writing end now, so the reading ends when the child does.
  pipe_end.Reset();
  return child;
}

struct SpoolerRun {
  bool started = false;  // the program could be started at all
  std::string failure;   // empty when it ran and reported success
};

// Starts one spooler command and waits for it, its standard error kept for the failure.
SpoolerRun RunSpooler(const std::vector<std::string>& command, const std::string& file) {
  std::vector<std::string> args = command;
  args.push_back(file);
  const std::string name = std::filesystem::path(command[0]).filename().string();

  SpoolerRun run;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    run.started = true;
    run.failure = "cannot start " + name + ": " + std::strerror(errno);
    return run;
  }
  UniqueFd messages(ends[0]);
  UniqueFd child_stderr(ends[1]);
  // The spooler's output and any question it might ask stay off the program's screen; its
  // error messages are kept to tell the user what went wrong.
  const Started child = Start(std::move(args), 2, child_stderr, false);
  if (!child.started) return run;
  run.started = true;
  const std::string message = OneLine(ReadAll(messages.get()));
  messages.Reset();
  int status = 0;
  while (::waitpid(child.pid, &status, 0) < 0) {
    if (errno != EINTR) {
      run.failure = "lost track of " + name + ": " + std::strerror(errno);
      return run;
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return run;
  if (!message.empty()) {
    run.failure = message;
  } else if (WIFEXITED(status)) {
    run.failure = name + " ended with exit status " + std::to_string(WEXITSTATUS(status));
  } else {
    run.failure = name + " was stopped by signal " + std::to_string(WTERMSIG(status));
  }
  return run;
}

// What a program writes on its standard output within the wait; nothing when it cannot be
// started. Its answer is whole when its output ends, so it and whatever it started are
// stopped then, or when the wait is over: a spooler that does not answer holds no print up.
std::optional<std::string> OutputWithin(const std::vector<std::string>& command,
                                        std::chrono::milliseconds wait) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  UniqueFd output(ends[0]);
  UniqueFd child_stdout(ends[1]);
  const Started child = Start(command, 1, child_stdout, true);
  if (!child.started) return std::nullopt;
  const auto end = std::chrono::steady_clock::now() + wait;
  std::string text;
  bool whole = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd ready{output.get(), POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) break;
    char buf[4096];
    const ssize_t n = ::read(output.get(), buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      whole = n == 0;
      break;
    }
    if (text.size() < kListingLimit) text.append(buf, static_cast<std::size_t>(n));
  }
  ::kill(-child.pid, SIGKILL);
  while (::waitpid(child.pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  if (!whole) return std::nullopt;
  return text;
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

}  // namespace

Printer Printer::FromEnvironment() {
  const char* device = std::getenv("FWGT_LPT1");
  if (device != nullptr && *device != '\0') return ToDevice(device);
  const char* options = std::getenv("FWGT_LP_OPTIONS");
  return ToSystemSpooler(options != nullptr ? options : "");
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

Printer Printer::ToSystemSpooler(std::string_view user_options, SpoolerPrograms programs) {
  Printer p;
  p.system_ = std::move(programs);
  p.user_words_ = Words(user_options);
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

// The paper is the one the user's options ask for, else the default of the queue lp takes
// the job to, as that queue's option listing marks it: the listing is made by the spooler's
// own library, which picks the queue as lp does (-d, LPDEST, PRINTER, the user's default,
// the system's) and marks the user's saved choices.
std::string Printer::LinesPerInchForJob() const {
  if (page_lines_ <= 0) return std::string(kLinesPerInch);
  const JobWords job = ReadJobWords(user_words_);
  std::optional<long> height;
  if (job.paper) {
    height = AskedSheetHeight(*job.paper);
  } else if (!system_->options.empty()) {
    std::vector<std::string> listing = system_->options;
    listing.insert(listing.end(), job.connection.begin(), job.connection.end());
    if (job.queue) {
      listing.push_back("-p");
      listing.push_back(*job.queue);
    }
    listing.push_back("-l");
    if (const std::optional<std::string> options = OutputWithin(listing, paper_wait_)) {
      if (const std::optional<std::string> size = DefaultPageSize(*options)) {
        height = SheetHeight(*size);
      }
    }
  }
  return height ? LinesPerInch(page_lines_, *height) : std::string(kLinesPerInch);
}

std::string Printer::Spool(const std::filesystem::path& file) const {
  const std::vector<std::vector<std::string>> commands =
      system_ ? Commands(system_->print, LinesPerInchForJob(), user_words_) : spoolers_;
  for (const std::vector<std::string>& command : commands) {
    if (command.empty()) continue;
    SpoolerRun run = RunSpooler(command, file.string());
    // The next spooler is tried only when this one is not installed; one that ran and
    // failed has had its try.
    if (run.started) return run.failure;
  }
  return "no print spooler was found (lp or lpr)";
}

}  // namespace fwgt::printer
