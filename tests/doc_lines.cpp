/*
 * Helpers for tests that carry out what a document says: one cuts a block of lines out of its
 * text, the others quote a word for the shell and run a command line.
 */
#include "doc_lines.h"

#include <sys/wait.h>

#include <cstdio>

namespace fwgt::testing {

std::vector<std::string> LinesBetween(std::string_view text, std::string_view opening,
                                      std::string_view closing) {
  std::vector<std::string> lines;
  bool inside = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The last line may lack a newline. Adding 1 to npos would give 0 and read that line again
    // without end.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!inside) {
      inside = line == opening;
    } else if (line == closing) {
      return lines;
    } else {
      lines.emplace_back(line);
    }
  }
  // Without a closing line, the block runs to the end of the text.
  return lines;
}

std::string ShellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

CommandResult RunCommand(const std::string& command) {
  CommandResult result{-1, ""};
  // The parentheses make 2>&1 cover each command of a list such as "cd x && y", not just the last.
  FILE* pipe = ::popen(("(" + command + ") 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int raw = ::pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

}  // namespace fwgt::testing
