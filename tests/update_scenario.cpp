#include "update_scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace fwgt::testing {

std::string UpdateTitle() { return std::string(23, ' ') + "FetchwrightCompendium Data Update"; }

std::string Log(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

std::string Got(const char* time, const char* date, const char* name) {
  return LogLine(time, date, "Receive", name, "success");
}

std::string DuplicateLine(const std::string& name, long new_entries) {
  std::string line = name;
  line.resize(12, ' ');
  line += " is already recorded; duplicate has been removed.";
  line.resize(63, ' ');
  return line + "New entries: " + std::to_string(new_entries);
}

std::string ClosingResult(long count) {
  return std::string(13, ' ') +
         "Data update completed.  Download filenames retrieved: " + std::to_string(count);
}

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
      int i = c.wait < 0 ? static_cast<int>(r.waits.size()) + c.wait : c.wait;
      ASSERT_TRUE(i >= 0 && i < static_cast<int>(r.waits.size())) << "wait " << c.wait;
      screen = &r.waits[i];
    }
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

Setup Sorting(bool enabled) {
  Setup s;
  s.sort = enabled ? "ENABLED" : "DISABLED";
  return s;
}

std::string CapacityTwo(bool sort_enabled) {
  Setup s = Sorting(sort_enabled);
  s.capacity = 2;
  return s.Bytes();
}

}  // namespace fwgt::testing
