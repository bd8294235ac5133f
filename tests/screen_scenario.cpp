/*
 * Runs one scenario in a fresh directory and compares chosen row ranges and named files with what
 * the program left. It shares the look handling of CheckScenario() but checks less: leftover keys
 * and unnamed files are not reported. Placeholders are filled in only in the expected rows, not in
 * the keys or files.
 */
#include "screen_scenario.h"

#include <gtest/gtest.h>

namespace fwgt::testing {

namespace {

std::string Replaced(std::string text, const std::string& mark, const std::string& by) {
  for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
    text.replace(at, mark.size(), by);
  return text;
}

// "{dir}" is the run's directory as the program shows it, "{DIR}" the same upper-cased.
std::string WithDir(const std::string& text, const std::string& dir) {
  std::string upper = dir;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return Replaced(Replaced(text, "{dir}", dir), "{DIR}", upper);
}

}  // namespace

void RunScreenScenario(const ScreenScenario& s) {
  SCOPED_TRACE(s.name);
  TempDir dir;
  for (const auto& [name, bytes] : s.files_before) dir.Write(name, bytes);
  const auto [keys, looks] = SplitLooks(s.keys);
  const RunResult r = RunProgramIn(dir.path(), keys);
  // Looking at the last wait needs at least one recorded screen, and the range test below lets
  // negative looks through, so an empty run must stop here.
  ASSERT_FALSE(r.waits.empty());
  for (const RowsCheck& c : s.checks) {
    if (c.look >= static_cast<int>(looks.size()) ||
        (c.look >= 0 && looks[c.look] >= r.waits.size())) {
      ADD_FAILURE() << "look " << c.look << " was never reached";
      continue;
    }
    const console::Screen& screen = LookedAt(r, looks, c.look);
    EXPECT_EQ(WithDir(c.rows, dir.path().string()), Rows(screen, c.first, c.last))
        << "look " << c.look << ", rows " << c.first << " to " << c.last << ", whole screen:\n"
        << screen.ToText();
  }
  for (const auto& [name, bytes] : s.files_after) {
    EXPECT_EQ(bytes, dir.Read(name)) << name;
  }
}

}  // namespace fwgt::testing
