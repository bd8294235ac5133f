#include "update/update_plan.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config/config_file.h"
#include "console/console.h"
#include "console/indicator.h"
#include "dos/dos.h"
#include "files/file_system.h"
#include "other_copy.h"
#include "scenario.h"
#include "scripted_frontend.h"
#include "update_fixtures.h"

namespace fwgt::update {
namespace {

using testing::DataFileBytes;
using testing::Got;
using testing::Log;

// A plan reads, asks and merges with no lock held and no file written or made, a back-up's
// neither: all it does is in the value it hands its commit, and the answers it was given.
TEST(UpdatePlanTest, APlanWritesNothingAndHandsItsCommitWhatItWillWrite) {
  testing::TempDir dir;
  testing::Setup setup;
  setup.backup = "YES";
  setup.prompting = "yes";
  dir.Write("setup.fwx", setup.Bytes());
  const std::string old = DataFileBytes(950314, 80000, {"OLD.ZIP"});
  dir.Write("ALPHA.FWX", old);
  dir.Write("EXTEN.FWX", old);
  dir.Write("TM.USE", Log({Got("09:00:00", "03-14-95", "GOOD1.ZIP"),
                           Got("09:00:01", "03-14-95", "LONGFILENAME.ZIP")}));
  std::map<std::string, std::string> before;
  for (const std::string& name : dir.Names()) before[name] = dir.Read(name);

  // Each pass: the repair dialog, then the back-up name.
  testing::ScriptedFrontend frontend(console::ParseKeys("a2.zip<ret><ret>a2.zip<ret><ret>"));
  console::Console con(frontend);
  files::RealFileSystem host;
  dos::Dos dos(host, dir.path(), {});
  Program p(con, dos);
  config::ReadConfig(dos, p.config);
  console::Indicator indicator(con);
  const UpdatePlan plan = PlanUpdate(p, indicator, {}, {});

  EXPECT_EQ(0u, frontend.keys_left());
  const std::string read = "read as " + std::to_string(old.size()) + " bytes\n";
  EXPECT_EQ(
      "end: completed\n"
      "ALPHA.FWX pass: 2 taken, 0 duplicates\n"
      "EXTEN.FWX pass: 2 taken, 0 duplicates\n"
      "kept for the extension pass: 2 of 2 fields\n"
      "write ALPHA.FWX: 3 records, last entry 950314 90001, " +
          read + "write EXTEN.FWX: 3 records, last entry 950314 90001, " + read +
          "back up ALPHA.FWX as ALPHA.BAK\n"
          "back up EXTEN.FWX as EXTEN.BAK\n"
          "back-up ALPHA.FWX: \"\"\n"
          "back-up EXTEN.FWX: \"\"\n"
          "repair ALPHA.FWX LONGFILENAME.ZIP: \"a2.zip\"\n"
          "repair EXTEN.FWX LONGFILENAME.ZIP: \"a2.zip\"\n",
      plan.ToText());
  std::map<std::string, std::string> after;
  for (const std::string& name : dir.Names()) after[name] = dir.Read(name);
  EXPECT_EQ(before, after);
  EXPECT_TRUE(testing::LockAsAnotherCopy(dir.path()));
}

}  // namespace
}  // namespace fwgt::update
