#include "files/unique_fd.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fwgt::files {
namespace {

bool IsOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

// Each descriptor is closed once, by whichever owner holds it last.
TEST(UniqueFdTest, ClosesWhatItOwnsWhenItGoesOrIsReplaced) {
  int ends[2];
  ASSERT_EQ(0, ::pipe(ends));
  {
    UniqueFd read_end(ends[0]);
    UniqueFd write_end(ends[1]);
    UniqueFd moved(std::move(read_end));
    EXPECT_FALSE(read_end.valid());
    EXPECT_EQ(ends[0], moved.get());
    moved = std::move(write_end);  // lets go of the read end
    EXPECT_FALSE(IsOpen(ends[0]));
    EXPECT_TRUE(IsOpen(ends[1]));
  }
  EXPECT_FALSE(IsOpen(ends[1]));

  ASSERT_EQ(0, ::pipe(ends));
  UniqueFd kept(ends[0]);
  EXPECT_EQ(ends[0], kept.Release());
  EXPECT_TRUE(IsOpen(ends[0]));
  ::close(ends[0]);
  UniqueFd closed(ends[1]);
  EXPECT_TRUE(closed.Close());
  EXPECT_FALSE(closed.valid());
  EXPECT_FALSE(IsOpen(ends[1]));
}

}  // namespace
}  // namespace fwgt::files
