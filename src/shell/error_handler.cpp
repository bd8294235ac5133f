#include "shell/error_handler.h"

#include <string>

#include "console/console.h"
#include "console/number_format.h"
#include "dos/dos.h"
#include "run/alert.h"
#include "run/constants.h"

namespace fwgt::shell {
namespace {

// The exit status when the handler itself could not report an error.
constexpr int kHandlerFailed = 4;

void PrintLines(console::Console& con, std::initializer_list<const char*> lines) {
  for (const char* line : lines) con.PrintLine(line);
}

// The memory, file-not-found, disk-full (and stray bad-file-name) branches end alike.
void Ending(Program& p, int error_code, const std::string& what) {
  p.con.PrintLine();
  p.con.PrintLine();
  if (p.unattended) {
    throw ProgramEnd{
        1,
        what.empty() ? "run-time error " + std::to_string(error_code) + " ended the run" : what,
        {}};
  }
  p.con.Print("Hit any key: ");
  p.con.GetKey();
}

void MemoryBranch(Program& p, int error_code, const std::string& what) {
  p.con.PrintLine(error_code == dos::code::kOutOfMemory ? "Out of memory."
                                                        : "Out of string space.");
  p.con.PrintLine();
  PrintLines(p.con,
             {"Try lowering the capacity of your data", "files in the Configuration Setup menu",
              "if you have room to do so.  If not, you", "should search through your data file(s)",
              "and delete any unnecessary records with", "an ASCII text editor."});
  Ending(p, error_code, what);
}

void FileNotFoundBranch(Program& p, int error_code, const std::string& what) {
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
  Ending(p, error_code, what);
}

void FatalBranch(Program& p, int error_code, const std::string& what) {
  p.con.PrintLine("And it's a fatal error!");
  p.con.PrintLine();
  p.con.PrintLine("Make sure that your SETUP.FWX, " + std::string(kAlphaFile) + ", and");
  p.con.PrintLine(std::string(kExtenFile) + " files are in the proper forms as");
  p.con.PrintLine("described near the beginning of FWGT" + std::string(kVersionCode) + ".DOC.");
  p.con.PrintLine();
  p.con.PrintLine("Error code =" + console::NumberOut(error_code));
  p.con.PrintLine();
  throw ProgramEnd{
      1, what.empty() ? "fatal run-time error " + std::to_string(error_code) : "fatal " + what, {}};
}

}  // namespace

void HandleRunTimeError(Program& p, int error_code, const std::string& what) {
  try {
    run::ErrorScreenStart(p);
    switch (error_code) {
      case dos::code::kOutOfMemory:
      case dos::code::kOutOfStringSpace:
        MemoryBranch(p, error_code, what);
        break;
      case dos::code::kFileNotFound:
      case dos::code::kPathFileAccess:
      case dos::code::kPathNotFound:
        FileNotFoundBranch(p, error_code, what);
        break;
      case dos::code::kDiskFull:
        p.con.PrintLine("Disk full.");
        p.con.PrintLine();
        Ending(p, error_code, what);
        break;
      case dos::code::kBadFileNameOrNumber:
      case dos::code::kBadFileName:
        // Outside the back-up name test there is no name to ask for again: the operation
        // is abandoned like one whose file was not found.
        p.con.PrintLine("Bad file name.");
        p.con.PrintLine();
        Ending(p, error_code, what);
        break;
      default:
        FatalBranch(p, error_code, what);
    }
  } catch (const dos::Error& inner) {
    throw ProgramEnd{kHandlerFailed,
                     "run-time error " + std::to_string(inner.code()) +
                         " while reporting run-time error " + std::to_string(error_code),
                     {}};
  }
}

}  // namespace fwgt::shell
