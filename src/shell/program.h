#pragma once

#include <string>

#include "config/config_file.h"
#include "datafile/filename_table.h"

namespace fwgt::console {
class Console;
}
namespace fwgt::dos {
class Dos;
}

namespace fwgt {

/// What the program keeps between the steps of its operations, and the two layers it talks
/// to. One object for the whole run, passed by reference.
struct Program {
  Program(console::Console& console, dos::Dos& dos_services) : con(console), dos(dos_services) {}

  console::Console& con;
  dos::Dos& dos;

  // The run as a whole.
  bool unattended = false;
  int menu_choice = 0;

  // Read again from setup.fwx at the start of every operation.
  config::Config config;

  // The configuration screens.
  std::string current_dir_text;  // also shown by the error handler
  std::string default_log_path;
  bool config_changed = false;

  // The list being worked on.
  datafile::FilenameTable table;
  int current_list = 1;  // 1 ALPHA.FWX, 2 EXTEN.FWX
  long loaded_date = 0;
  long loaded_time = 0;
  std::string signature_to_write;
  int step_counter = 0;  // the rotating indicator's, shared by every loader and the log reader
  int indicator_row = 3;

  // Marks that live for the whole run.
  bool alpha_backed_up = false;
  bool exten_backed_up = false;
  std::string backups_not_made;  // the back-ups of this run whose copy failed

  // Shared by the back-up name test and the error handler's bad-file-name branch.
  std::string backup_name;
  bool backup_name_refused = false;

  /// The file name of the current list.
  std::string_view current_file() const;
};

/// Ends the program: thrown to the one place in the shell that ends it. Status 0 is a
/// normal end; an alert or error that ended the program gives a non-zero status.
struct ProgramEnd {
  int status = 0;
  std::string message;  // for standard error, when there is something to say
};

}  // namespace fwgt
