#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fwgt::printer {

/// The programs the system spooler is reached through: the print commands tried in turn, the
/// one that lists a queue's options (its paper among them, and whether it has a driver), and
/// the one that tells whether the scheduler runs (given "-r").
struct SpoolerPrograms {
  std::vector<std::vector<std::string>> print = {{"lp", "-s"}, {"lpr"}};
  std::vector<std::string> options = {"lpoptions"};
  std::vector<std::string> scheduler = {"lpstat"};
};

/// Turns a report's DOS bytes into the text a queue with a driver reads: UTF-8, the letters
/// as the screen shows them.
using DriverText = std::function<std::string(std::string_view)>;

/// The first parallel printer, LPT1: the system printer through "lp -s" or "lpr" (run by
/// argument vector, never through a shell, their own output kept off the screen), or the
/// device or file named by FWGT_LPT1. Every spooler program runs within a time bound. A
/// default-constructed Printer reaches no printer, so a test never prints by accident.
class Printer {
 public:
  /// Reads FWGT_LPT1 and FWGT_LP_OPTIONS from the environment; without FWGT_LPT1, the
  /// system's print spooler (see ToSystemSpooler).
  static Printer FromEnvironment(DriverText driver_text);
  /// A printer that writes to the given device or file (appending).
  static Printer ToDevice(std::filesystem::path device);
  /// A printer reached through the first of these commands that can be started; each is an
  /// argument vector (program found on PATH) to which the file name is added.
  static Printer ToSpooler(std::vector<std::vector<std::string>> commands);
  /// The system spooler, with the user's own options: each print command gets the layout
  /// options (see SpoolerCommands) at the pitch that fits a page to the paper of the queue the
  /// job goes to, where that paper can be learned, then the user's options. A queue that lists
  /// a driver's options gets a report with letters beyond ASCII as driver_text makes it; a
  /// raw queue, or one that cannot be asked, the report's own bytes.
  static Printer ToSystemSpooler(std::string_view user_options, SpoolerPrograms programs = {},
                                 DriverText driver_text = {});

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
  /// How long each spooler program is waited for: a listing of the queue, after which the job
  /// goes out without what it would tell; a print command, after which its process group is
  /// ended and the job is told as not printed.
  void set_spooler_wait(std::chrono::milliseconds wait) { bound_ = wait; }

  /// Sends a file to the printer. Returns an empty text on success, otherwise what failed
  /// in plain words: the spooler's own message where it gave one, with the cause beside it
  /// when lp blames a queue but the scheduler is not running.
  std::string Print(const std::filesystem::path& file) const;

 private:
  std::string PrintToDevice(const std::filesystem::path& file) const;
  std::string Spool(const std::filesystem::path& file) const;

  std::optional<std::filesystem::path> device_;
  std::vector<std::vector<std::string>> spoolers_;
  // The system spooler: its print commands are made for each job, at the job's pitch.
  std::optional<SpoolerPrograms> system_;
  std::vector<std::string> user_words_;
  DriverText driver_text_;
  int page_lines_ = 0;
  std::chrono::milliseconds bound_{10000};
};

}  // namespace fwgt::printer
