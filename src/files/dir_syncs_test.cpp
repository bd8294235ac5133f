#include "files/dir_syncs.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "faulty_file_system.h"
#include "files/failure.h"
#include "files/output_file.h"
#include "temp_dir.h"

namespace fwgt::files {
namespace {

using testing::FaultyFileSystem;
using testing::TempDir;

// A directory that cannot be synced after the rename is an error: the new file is in place,
// but it may not last, and the run must not pass that off as done.
TEST(DirSyncsTest, AFailedDirectorySyncRaisesTheError) {
  TempDir tmp;
  tmp.Write("ALPHA.FWX", "old");
  FaultyFileSystem disk;
  disk.FailDirectorySyncs(EIO);
  OutputFile out(disk, tmp / "ALPHA.FWX");
  out.WriteLine("new");
  int raised = 0;
  try {
    out.Close();
  } catch (const HostError& e) {
    raised = e.err();
  }
  EXPECT_EQ(EIO, raised);
  EXPECT_EQ(std::vector<std::string>{"ALPHA.FWX"}, tmp.Names());
}

}  // namespace
}  // namespace fwgt::files
