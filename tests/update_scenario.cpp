/*
 * Plays one scenario from start to finish: the before files go into a new directory, the program
 * runs there once, and the outcome, the listed screens and the directory are compared in that
 * order. The exit status counts only for a run with a command tail that did not stop for input. A
 * bad wait index or a differing file list ends the check at once, while other mismatches are
 * recorded and checking goes on.
 */
#include "update_scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace fwgt::testing {

void CheckScenario(const Scenario& s) {
  SCOPED_TRACE(s.title);
  TempDir dir;
  for (const auto& [name, bytes] : s.before) dir.Write(name, bytes);
  RunResult r = RunProgramIn(dir.path(), s.keys, s.tail);

  EXPECT_EQ(0u, r.keys_left);
  if (!s.tail.empty()) {
    EXPECT_EQ(s.input_runs_out, r.input_ran_out);
    if (!s.input_runs_out) {
      EXPECT_EQ(s.status, r.status);
    }
  }
  for (const ScreenCheck& c : s.screens) {
    const console::Screen* screen = &r.final_screen;
    if (c.wait != kFinal) {
      // With 3 recorded waits, -1 becomes 3 - 1 = 2, the last one.
      int i = c.wait < 0 ? static_cast<int>(r.waits.size()) + c.wait : c.wait;
      ASSERT_TRUE(i >= 0 && i < static_cast<int>(r.waits.size())) << "wait " << c.wait;
      screen = &r.waits[i];
    }
    // Three rows from row 4 hold two line breaks, so the last is 4 + 2 = 6.
    int last = c.first_row + static_cast<int>(std::count(c.rows.begin(), c.rows.end(), '\n'));
    EXPECT_EQ(c.rows, Rows(*screen, c.first_row, last)) << "wait " << c.wait << ", whole screen:\n"
                                                        << screen->ToText();
    if (c.cursor_row != 0) {
      EXPECT_EQ(c.cursor_row, screen->CursorRow()) << "wait " << c.wait;
      EXPECT_EQ(c.cursor_column, screen->CursorColumn()) << "wait " << c.wait;
    }
  }

  std::map<std::string, std::string> expected = s.before;
  for (const auto& [name, bytes] : s.after) {
    if (bytes) {
      expected[name] = *bytes;
    } else {
      expected.erase(name);
    }
  }
  // No file appears or disappears beyond those named (a log may sit in a subdirectory).
  std::set<std::string> names;
  for (const auto& [name, bytes] : expected) names.insert(name.substr(0, name.find('/')));
  ASSERT_EQ(std::vector<std::string>(names.begin(), names.end()), dir.Names());
  for (const auto& [name, bytes] : expected) EXPECT_EQ(bytes, dir.Read(name)) << name;
}

}  // namespace fwgt::testing
