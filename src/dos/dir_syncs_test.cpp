#include "dos/dir_syncs.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "dos/dos.h"
#include "dos/error.h"
#include "dos/output_file.h"
#include "dos/write_faults.h"
#include "error_code.h"
#include "temp_dir.h"

namespace fwgt::dos {
namespace {

using testing::ErrorCodeOf;
using testing::TempDir;

// A directory that cannot be synced after the rename is an error: the new file is in place,
// but it may not last, and the run must not pass that off as done.
TEST(DirSyncsTest, AFailedDirectorySyncRaisesTheError) {
  TempDir tmp;
  tmp.Write("ALPHA.FWX", "old");
  WriteFaults faults;
  faults.FailDirectorySyncs(EIO);
  OutputFile out(tmp / "ALPHA.FWX", &faults);
  out.WriteLine("new");
  int raised = 0;
  try {
    out.Close();
  } catch (const Error& e) {
    raised = e.code();
  }
  EXPECT_EQ(code::kDeviceIoError, raised);
  EXPECT_EQ(std::vector<std::string>{"ALPHA.FWX"}, tmp.Names());
}

// A stretch's writes leave their directory's sync to the owner of the stretch: a sync that
// fails is raised by its Sync, after every write, and the Dos is left covering nothing.
TEST(DirSyncsTest, TheWritesOfAStretchWaitForItsSync) {
  TempDir tmp;
  Dos dos(tmp.path(), DriveMap());
  dos.write_faults().FailDirectorySyncs(EIO);
  {
    DirSyncs syncs(dos);
    EXPECT_EQ(&syncs, dos.dir_syncs());
    for (const char* name : {"ALPHA.FWX", "EXTEN.FWX"}) {
      OutputFile out = dos.CreateOutput(name);
      out.WriteLine("new");
      EXPECT_EQ(0, ErrorCodeOf([&] { out.Close(); })) << name;
    }
    EXPECT_EQ(code::kDeviceIoError, ErrorCodeOf([&] { syncs.Sync(); }));
  }
  EXPECT_EQ(nullptr, dos.dir_syncs());
  OutputFile out = dos.CreateOutput("setup.fwx");
  EXPECT_EQ(code::kDeviceIoError, ErrorCodeOf([&] { out.Close(); }));
  EXPECT_EQ((std::vector<std::string>{"ALPHA.FWX", "EXTEN.FWX", "setup.fwx"}), tmp.Names());
}

}  // namespace
}  // namespace fwgt::dos
