/*
 * Carries out a Scenario and reports each mismatch through gtest. CheckScenario writes the files,
 * puts the run's directory into the keys, separates the look marks from them and runs the program
 * once; it then compares the outcome, the screens and at last the directory. A look mark becomes a
 * count of keys, which serves as an index into the screens recorded at key waits.
 */
#include "scenario_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "console/key.h"
#include "files/data_dir_lock.h"
#include "run/constants.h"

namespace fwgt::testing {

// Counts keys, not characters, by parsing the whole text before each mark, because one key may be
// written with several characters. With one key per digit, "1<look>7" gives "17" and {1}, and
// waits[1] is the screen that waited for the 7.
std::pair<std::string, std::vector<std::size_t>> SplitLooks(const std::string& keys) {
  static const std::string kMark = "<look>";
  std::string plain;
  std::vector<std::size_t> looks;
  std::size_t from = 0;
  for (std::size_t at; (at = keys.find(kMark, from)) != std::string::npos;
       from = at + kMark.size()) {
    plain += keys.substr(from, at - from);
    looks.push_back(console::ParseKeys(plain).size());
  }
  plain += keys.substr(from);
  return {plain, looks};
}

// An index outside the run's waits throws, also kLastWait when there were none, so CheckScenario
// asks Reached first.
const console::Screen& LookedAt(const RunResult& r, const std::vector<std::size_t>& looks,
                                int look) {
  if (look == kEndScreen) return r.final_screen;
  // The screen at the wait for key k is waits[k]: every key read is one wait.
  const std::size_t wait = look == kLastWait ? r.waits.size() - 1 : looks.at(look);
  return r.waits.at(wait);
}

namespace {

std::string Replaced(std::string text, const std::string& mark, const std::string& by) {
  // Each search starts again at the beginning, so `by` must not contain `mark`, or the loop would
  // not end.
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

// Whether the look picks a screen the run showed.
bool Reached(const RunResult& r, const std::vector<std::size_t>& looks, int look) {
  if (look == kEndScreen) return true;
  if (look == kLastWait) return !r.waits.empty();
  // A run that stopped early has fewer waits than the keys promised. A mark after the last of n
  // keys needs n + 1 waits.
  return look >= 0 && look < static_cast<int>(looks.size()) && looks[look] < r.waits.size();
}

void CheckScreen(const ScreenCheck& c, const console::Screen& screen, const std::string& dir) {
  const std::string expected = WithDir(c.rows, dir);
  // The expected text sets how many rows are read: first_row 3 with two '\n' compares rows 3 to 5.
  const int last =
      c.first_row + static_cast<int>(std::count(expected.begin(), expected.end(), '\n'));
  EXPECT_EQ(expected, Rows(screen, c.first_row, last))
      << "look " << c.look << ", rows " << c.first_row << " to " << last << ", whole screen:\n"
      << screen.ToText();
  if (c.cursor_row != 0) {
    EXPECT_EQ(c.cursor_row, screen.CursorRow()) << "look " << c.look;
    EXPECT_EQ(c.cursor_column, screen.CursorColumn()) << "look " << c.look;
  }
}

void CheckFiles(const Scenario& s, FilesChecked files, const TempDir& dir) {
  if (files == FilesChecked::kOnlyNamed) {
    for (const auto& [name, bytes] : s.after) {
      if (bytes) {
        EXPECT_EQ(WithDir(*bytes, dir.path().string()), dir.Read(name)) << name;
      } else {
        EXPECT_FALSE(dir.Exists(name)) << name;
      }
    }
    return;
  }
  // Files that `after` does not name keep their bytes from `before`, so an unwanted change to them
  // fails too.
  std::map<std::string, std::string> expected = s.before;
  for (const auto& [name, bytes] : s.after) {
    if (bytes) {
      expected[name] = WithDir(*bytes, dir.path().string());
    } else {
      expected.erase(name);
    }
  }
  // No file appears or disappears beyond those named (a log may sit in a subdirectory), the
  // data-directory lock file and the logs' marks aside: they stay for good.
  std::set<std::string> names;
  // Only the top-level part counts: "TM/TM.USE" gives "TM", and a name without a slash stays
  // whole. The set merges files of one subdirectory and puts the names in ascending order for the
  // comparison below.
  for (const auto& [name, bytes] : expected) names.insert(name.substr(0, name.find('/')));
  std::vector<std::string> found = dir.Names();
  std::erase(found, std::string(kLockFile));
  std::erase(found, std::string(kMarksFile));
  // A differing list ends the check here, before the bytes are compared.
  ASSERT_EQ(std::vector<std::string>(names.begin(), names.end()), found);
  for (const auto& [name, bytes] : expected) EXPECT_EQ(bytes, dir.Read(name)) << name;
}

}  // namespace

void CheckScenario(const Scenario& s, FilesChecked files) {
  SCOPED_TRACE(s.title);
  TempDir dir;
  // These bytes are written as given; "{dir}" is replaced only in the keys, the expected rows and
  // the files after.
  for (const auto& [name, bytes] : s.before) dir.Write(name, bytes);
  dos::DriveMap drives;
  if (s.drive_c_is_run_dir) drives.Map('C', dir.path());
  if (s.home_is_run_dir) drives.MapHome(dir.path());
  const auto [keys, looks] = SplitLooks(WithDir(s.keys, dir.path().string()));
  const RunResult r = RunProgramIn(dir.path(), keys, s.tail, s.prepare, drives);

  EXPECT_EQ(0u, r.keys_left);
  // The status, the report and running out of input are compared only for runs with a command
  // tail.
  if (!s.tail.empty()) {
    EXPECT_EQ(s.input_runs_out, r.input_ran_out);
    if (!s.input_runs_out) {
      EXPECT_EQ(s.status, r.status);
    }
    if (!s.report.empty()) {
      EXPECT_NE(std::string::npos, r.report.find(s.report)) << r.report;
    }
  }
  for (const ScreenCheck& c : s.screens) {
    if (!Reached(r, looks, c.look)) {
      // Records the failure and goes on, so the other screens and the files are still checked.
      ADD_FAILURE() << "look " << c.look << " was never reached";
      continue;
    }
    CheckScreen(c, LookedAt(r, looks, c.look), dir.path().string());
  }
  CheckFiles(s, files, dir);
}

}  // namespace fwgt::testing
