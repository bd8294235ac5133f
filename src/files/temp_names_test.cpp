#include "files/temp_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "files/file_system.h"
#include "temp_dir.h"

namespace fwgt::files {
namespace {

using testing::TempDir;

namespace fs = std::filesystem;

// Only our own temporary files of the targets the caller names go; a write of another file,
// or a name that merely looks alike, is left alone.
TEST(TempNamesTest, LeftoverTemporaryFilesOfTheNamedFilesAreRemoved) {
  TempDir tmp;
  const char* gone[] = {".ALPHA.FWX.fwgt-123456789", ".exten.fwx.fwgt-7", ".setup.fwx.fwgt-0",
                        ".OLD.BAK.fwgt-456"};
  const char* kept[] = {".notes.txt.fwgt-5", ".ALPHA.FWX.fwgt-12x", ".ALPHA.FWX.fwgt-",
                        "ALPHA.FWX.fwgt-5",  ".fwgt.lock",          "ALPHA.FWX",
                        ".OLD.BAKE.fwgt-4"};
  for (const char* name : gone) tmp.Write(name, "x");
  for (const char* name : kept) tmp.Write(name, "x");
  const std::set<std::string_view> ours = {"ALPHA.FWX", "exten.fwx", "setup.fwx", "OLD.BAK"};
  RealFileSystem host;
  RemoveLeftoverTemps(host, tmp.path(),
                      [&ours](std::string_view name) { return ours.contains(name); });
  std::vector<std::string> expected(std::begin(kept), std::end(kept));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, tmp.Names());
}

}  // namespace
}  // namespace fwgt::files
