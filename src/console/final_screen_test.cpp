/*
 * Checks, byte for byte, what WriteFinalScreen leaves on a terminal. A table pairs drawing actions
 * with the expected text; the test applies an action to a new Screen, and Written carries the
 * output through a pipe into a string to compare.
 */
#include "console/final_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace fwgt::console {
namespace {

std::string Written(const Screen& screen, bool colours) {
  int fds[2];
  EXPECT_EQ(0, pipe(fds));
  // Nothing reads the pipe until this returns, so the output must fit in the pipe's buffer or the
  // call would block.
  WriteFinalScreen(screen, fds[1], colours);
  // With the write end still open, the read loop below would never see the end of the input.
  close(fds[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(fds[0]);
  return text;
}

TEST(FinalScreenTest, RowsDownToTheCursor) {
  struct Case {
    const char* name;
    std::function<void(Screen&)> act;
    bool colours;
    // Escapes included: 15 on 1 gives 1;37;44, since 15 & 7 is 7 and colour 1 maps to digit 4.
    std::string text;
  };
  // Fills a row to column 80, leaving the wrap pending.
  const std::string bar(80, ' ');
  // clang-format off
  const Case cases[] = {
      {"cursor in column 1: the row above is the last",
       [](Screen& s) { s.WriteLine("one  "); s.WriteLine(); s.WriteLine("three"); s.Write("x"); s.Locate(4, 1); },
       true, "one\n\nthree\n"},
      {"cursor inside a row: that row is the last",
       [](Screen& s) { s.Write("Hit any key: "); s.Locate(2, 3); },
       true, "Hit any key:\n\n"},
      {"a bar left pending: its own row is the last, in colour",
       [](Screen& s) { s.Write("\x82"); s.Locate(2, 1); s.SetColors(kBlack, kGreen); s.WriteBlanks(80); },
       true, "\u00e9\n\x1b[0;30;42m" + bar + "\x1b[0m\n"},
      {"without colours a bar is reverse video",
       [](Screen& s) { s.SetColors(kBlack, kLightGrey); s.Write(" ab"); s.SetColors(kLightGrey, kBlack); s.Write(" c "); },
       false, "\x1b[0;7m ab\x1b[0m c\n"},
      {"a bright colour is bold",
       [](Screen& s) { s.SetColors(15, 1); s.Write("x"); },
       true, "\x1b[0;1;37;44mx\x1b[0m\n"},
      {"cursor at the top left: nothing",
       [](Screen&) {},
       true, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at row 1, column 1, so without drawing the last row is 0 and nothing is written.
    Screen screen;
    c.act(screen);
    EXPECT_EQ(c.text, Written(screen, c.colours));
  }
}

}  // namespace
}  // namespace fwgt::console
