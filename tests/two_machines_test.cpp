// One record on a real network file system, shared by two machines: a GlusterFS volume served
// from one network namespace and mounted by FUSE clients in two others. Each machine updates
// from a usage log of its own, at the same moments as the other; nothing may be lost or torn,
// and where the lock cannot keep the other machine out the runs refuse.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "glusterfs_lab.h"
#include "run/constants.h"
#include "temp_dir.h"
#include "update_fixtures.h"

namespace fwgt::testing {
namespace {

namespace fs = std::filesystem;

// A data file as read back: its date and time, and its records with their blanks taken off.
struct ListRead {
  std::string signature;
  long date = -1;
  long time = -1;
  std::vector<std::string> names;
  bool whole = false;  // four header lines, the count the records, every line ended by CR LF
};

ListRead ReadList(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  bool crlf = true;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      crlf = false;
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  ListRead list;
  if (lines.size() < 4 || !crlf) return list;
  list.signature = lines[0];
  list.date = std::stol(lines[1]);
  list.time = std::stol(lines[2]);
  for (std::size_t i = 4; i < lines.size(); ++i) {
    std::string name = lines[i];
    name.erase(name.find_last_not_of(' ') + 1);
    list.names.push_back(name);
  }
  list.whole = std::stol(lines[3]) == static_cast<long>(list.names.size());
  return list;
}

// One machine of the two, as the test drives it: its log, on a disk of its own (drive C:).
struct Machine {
  int index;
  char letter;       // its names: A1.ZIP, A2.ZIP, ... or B1.ZIP, ...
  const char* hour;  // its downloads' hour: one machine's all older than the other's
  fs::path log_dir;
  std::string log;
  std::vector<std::string> names;  // every name its log holds

  // Appends the next download to the log; its name.
  std::string Download() {
    const int n = static_cast<int>(names.size()) + 1;
    auto two_digits = [](int v) { return std::string(1, char('0' + v / 10)) + char('0' + v % 10); };
    const std::string time =
        std::string(hour) + ":" + two_digits(n / 60) + ":" + two_digits(n % 60);
    names.push_back(std::string(1, letter) + std::to_string(n) + ".ZIP");
    log += Got(time.c_str(), "03-14-95", names.back().c_str()) + "\r\n";
    std::ofstream(log_dir / "TM.USE", std::ios::binary | std::ios::trunc) << log;
    return names.back();
  }
};

// A run of the program on a machine and what it took from the log, for the checks after.
struct RunDone {
  int status;
  std::vector<std::string> names;  // the log's names this run had to take when it ends 0
  std::string output;
};

class TwoMachinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string missing = GlusterfsLab::Missing();
    if (!missing.empty()) GTEST_SKIP() << "no GlusterFS volume can be set up here: " << missing;
    lab_.emplace(dir_.path());
    ASSERT_TRUE(lab_->ready()) << lab_->why();
    for (int i = 0; i < 2; ++i) {
      const fs::path logs = dir_ / (std::string("log-") + "ab"[i]);
      fs::create_directories(logs);
      machines_.push_back({i, "AB"[i], i == 0 ? "09" : "10", logs, {}, {}});
    }
  }

  // A record of its own on the volume: setup.fwx with its log on drive C:, both lists empty.
  // Only the machines have the volume mounted: the files are made here and copied there.
  fs::path Record(const std::string& name) {
    const fs::path made = dir_ / ("made-" + name);
    fs::create_directories(made);
    testing::Setup setup = Sorting(true);
    setup.log_path = "C:\\";
    std::ofstream(made / "setup.fwx", std::ios::binary) << setup.Bytes();
    std::ofstream(made / "ALPHA.FWX", std::ios::binary) << DataFileBytes(0, 0, {});
    std::ofstream(made / "EXTEN.FWX", std::ios::binary) << DataFileBytes(0, 0, {});
    const fs::path record = lab_->mount() / name;
    EXPECT_EQ(0, OnMachineA({"cp", "-r", made.string(), record.string()}));
    return record;
  }

