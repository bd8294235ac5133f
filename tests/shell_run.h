#pragma once

#include <filesystem>
#include <string>

namespace fwgt::testing {

/// Runs a shell command in dir, its standard input from the file `input` there (or nothing),
/// its output dropped; its exit status, or 128 + the signal that ended it.
int Shell(const std::filesystem::path& dir, const std::string& command,
          const std::string& input = {});

/// True when strace can trace a program here (ptrace may not be permitted).
bool CanTrace();

}  // namespace fwgt::testing
