#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fwgt::testing {

/// The lines of `text` after the first line that equals `opening`, up to the next line that
/// equals `closing`: a README code block ("```crontab" to "```") or a here-document in one.
/// Empty when `opening` is not there.
std::vector<std::string> LinesBetween(std::string_view text, std::string_view opening,
                                      std::string_view closing);

/// A shell word that stands for `text` as it is.
std::string ShellQuoted(std::string_view text);

/// Runs a shell command line; its standard output and standard error together, and its exit
/// status (-1 when it did not exit).
struct CommandResult {
  int status;
  std::string output;
};
CommandResult RunCommand(const std::string& command);

}  // namespace fwgt::testing