  // A file of the volume as its server holds it (a client may still show an older one for
  // a moment, which is no concern of the checks).
  std::string Read(const fs::path& file) {
    std::ifstream in(dir_ / "brick" / file.lexically_relative(lab_->mount()), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Both lists whole and in step: the alphabetical one in order, each name once, the
  // extension one the same names, both with the date and time of the newest download taken;
  // the alphabetical list's names.
  std::vector<std::string> ListsInStep(const fs::path& record, long time) {
    const ListRead alpha = ReadList(Read(record / kAlphaFile));
    const ListRead exten = ReadList(Read(record / kExtenFile));
    for (const ListRead* list : {&alpha, &exten}) {
      EXPECT_TRUE(list->whole);
      EXPECT_EQ("FetchwrightCompendium v3.01", list->signature);
      EXPECT_EQ(950314, list->date);
      EXPECT_EQ(time, list->time);
    }
    EXPECT_TRUE(std::adjacent_find(alpha.names.begin(), alpha.names.end(),
                                   std::greater_equal<>()) == alpha.names.end());
    const std::set<std::string> exten_names(exten.names.begin(), exten.names.end());
    EXPECT_EQ(exten.names.size(), exten_names.size());
    EXPECT_EQ(std::set<std::string>(alpha.names.begin(), alpha.names.end()), exten_names);
    return alpha.names;
  }

  int OnMachineA(const std::vector<std::string>& command) {
    return lab_->Run(0, dir_.path(), {}, command, {}, dir_ / "machine-a.out");
  }

  // Runs the program on a machine in the record; keys from a file when given.
  RunDone Run(Machine& m, const fs::path& record, const std::vector<std::string>& args,
              const std::string& keys = {}) {
    static std::atomic<int> serial{0};
    const std::string tag = std::to_string(serial++);
    const fs::path input = keys.empty() ? fs::path() : dir_ / ("keys-" + tag);
    if (!keys.empty()) std::ofstream(input, std::ios::binary) << keys;
    const fs::path output = dir_ / ("out-" + tag);
    std::vector<std::string> command = {FWGT_BINARY};
    command.insert(command.end(), args.begin(), args.end());
    RunDone done{
        lab_->Run(m.index, record, {"FWGT_DRIVE_C=" + m.log_dir.string()}, command, input, output),
        {},
        {}};
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    done.output = text.str();
    return done;
  }

  // Each machine at once: `runs` downloads, each followed by a /U run; what each run ended
  // with and what it had to take.
  std::vector<RunDone> Storms(const fs::path& record, int runs) {
    std::vector<RunDone> done[2];
    std::vector<std::thread> threads;
    for (Machine& m : machines_) {
      threads.emplace_back([&, this] {
        std::vector<std::string> untaken;
        for (int i = 0; i < runs; ++i) {
          untaken.push_back(m.Download());
          RunDone run = Run(m, record, {"/U"});
          if (run.status == 0) run.names = std::exchange(untaken, {});
          done[m.index].push_back(std::move(run));
        }
      });
    }
    for (std::thread& t : threads) t.join();
    std::vector<RunDone> all = std::move(done[0]);
    all.insert(all.end(), done[1].begin(), done[1].end());
    return all;
  }

  TempDir dir_;
  std::optional<GlusterfsLab> lab_;
  std::vector<Machine> machines_;
};

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(TwoMachinesTest, EachMachinesDownloadsAreRecordedWhateverTheOtherDid) {
  constexpr int kRuns = 30;
  {
    SCOPED_TRACE("storms of /U from both machines, each on its own log");
    const fs::path record = Record("storm");
    std::vector<std::string> ended_0;
    for (const RunDone& run : Storms(record, kRuns)) {
      EXPECT_TRUE(run.status == 0 || run.status == 5) << run.output;
      ended_0.insert(ended_0.end(), run.names.begin(), run.names.end());
    }
    const std::vector<std::string> recorded = ListsInStep(record, 100000 + kRuns);
    ended_0 = Sorted(ended_0);
    EXPECT_TRUE(std::includes(recorded.begin(), recorded.end(), ended_0.begin(), ended_0.end()));
    // A refused run's names are taken by the machine's next run.
    std::vector<std::string> all;
    for (Machine& m : machines_) {
      EXPECT_EQ(0, Run(m, record, {"/U"}).status);
      all.insert(all.end(), m.names.begin(), m.names.end());
    }
    EXPECT_EQ(Sorted(all), ListsInStep(record, 100000 + kRuns));
  }
  {
    SCOPED_TRACE("a manual entry on one machine while the other updates");
    const fs::path record = Record("manual");
    Machine& b = machines_[1];
    std::vector<RunDone> updates;
    std::thread storm([&] {
      for (int i = 0; i < 6; ++i) {
        b.Download();
        updates.push_back(Run(b, record, {"/U"}));
      }
    });
    const RunDone entry = Run(machines_[0], record, {}, "4typed1.zip\rtyped2.arc\r\ryx7");
    storm.join();
    EXPECT_EQ(0, entry.status) << entry.output;
    for (const RunDone& run : updates) EXPECT_EQ(0, run.status) << run.output;
    std::vector<std::string> want = b.names;
    want.insert(want.end(), {"TYPED1.ZIP", "TYPED2.ARC"});
    EXPECT_EQ(Sorted(want), ListsInStep(record, 100000 + kRuns + 6));
  }
  {
    SCOPED_TRACE("the lock file planted as a directory: every run refuses");
    const fs::path record = Record("planted");
    ASSERT_EQ(0, OnMachineA({"mkdir", (record / kLockFile).string()}));
    for (const RunDone& run : Storms(record, 3)) {
      EXPECT_EQ(5, run.status) << run.output;
      EXPECT_NE(std::string::npos, run.output.find((record / kLockFile).string())) << run.output;
    }
    EXPECT_EQ(DataFileBytes(0, 0, {}), Read(record / kAlphaFile));
    EXPECT_EQ(DataFileBytes(0, 0, {}), Read(record / kExtenFile));
  }
}

}  // namespace
}  // namespace fwgt::testing
