#include "files/fresh_open.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "files/file_system.h"
#include "temp_dir.h"

namespace fwgt::files {
namespace {

// A network client that, for its first few looks, still takes a name for the file another
// machine replaced: the open finds nothing, or the server calls the handle stale.
class StaleClient : public RealFileSystem {
 public:
  int missing_opens = 0;  // opens that fail as if the name led nowhere
  int stale_handles = 0;  // opened files the server then calls stale
  int sleeps = 0;

  int Open(const std::filesystem::path& path, int flags, mode_t mode) override {
    if (missing_opens > 0) {
      --missing_opens;
      errno = ENOENT;
      return -1;
    }
    return RealFileSystem::Open(path, flags, mode);
  }
  int ServerLinkCount(int fd, unsigned& links) override {
    if (stale_handles > 0) {
      --stale_handles;
      errno = ESTALE;
      return -1;
    }
    return RealFileSystem::ServerLinkCount(fd, links);
  }
  void Sleep(std::chrono::milliseconds) override { ++sleeps; }
};

TEST(FreshOpenTest, ANameOutOfDateIsLookedUpAgainForAWhile) {
  const struct {
    const char* title;
    bool there;
    int missing_opens;
    int stale_handles;
    int err;  // 0: opened
    int sleeps;
  } cases[] = {
      {"a fresh name", true, 0, 0, 0, 0},
      {"a stale handle, twice", true, 0, 2, 0, 2},
      {"a name that found nothing, though listed", true, 3, 0, 0, 3},
      {"a file not there is missing at once", false, 0, 0, ENOENT, 0},
      {"a name that stays out of date is a stale handle, never a file not found", true, 1000, 0,
       ESTALE, 19},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    testing::TempDir dir;
    if (c.there) dir.Write("ALPHA.FWX", "the list");
    StaleClient host;
    host.missing_opens = c.missing_opens;
    host.stale_handles = c.stale_handles;
    const UniqueFd fd = OpenFresh(host, dir.path() / "ALPHA.FWX", O_RDONLY | O_CLOEXEC);
    const int err = fd.valid() ? 0 : errno;
    EXPECT_EQ(c.err, err);
    EXPECT_EQ(c.sleeps, host.sleeps);
  }
}

}  // namespace
}  // namespace fwgt::files
