/*
 * Checks keys both ways: what a key yields as a number, an upper-case character and an echo, and
 * how the text notation becomes keys and back. The parsing tests compare whole vectors, so a
 * missing, extra or misplaced key fails them. Where checks run in a loop, SCOPED_TRACE names the
 * case at fault.
 */
#include "console/key.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace fwgt::console {
namespace {

using S = Key::Special;

// A single key taken as a number, as a letter and as typed.
TEST(KeyTest, NumberLetterAndEcho) {
  struct Case {
    Key key;
    int number;
    char upper;
    std::string echo;
  };
  // 0 is the number of '0' and of each key here that is no digit, so the number alone cannot tell
  // them apart.
  const Case cases[] = {
      {Key::Char('0'), 0, '0', "0"},        {Key::Char('7'), 7, '7', "7"},
      {Key::Char('9'), 9, '9', "9"},        {Key::Char('a'), 0, 'A', "a"},
      {Key::Char('Q'), 0, 'Q', "Q"},        {Key::Char(' '), 0, ' ', " "},
      {Key::Char(0x82), 0, '\x82', "\x82"},  // a code page 437 letter is printable
      {Key::Char(0x07), 0, '\x07', ""},     {Key::Char(0x7f), 0, '\x7f', ""},
      {Key::Of(S::kEnter), 0, 0, ""},       {Key::Of(S::kEscape), 0, 0, ""},
      {Key::Of(S::kF1), 0, 0, ""},          {Key::Of(S::kDown), 0, 0, ""},
      {Key::Of(S::kOther), 0, 0, ""},       {Key::Of(S::kNoDosLetter), 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.Notation());
    EXPECT_EQ(c.number, c.key.AsNumber());
    EXPECT_EQ(c.upper, c.key.AsUpper());
    EXPECT_EQ(c.echo, c.key.Echo());
  }
}

TEST(KeyTest, ParseKeysReadsTheNotation) {
  EXPECT_EQ((std::vector<Key>{Key::Char('3'), Key::Of(S::kEnter), Key::Char('T'), Key::Char('*'),
                              Key::Of(S::kEnter)}),
            ParseKeys("3<ret>T*<ret>"));
  // A bare < opens a name, hence <lt>; <x1B> gives the character, not kEscape.
  EXPECT_EQ((std::vector<Key>{Key::Char('<'), Key::Char(' '), Key::Char('\t'), Key::Char(0x1b),
                              Key::Of(S::kPageDown), Key::Of(S::kF12), Key::Of(S::kBackspace)}),
            ParseKeys("<lt><space><tab><x1B><pgdn><F12><bs>"));
  EXPECT_TRUE(ParseKeys("").empty());
}

TEST(KeyTest, ParseKeysRefusesUnknownNames) {
  // In turn: no closing bracket, an unknown name, one hex digit, two characters that are not hex,
  // no name.
  for (const char* bad : {"<ret", "<enter>", "<x1>", "<xzz>", "<>"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ParseKeys(bad), std::invalid_argument);
  }
}

// Every key written in the notation parses back to itself.
TEST(KeyTest, NotationRoundTrips) {
  std::vector<Key> keys;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (int c = 0; c < 256; ++c) keys.push_back(Key::Char(static_cast<unsigned char>(c)));
  // Walks the enumerators by value, so one declared outside this range goes untested here.
  for (int s = static_cast<int>(S::kEnter); s <= static_cast<int>(S::kNoDosLetter); ++s) {
    keys.push_back(Key::Of(static_cast<S>(s)));
  }
  for (const Key& key : keys) {
    SCOPED_TRACE(key.Notation());
    EXPECT_EQ(std::vector<Key>{key}, ParseKeys(key.Notation()));
  }
  EXPECT_EQ("<esc>", Key::Of(S::kEscape).Notation());
  EXPECT_EQ("<x07>", Key::Char(7).Notation());
}

}  // namespace
}  // namespace fwgt::console
