#include "shell/error_handler.h"

#include <string>

#include "console/console.h"
#include "console/exit_status.h"
#include "console/number_format.h"
#include "dos/dos.h"
#include "files/own_links.h"
#include "files/owner.h"
#include "run/alert.h"
#include "run/constants.h"

namespace fwgt::shell {
namespace {

void PrintLines(console::Console& con, std::initializer_list<const char*> lines) {
  for (const char* line : lines) con.PrintLine(line);
}

// The memory, file-not-found, disk-full (and stray bad-file-name) branches end alike.
void Ending(Program& p, const dos::Error& error) {
  p.con.PrintLine();
  p.con.PrintLine();
  if (p.unattended) {
    throw ProgramEnd{.status = exit_status::kStopped,
                     .message = "run-time error " + std::to_string(error.code()) + " ended the run",
                     .detail = error.detail()};
  }
  p.con.Print("Hit any key: ");
  // The DOS text says what kind of error; the user also needs to know which file and why.
  run::ShowCause(p, p.con.Row() + 2, error.detail());
  p.con.GetKey();
}

void MemoryBranch(Program& p, const dos::Error& error) {
  p.con.PrintLine(error.code() == dos::code::kOutOfMemory ? "Out of memory."
                                                          : "Out of string space.");
  p.con.PrintLine();
  PrintLines(p.con,
             {"Try lowering the capacity of your data", "files in the Configuration Setup menu",
              "if you have room to do so.  If not, you", "should search through your data file(s)",
              "and delete any unnecessary records with", "an ASCII text editor."});
  Ending(p, error);
}

void FileNotFoundBranch(Program& p, const dos::Error& error) {
  p.con.PrintLine("File not found.");
  p.con.PrintLine();
  const std::string current_dir = run::CaptureCurrentDirectory(p);
  PrintLines(p.con, {"Make sure all of FWGT's data files (ALPHA.FWX,",
                     "EXTEN.FWX, and SETUP.FWX) are in the program's",
                     "current directory and that the program has been",
                     "configured with the proper name and path for", "your Telemate Usage Log."});
  p.con.PrintLine();
  p.con.PrintLine();
  p.con.PrintLine("     Current directory  -->  " + current_dir);
  p.con.PrintLine();
  p.con.PrintLine("Current usage log name  -->  " + p.config.log_name);
  p.con.PrintLine();
  p.con.PrintLine("Current usage log path  -->  " + p.config.log_path);
  Ending(p, error);
}

void FatalBranch(Program& p, const dos::Error& error) {
  p.con.PrintLine("And it's a fatal error!");
  p.con.PrintLine();
  p.con.PrintLine("Make sure that your SETUP.FWX, " + std::string(kAlphaFile) + ", and");
  p.con.PrintLine(std::string(kExtenFile) + " files are in the proper forms as");
  p.con.PrintLine("described near the beginning of FWGT" + std::string(kVersionCode) + ".DOC.");
  p.con.PrintLine();
  p.con.PrintLine("Error code =" + console::NumberOut(error.code()));
  p.con.PrintLine();
  // Under /U the line on standard error names them after the screen.
  if (!p.unattended) run::ShowCause(p, p.con.Row() + 1, error.detail());
  throw ProgramEnd{.status = exit_status::kStopped,
                   .message = "fatal run-time error " + std::to_string(error.code()),
                   .detail = error.detail()};
}

// Another user's link in the way of a data file or setup.fwx: an alert of its own, since
// the DOS screens know no such thing and the user can put it right at once.
void LinkRefusedAlert(Program& p, const dos::LinkRefused& refused) {
  const std::string link = refused.link().string();
  const std::string owner = files::UserName(refused.owner());
  const std::string end =
      link + " is a symbolic link another user (" + owner + ") made; it was not followed, " +
      "and nothing was changed";
  run::ShowAlert(
      p, {.lines = {refused.link().filename().string() +
                        " is a link that another user made, and it has not been followed:",
                    link + " belongs to " + owner + ".", "",
                    "Nothing has been changed.  A link is followed only when it is your own or",
                    "root's: remove this one (or ask its owner to), then try again.", ""},
          .unattended_blank_lines = 1,
          .unattended_end = end});
}

}  // namespace

void HandleRunTimeError(Program& p, const dos::Error& error) {
  if (const auto* refused = dynamic_cast<const dos::LinkRefused*>(&error)) {
    LinkRefusedAlert(p, *refused);
    return;
  }
  try {
    run::ErrorScreenStart(p);
    switch (error.code()) {
      case dos::code::kOutOfMemory:
      case dos::code::kOutOfStringSpace:
        MemoryBranch(p, error);
        break;
      case dos::code::kFileNotFound:
      case dos::code::kPathFileAccess:
      case dos::code::kPathNotFound:
        FileNotFoundBranch(p, error);
        break;
      case dos::code::kDiskFull:
        p.con.PrintLine("Disk full.");
        p.con.PrintLine();
        Ending(p, error);
        break;
      case dos::code::kBadFileNameOrNumber:
      case dos::code::kBadFileName:
        // Outside the back-up name test there is no name to ask for again: the operation
        // is abandoned like one whose file was not found.
        p.con.PrintLine("Bad file name.");
        p.con.PrintLine();
        Ending(p, error);
        break;
      default:
        FatalBranch(p, error);
    }
  } catch (const dos::Error& inner) {
    // No screen says any of this: the report itself failed.
    throw ProgramEnd{.status = exit_status::kReportFailed,
                     .detail = std::string(inner.what()) + ", while reporting " + error.what()};
  }
}

}  // namespace fwgt::shell
