/*
 * Checks UpdateTakenCount against a table of pass results, with sorting by extension off and on.
 */
#include "update/taken_count.h"

#include <gtest/gtest.h>

namespace fwgt::update {
namespace {

TEST(UpdateTakenCountTest, FollowsTheRunsOfAnUpdate) {
  struct Case {
    const char* run;
    bool sort_by_extension;
    PassTaken alphabetical;
    PassTaken extension;
    long taken;
  };
  // An empty {} stands for a pass that took no name. In the rows without sorting the extension
  // result is {}, since the function returns before reading it.
  const Case cases[] = {
      {"DISABLED: the alphabetical pass less its duplicates", false, {5, 2}, {}, 3},
      {"DISABLED: nothing new", false, {}, {}, 0},
      {"DISABLED: every name a duplicate", false, {2, 2}, {}, 0},
      {"ENABLED, both took: the extension merge's duplicates count", true, {5, 2}, {5, 1}, 4},
      // EXTEN.FWX behind ALPHA.FWX takes more; still counted against the alphabetical pass.
      {"ENABLED, both took different numbers", true, {2, 0}, {6, 1}, 1},
      {"ENABLED, only the extension pass took", true, {}, {4, 1}, 3},
      {"ENABLED, only the alphabetical pass took", true, {3, 0}, {}, 0},
      {"ENABLED, nothing new", true, {}, {}, 0},
  };
  for (const Case& c : cases) {
    // The row's text is printed on a mismatch, and the remaining rows still run.
    EXPECT_EQ(c.taken, UpdateTakenCount(c.sort_by_extension, c.alphabetical, c.extension)) << c.run;
  }
}

}  // namespace
}  // namespace fwgt::update
