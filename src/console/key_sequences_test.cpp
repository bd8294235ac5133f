#include "console/key_sequences.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/curses_frontend.h"

namespace fwgt::console {
namespace {

using enum SequenceRead::Verdict;
using Special = Key::Special;

// Feeds the bytes one by one, as they come from the terminal: the verdict and key at the
// first byte that is not kMore, and how many bytes were read by then.
struct Fed {
  SequenceRead read;
  std::size_t used;
};
Fed Feed(std::string_view bytes, std::span<const KeySequence> known) {
  for (std::size_t n = 1; n <= bytes.size(); ++n) {
    const SequenceRead read = ReadKeySequence(bytes.substr(0, n), known);
    if (read.verdict != kMore) return {read, n};
  }
  return {{kMore}, bytes.size()};
}

TEST(KeySequencesTest, KnownSequencesFirstThenTheFormOfAnySequence) {
  const std::vector<KeySequence> known = {
      {"\x1b[1~", Special::kHome}, {"\x1bOH", Special::kHome}, {"\x1b[[A", Special::kF1}};
  struct Case {
    std::string bytes;
    SequenceRead::Verdict verdict;
    Special key;
    std::size_t used;
  } cases[] = {
      {"\x1b[1~", kKey, Special::kHome, 4},
      {"\x1bOH", kKey, Special::kHome, 3},
      {"\x1b[[A", kKey, Special::kF1, 4},
      // Sequences no terminal here names are one key all the same, whatever their length.
      {"\x1b[1;5D", kKey, Special::kOther, 6},
      {"\x1b[200~", kKey, Special::kOther, 6},
      {"\x1bOx", kKey, Special::kOther, 3},
      {"\x1b[[E", kKey, Special::kOther, 4},
      // What begins no sequence: the byte after the Escape is a key of its own.
      {"\x1bx", kNone, Special::kNone, 2},
      {"\x1b\x1b", kNone, Special::kNone, 2},
      // A sequence broken off by a byte that cannot be in one: that byte is not taken.
      {"\x1b[1\r", kNone, Special::kNone, 4},
      {"\x1b[", kMore, Special::kNone, 2},
      {"\x1b", kMore, Special::kNone, 1},
  };
  for (const Case& c : cases) {
    const Fed fed = Feed(c.bytes, known);
    EXPECT_EQ(c.verdict, fed.read.verdict) << Key::Of(c.key).Notation();
    EXPECT_EQ(c.used, fed.used) << Key::Of(c.key).Notation();
    if (c.verdict == kKey) {
      EXPECT_EQ(Key::Of(c.key), fed.read.key);
    }
  }
}

// A capability of a terminal type as the terminal database gives it, through tput; empty
// when the type or the capability is not there.
std::string FromTerminfo(const std::string& type, const std::string& capability) {
  const std::string command = "tput -T" + type + " " + capability + " 2>/dev/null";
  std::FILE* out = ::popen(command.c_str(), "r");
  if (out == nullptr) return {};
  std::string bytes;
  for (int c; (c = std::fgetc(out)) != EOF;) bytes += static_cast<char>(c);
  ::pclose(out);
  return bytes;
}

// Under TERM=xterm-256color (as a terminal multiplexer or a console is often started) the keys
// of xterm, screen, tmux and the Linux console all arrive as keys, in either cursor mode.
TEST(KeySequencesTest, TheKeysOfCommonTerminalsUnderAnotherTerminalsName) {
  if (FromTerminfo("xterm", "khome").empty()) GTEST_SKIP() << "tput or its database is missing";
  const std::vector<KeySequence> known = TerminalKeySequences("xterm-256color");
  const struct {
    const char* capability;
    Special key;
  } keys[] = {
      {"khome", Special::kHome},   {"kend", Special::kEnd},   {"kdch1", Special::kDelete},
      {"kich1", Special::kInsert}, {"kcub1", Special::kLeft}, {"kcuf1", Special::kRight},
      {"kcuu1", Special::kUp},     {"kcud1", Special::kDown}, {"kpp", Special::kPageUp},
      {"knp", Special::kPageDown}, {"kf1", Special::kF1},     {"kf5", Special::kF5},
      {"kf12", Special::kF12},
  };
  int seen = 0;
  for (const char* type : {"xterm", "xterm-256color", "screen", "tmux", "linux"}) {
    for (const auto& k : keys) {
      std::string bytes = FromTerminfo(type, k.capability);
      if (bytes.empty()) continue;
      ++seen;
      SCOPED_TRACE(std::string(type) + " " + k.capability);
      const Fed fed = Feed(bytes, known);
      EXPECT_EQ(kKey, fed.read.verdict);
      EXPECT_EQ(bytes.size(), fed.used);
      EXPECT_EQ(Key::Of(k.key), fed.read.key);
      // The other cursor mode: ESC [ for ESC O, as a terminal sends when the mode it was
      // asked for is not the one it is in.
      if (bytes.size() == 3 && bytes[1] == 'O') {
        bytes[1] = '[';
        EXPECT_EQ(Key::Of(k.key), Feed(bytes, known).read.key);
      }
    }
  }
  EXPECT_GT(seen, 40);
}

}  // namespace
}  // namespace fwgt::console
