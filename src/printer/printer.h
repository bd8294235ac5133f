#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fwgt::printer {

/// The programs the system spooler is reached through: the print commands tried in turn, and
/// the one that lists a queue's options, its paper among them.
struct SpoolerPrograms {
  std::vector<std::vector<std::string>> print = {{"lp", "-s"}, {"lpr"}};
  std::vector<std::string> options = {"lpoptions"};
};

/// The first parallel printer, LPT1: the system printer through "lp -s" or "lpr" (run by
/// argument vector, never through a shell, their own output kept off the screen), or the
/// device or file named by FWGT_LPT1. A default-constructed Printer reaches no printer, so a
/// test never prints by accident.
class Printer {
 public:
  /// Reads FWGT_LPT1 and FWGT_LP_OPTIONS from the environment; without FWGT_LPT1, the
  /// system's print spooler (see ToSystemSpooler).
  static Printer FromEnvironment();
  /// A printer that writes to the given device or file (appending).
  static Printer ToDevice(std::filesystem::path device);
  /// A printer reached through the first of these commands that can be started; each is an
  /// argument vector (program found on PATH) to which the file name is added.
  static Printer ToSpooler(std::vector<std::vector<std::string>> commands);
  /// The system spooler, with the user's own options: each print command gets the layout
  /// options (see SpoolerCommands) at the pitch that fits a page to the paper of the queue the
  /// job goes to, where that paper can be learned, then the user's options.
  static Printer ToSystemSpooler(std::string_view user_options, SpoolerPrograms programs = {});

  /// The spooler commands: "lp -s", else "lpr", each with the options that keep a report's
  /// own layout on a queue with a driver (10 characters an inch, the given lines an inch, no
  /// margins of the printer's own), then the user's own options: user_options split on
  /// blanks, each word one argument.
  static std::vector<std::vector<std::string>> SpoolerCommands(
      std::string_view user_options, std::string_view lines_per_inch = "6");

  /// The lines one page of the files to come takes from its top to the next page's, 0 when
  /// not known. With it, a queue whose paper is known prints each page on a sheet of its own,
  /// at the same height on every sheet; without it, at 6 lines an inch.
  void set_page_lines(int lines) { page_lines_ = lines; }
  /// How long the queue's paper is waited for before a job goes out without it.
  void set_paper_wait(std::chrono::milliseconds wait) { paper_wait_ = wait; }

  /// Sends a file to the printer. Returns an empty text on success, otherwise what failed
  /// in plain words: the spooler's own message where it gave one.
  std::string Print(const std::filesystem::path& file) const;

 private:
  std::string PrintToDevice(const std::filesystem::path& file) const;
  std::string Spool(const std::filesystem::path& file) const;
  std::string LinesPerInchForJob() const;

  std::optional<std::filesystem::path> device_;
  std::vector<std::vector<std::string>> spoolers_;
  // The system spooler: its print commands are made for each job, at the job's pitch.
  std::optional<SpoolerPrograms> system_;
  std::vector<std::string> user_words_;
  int page_lines_ = 0;
  std::chrono::milliseconds paper_wait_{5000};
};

}  // namespace fwgt::printer
