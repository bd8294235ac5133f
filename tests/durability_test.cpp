// Each promise that a file the program writes lasts, seen in the system calls it makes: the
// new text is written to a temporary file and synced, the temporary renamed over the file,
// and the directory synced after the rename, before the run ends. A back-up made by a second
// link is renamed into place and its directory synced the same way. Losing any one of these
// steps fails the file's case by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "scenario.h"
#include "shell_run.h"
#include "update_fixtures.h"

namespace fwgt::testing {
namespace {

namespace fs = std::filesystem;

// One traced call that succeeded: a write or sync of the descriptor's file, a rename or a link.
struct Call {
  std::string name;  // write, fsync, rename, link
  fs::path path;     // the descriptor's file, or the rename's or link's source
  fs::path to;       // the rename's or link's target
};

fs::path Absolute(const fs::path& dir, const std::string& path) {
  return fs::weakly_canonical(fs::path(path).is_absolute() ? fs::path(path) : dir / path);
}

// The calls strace wrote (with -y, one call a line), in order.
std::vector<Call> ReadTrace(const fs::path& trace, const fs::path& dir) {
  static const std::regex kOnFd(R"(^(?:\d+ +)?(write|fsync|fdatasync)\(\d+<([^>]*)>.*\) += (\d+))");
  static const std::regex kTwoNames(R"(^(?:\d+ +)?(rename|renameat2?|link|linkat)\(.*\) += 0)");
  static const std::regex kQuoted(R"re("((?:[^"\\]|\\.)*)")re");
  std::vector<Call> calls;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, kOnFd)) {
      calls.push_back({m[1] == "write" ? "write" : "fsync", fs::weakly_canonical(m[2].str()), {}});
    } else if (std::regex_search(line, m, kTwoNames)) {
      std::vector<std::string> names;
      for (auto q = std::sregex_iterator(line.begin(), line.end(), kQuoted);
           q != std::sregex_iterator(); ++q) {
        names.push_back((*q)[1]);
      }
      if (names.size() < 2) continue;
      const bool rename = m[1].str().starts_with("rename");
      calls.push_back(
          {rename ? "rename" : "link", Absolute(dir, names[0]), Absolute(dir, names[1])});
    }
  }
  return calls;
}

// Runs the program in dir under strace with the command tail and keys; the calls it made.
std::vector<Call> TracedRun(const TempDir& dir, const std::string& tail, const std::string& keys) {
  TempDir trace_dir;
  const fs::path trace = trace_dir / "trace";
  dir.Write(".keys", keys);
  // -y names each descriptor's file. The leak checker cannot run under a tracer; the
  // sanitized build would fail for it.
  const std::string strace =
      "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -y -s 64 -o '" + trace.string() +
      "' -e trace=write,fsync,fdatasync,rename,renameat,renameat2,link,linkat ";
  EXPECT_EQ(0, Shell(dir.path(), strace + "'" FWGT_BINARY "' " + tail, ".keys"));
  return ReadTrace(trace, fs::weakly_canonical(dir.path()));
}

enum class Made { kWritten, kLinked };

// The promise for one file: its temporary, written (or linked) and synced, renamed over it,
// and its directory synced after the rename.
void ExpectLasts(const std::vector<Call>& calls, const fs::path& file, Made made) {
  SCOPED_TRACE(file.filename().string());
  long renamed = -1;
  for (long i = 0; i < static_cast<long>(calls.size()); ++i) {
    if (calls[i].name == "rename" && calls[i].to == file) renamed = i;
  }
  ASSERT_NE(-1, renamed) << "no rename put it in place";
  const fs::path temp = calls[renamed].path;
  EXPECT_TRUE(temp.filename().string().starts_with("." + file.filename().string() + ".fwgt-"))
      << temp;
  auto last_before = [&](long end, auto matches) {
    for (long i = end - 1; i >= 0; --i) {
      if (matches(calls[i])) return i;
    }
    return -1L;
  };
  if (made == Made::kWritten) {
    const long written =
        last_before(renamed, [&](const Call& c) { return c.name == "write" && c.path == temp; });
    ASSERT_NE(-1, written) << "no write of its temporary before the rename";
    const long synced =
        last_before(renamed, [&](const Call& c) { return c.name == "fsync" && c.path == temp; });
    EXPECT_LT(written, synced) << "its temporary is not synced between its last write and "
                                  "the rename";
  } else {
    const long linked =
        last_before(renamed, [&](const Call& c) { return c.name == "link" && c.to == temp; });
    EXPECT_NE(-1, linked) << "no link made its temporary";
  }
  bool dir_synced = false;
  for (long i = renamed + 1; i < static_cast<long>(calls.size()); ++i) {
    dir_synced = dir_synced || (calls[i].name == "fsync" && calls[i].path == file.parent_path());
  }
  EXPECT_TRUE(dir_synced) << "its directory is not synced after the rename";
}

TEST(DurabilityTest, EveryFileWrittenIsSyncedRenamedAndItsRenameMadeToLast) {
  if (!CanTrace()) GTEST_SKIP() << "strace cannot trace here (ptrace not permitted?)";
  fwgt::testing::Setup setup = Sorting(true);
  setup.backup = "YES";
  const std::string data = DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"});
  const struct {
    const char* title;
    const char* tail;
    const char* keys;
    std::vector<std::pair<const char*, Made>> files;
  } cases[] = {
      {"an update with back-ups",
       "/U",
       "",
       {{"ALPHA.BAK", Made::kLinked},
        {"ALPHA.FWX", Made::kWritten},
        {"EXTEN.BAK", Made::kLinked},
        {"EXTEN.FWX", Made::kWritten}}},
      {"a report with the previous one kept",
       "",
       "6\r2\rx",
       {{"alphaprn.bak", Made::kLinked}, {"alphaprn.fwx", Made::kWritten}}},
      {"the configuration saved", "", "35\r\rx", {{"setup.fwx", Made::kWritten}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    dir.Write("setup.fwx", setup.Bytes());
    dir.Write("ALPHA.FWX", data);
    dir.Write("EXTEN.FWX", data);
    dir.Write("alphaprn.fwx", "the previous report");
    dir.Write("TM.USE", Log({Got("09:00:01", "03-14-95", "B.ZIP")}));
    const std::vector<Call> calls = TracedRun(dir, c.tail, c.keys);
    const fs::path where = fs::weakly_canonical(dir.path());
    for (const auto& [name, made] : c.files) ExpectLasts(calls, where / name, made);
  }
}

// An update writes both lists together: both temporaries written and synced before either is
// renamed into place; then one sync of the directory, so that the logs' marks, renamed into
// place after it, never last without the lists they were written with; and one sync after.
TEST(DurabilityTest, BothListsAreCompleteBeforeEitherTakesItsName) {
  if (!CanTrace()) GTEST_SKIP() << "strace cannot trace here (ptrace not permitted?)";
  TempDir dir;
  const std::string data = DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"});
  dir.Write("setup.fwx", Sorting(true).Bytes());
  dir.Write("ALPHA.FWX", data);
  dir.Write("EXTEN.FWX", data);
  dir.Write("TM.USE", Log({Got("09:00:01", "03-14-95", "B.ZIP")}));
  const std::vector<Call> calls = TracedRun(dir, "/U", "");
  const fs::path where = fs::weakly_canonical(dir.path());
  long first_rename = -1;
  long last_rename = -1;
  long marks_rename = -1;
  long last_sync = -1;
  std::vector<long> dir_syncs_after;
  for (long i = 0; i < static_cast<long>(calls.size()); ++i) {
    const Call& c = calls[i];
    const bool list = c.to == where / "ALPHA.FWX" || c.to == where / "EXTEN.FWX";
    if (c.name == "rename" && list && first_rename == -1) first_rename = i;
    if (c.name == "rename" && list) last_rename = i;
    if (c.name == "rename" && c.to == where / ".fwgt.marks") marks_rename = i;
    const std::string name = c.path.filename().string();
    if (c.name == "fsync" && (name.starts_with(".ALPHA.FWX.") || name.starts_with(".EXTEN.FWX."))) {
      last_sync = i;
    }
    if (first_rename != -1 && c.name == "fsync" && c.path == where) dir_syncs_after.push_back(i);
  }
  ASSERT_NE(-1, first_rename);
  EXPECT_LT(last_sync, first_rename) << "a list is synced after the first rename";
  ASSERT_EQ(2u, dir_syncs_after.size());
  EXPECT_LT(last_rename, dir_syncs_after[0]);
  EXPECT_LT(dir_syncs_after[0], marks_rename);
  EXPECT_LT(marks_rename, dir_syncs_after[1]);
}

}  // namespace
}  // namespace fwgt::testing
