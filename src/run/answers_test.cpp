#include "run/answers.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "scenario.h"
#include "scripted_frontend.h"

namespace fwgt::run {
namespace {

using testing::Rows;

// A question that came up twice in a run was answered twice, the second time after a refused
// line; the run again takes the three lines in turn at that question alone, writing each
// after its prompt as it was typed, and asks the keyboard about what was not answered.
TEST(QuestionsTest, ARunAgainTakesTheLinesInTurnAndShowsThemAsTyped) {
  testing::ScriptedFrontend first_keys(console::ParseKeys("one.zip<ret>x y<ret>two.zip<ret>"));
  console::Console first(first_keys);
  Questions asked(first, Answers());
  EXPECT_EQ("one.zip", asked.LineInput("repair LONG.ZIP", "Rename: "));
  EXPECT_EQ("x y", asked.LineInput("repair LONG.ZIP", "Rename: "));
  EXPECT_EQ("two.zip", asked.LineInput("repair LONG.ZIP", "Try again: "));
  EXPECT_EQ("repair LONG.ZIP: \"one.zip\" \"x y\" \"two.zip\"\n", asked.answers().ToText());

  testing::ScriptedFrontend again_keys(console::ParseKeys("mine.bak<ret>"));
  console::Console again(again_keys);
  Questions replayed(again, asked.answers());
  EXPECT_EQ("one.zip", replayed.LineInput("repair LONG.ZIP", "Rename: "));
  EXPECT_EQ("mine.bak", replayed.LineInput("back-up ALPHA.FWX", "Name: "));
  EXPECT_EQ("x y", replayed.LineInput("repair LONG.ZIP", "Rename: "));
  EXPECT_EQ("two.zip", replayed.LineInput("repair LONG.ZIP", "Try again: "));
  // Only the back-up name was typed; the lines taken stand as the first run left them.
  EXPECT_EQ(0u, again_keys.keys_left());
  EXPECT_EQ("Rename: one.zip\nRename: x y\nTry again: two.zip", Rows(first.screen(), 1, 3));
  EXPECT_EQ("Rename: one.zip\nName: mine.bak\nRename: x y\nTry again: two.zip",
            Rows(again.screen(), 1, 4));
}

}  // namespace
}  // namespace fwgt::run
