#include "console/headless_frontend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"

namespace fwgt::console {
namespace {

// The read end of a pipe that holds the bytes and is closed behind them.
int PipeWith(std::string_view bytes) {
  int fds[2];
  EXPECT_EQ(0, pipe(fds));
  EXPECT_EQ(static_cast<ssize_t>(bytes.size()), write(fds[1], bytes.data(), bytes.size()));
  close(fds[1]);
  return fds[0];
}

// Every key the bytes give, in the key notation, up to the end of the input.
std::string KeysFrom(std::string_view bytes) {
  int fd = PipeWith(bytes);
  HeadlessFrontend frontend(fd);
  Screen screen;
  std::string keys;
  for (;;) {
    try {
      keys += frontend.ReadKey(screen).Notation();
    } catch (const InputExhausted&) {
      break;
    }
  }
  // Once the input has run out it stays run out, without waiting.
  EXPECT_THROW(frontend.ReadKey(screen), InputExhausted);
  close(fd);
  return keys;
}

TEST(HeadlessFrontendTest, BytesBecomeKeys) {
  struct Case {
    std::string bytes;
    const char* keys;
  };
  const Case cases[] = {
      {"", ""},
      {"1", "1"},
      {"ab\r\ncd\n", "ab<ret>cd<ret>"},
      {"\r\r\n\n\r", "<ret><ret><ret><ret>"},
      {"\rx\n", "<ret>x<ret>"},
      {"\x1b\x08\x7f", "<esc><bs><bs>"},
      {std::string("\x01\t\x82\xff<\0", 6), "<x01><x09><x82><xff><lt><x00>"},
      // UTF-8 gives the DOS letter, or a letter DOS has not; other bytes are DOS's.
      {"caf\xC3\xA9 ni\xC3\xB1o m\xC3\xBCsli", "caf<x82> ni<xa4>o m<x81>sli"},
      {"\xE6\x97\xA5x\xE2\x82\xAC", "<nodos>x<nodos>"},
      {"\xC3x\xC3\r\n\xC3", "<xc3>x<xc3><ret><xc3>"},
      {"\xE2\x94\x9C\xE2\x94", "<xc3><xe2><x94>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(c.keys, KeysFrom(c.bytes));
  }
}

// A whole line entry fed through a pipe, ended by the input running out at the next wait.
TEST(HeadlessFrontendTest, LineEntryFromAPipe) {
  int fd = PipeWith("  C:\\TM\r\n");
  HeadlessFrontend frontend(fd);
  Console con(frontend);
  EXPECT_EQ("C:\\TM", con.LineInput("Path? "));
  EXPECT_THROW(con.GetKey(), InputExhausted);
  close(fd);
}

TEST(HeadlessFrontendTest, PrintScreenShowsRowsDownToTheLastText) {
  Screen screen;
  screen.Write("Hello   ");
  screen.Locate(3, 5);
  screen.Write("\x82t\xe9 \xc4\xc4\x01");
  screen.Locate(9, 1);
  screen.SetColors(kBlack, kGreen);
  screen.WriteBlanks(80);  // a bar with no text
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  HeadlessFrontend::PrintScreen(screen, out);
  std::fclose(out);
  EXPECT_EQ("Hello\n\n    ét\u0398 ──\u263A\n", std::string(buffer, size));
  std::free(buffer);
}

}  // namespace
}  // namespace fwgt::console
