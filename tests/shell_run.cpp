/*
 * Runs a command through the system shell in a given directory and reduces its outcome to one
 * number, which CanTrace uses to probe for strace.
 */
#include "shell_run.h"

#include <sys/wait.h>

#include <cstdlib>

#include "temp_dir.h"

namespace fwgt::testing {

int Shell(const std::filesystem::path& dir, const std::string& command, const std::string& input) {
  // The redirection is opened after the cd, so a relative `input` is looked up in dir; if the cd
  // fails, the command does not run.
  const std::string line = "cd '" + dir.string() + "' && " + command + " <" +
                           (input.empty() ? "/dev/null" : input) + " >/dev/null 2>&1";
  const int raw = std::system(line.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

bool CanTrace() {
  TempDir dir;
  return Shell(dir.path(), "strace -f -o /dev/null true") == 0;
}

}  // namespace fwgt::testing
