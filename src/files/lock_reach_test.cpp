/*
 * Checks how the reach of locks is worked out, mostly on plain values: file system numbers, a
 * made-up mountinfo text and option lists go straight to the parsing functions, so no network
 * mount is needed. Tables of cases drive these tests, and a failure is traced to its case by the
 * input. The last test takes the whole path through LockReachOf on a real directory.
 */
#include "files/lock_reach.h"

#include <gtest/gtest.h>

#include "files/file_system.h"
#include "temp_dir.h"

namespace fwgt::files {
namespace {

TEST(LockReachTest, NetworkFileSystemsAreToldFromLocalOnes) {
  const struct {
    unsigned long long f_type;
    std::string_view fstype;
    std::string_view network;
  } cases[] = {
      {0xEF53, "ext4", ""},
      {0x6969, "nfs4", "NFS"},
      {0xFE534D42, "cifs", "SMB2/SMB3"},
      {0x65735546, "fuse.glusterfs", "FUSE"},
      // NTFS on a disk of this machine, through FUSE, is local.
      {0x65735546, "fuseblk", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fstype);
    EXPECT_EQ(c.network, NetworkFileSystem(c.f_type, c.fstype));
  }
}

TEST(LockReachTest, TheMountOfTheDeviceIsFoundWithItsOptions) {
  // A blank in a mount point stands as \040, so splitting at blanks keeps it one field. Device
  // 0:51 is listed twice with different options, and the line of 0:5 ends before any "-".
  const std::string_view mountinfo =
      "26 32 0:24 / /proc rw,relatime - proc proc rw\n"
      "40 32 0:51 / /srv/a\\040b rw,relatime shared:7 master:2 - nfs 10.0.0.1:/tm "
      "rw,vers=3,nolock,local_lock=all,addr=10.0.0.1\n"
      "41 32 0:51 / /srv/again rw - nfs 10.0.0.1:/tm rw,vers=3\n"
      "42 32 0:52 / /mnt/share rw,nosuid - cifs //nas/tm rw,vers=3.1.1,nobrl\n"
      "43 32 0:5 / /mnt/odd rw\n";
  // Device numbers are compared whole: 0:2 must not match 0:24, nor 5:1 match 0:51.
  const struct {
    unsigned major, minor;
    std::optional<MountLine> mount;
  } cases[] = {
      {0, 24, MountLine{"proc", "rw,relatime,rw"}},
      // Optional fields before "-" are passed by; the first line of the device counts.
      {0, 51, MountLine{"nfs", "rw,relatime,rw,vers=3,nolock,local_lock=all,addr=10.0.0.1"}},
      {0, 52, MountLine{"cifs", "rw,nosuid,rw,vers=3.1.1,nobrl"}},
      {0, 2, std::nullopt},
      // A line cut short is no mount.
      {0, 5, std::nullopt},
      {5, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.major) + ":" + std::to_string(c.minor));
    const std::optional<MountLine> got = FindMount(mountinfo, c.major, c.minor);
    ASSERT_EQ(c.mount.has_value(), got.has_value());
    // The assertion above ensures that c.mount holds a value whenever got does.
    if (got) {
      EXPECT_EQ(c.mount->fstype, got->fstype);
      EXPECT_EQ(c.mount->options, got->options);
    }
  }
}

// An option counts only when it matches whole, so "nolocking" is not taken for "nolock".
TEST(LockReachTest, OptionsThatKeepLocksOnThisMachineAreNamed) {
  const struct {
    std::string_view options;
    std::string_view kept;
  } cases[] = {
      {"rw,vers=4.2,local_lock=none,addr=10.0.0.1", ""},
      {"rw,vers=3,nolock,addr=10.0.0.1", "nolock"},
      {"rw,local_lock=all", "local_lock=all"},
      {"rw,local_lock=posix", "local_lock=posix"},
      // flock() alone kept here: the POSIX lock still reaches the server.
      {"rw,local_lock=flock", ""},
      {"rw,vers=3.1.1,nobrl", "nobrl"},
      {"rw,nolocking", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    EXPECT_EQ(c.kept, OptionKeepingLocksLocal(c.options));
  }
}

// Needs a temporary directory on a local file system. LockReachOf then returns before it opens
// mountinfo, which leaves kept_local empty.
TEST(LockReachTest, ATemporaryDirectoryIsLocal) {
  testing::TempDir dir;
  files::RealFileSystem host;
  const LockReach reach = LockReachOf(host, dir.path());
  EXPECT_EQ("", reach.network);
  EXPECT_EQ("", reach.kept_local);
}

}  // namespace
}  // namespace fwgt::files
