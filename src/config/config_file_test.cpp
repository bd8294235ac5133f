/*
 * Checks reading and writing of setup.fwx on real files, with a fresh temporary directory for each
 * file tried. Most cases hand raw bytes to a helper that stores them as the file and runs the full
 * reader, so line ends, absent fields and odd values arrive as they would from disk. The remaining
 * cases compare the exact bytes written from a set of settings, and read the log name and path
 * alone.
 */
#include "config/config_file.h"

#include <gtest/gtest.h>

#include "dos/dos.h"
#include "scenario.h"

namespace fwgt::config {
namespace {

using testing::Crlf;
using testing::TempDir;

// All eight settings, ending in a line end, so restriction lines can be appended directly.
const char* const kFixed = "TM.USE\r\n\r\n 9999 \r\n 0 \r\nENABLED\r\nYES\r\nno\r\n 3 \r\n";

// Lets the reader's errors through, which the test of short files relies on.
Config Read(const TempDir& dir, const std::string& bytes) {
  dir.Write("setup.fwx", bytes);
  files::RealFileSystem host;
  dos::Dos dos(host, dir.path(), dos::DriveMap{});
  Config c;
  ReadConfig(dos, c);
  return c;
}

TEST(ConfigFileTest, ReadsTheEightSettings) {
  TempDir dir;
  Config c = Read(dir, Crlf({"MY.USE", "C:\\TM", " 2000 ", " 1 ", "DISABLED", "NO", "yes",
                             " 12 "}));
  EXPECT_EQ("MY.USE", c.log_name);
  EXPECT_EQ("C:\\TM", c.log_path);
  EXPECT_EQ(2000, c.capacity);
  EXPECT_EQ(1, c.display_format);
  EXPECT_EQ("DISABLED", c.sort_by_extension);
  EXPECT_EQ("NO", c.backup);
  EXPECT_EQ("yes", c.backup_prompting);
  EXPECT_EQ(12, c.leading_chars);
  EXPECT_EQ(0, c.restrictions.count);
  EXPECT_TRUE(c.twelve_column());
  EXPECT_FALSE(c.sort_enabled());
}

// Twelve lines of one sign stop at ten and keep that count; a differing third line is stored too,
// but takes the count from 3 to 0.
TEST(ConfigFileTest, RestrictionLines) {
  struct Case {
    std::vector<std::string> lines;
    int count;
    std::vector<std::string> slots;  // what the slots hold, in effect or not
  } cases[] = {
      {{}, 0, {}},
      {{"+ZIP", "+ARC"}, 2, {"+ZIP", "+ARC"}},
      {{"+ZIP", "+ARC", "-QWK"}, 0, {"+ZIP", "+ARC", "-QWK"}},  // mixed: none in effect
      {{"-A", "-B", "-C", "-D", "-E", "-F", "-G", "-H", "-I", "-J", "-K", "-L"},
       10,
       {"-A", "-B", "-C", "-D", "-E", "-F", "-G", "-H", "-I", "-J"}},
      {{"-QWK", ""}, 0, {"-QWK", ""}},  // an empty line has no sign in common either
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::string bytes = kFixed;
    for (const std::string& l : c.lines) bytes += l + "\r\n";
    Config config = Read(dir, bytes);
    EXPECT_EQ(c.count, config.restrictions.count) << bytes;
    // Looks at the slots themselves, from index 0 where at() starts at 1, because a mixed list
    // leaves text there under a count of 0.
    for (std::size_t i = 0; i < c.slots.size(); ++i) {
      EXPECT_EQ(c.slots[i], config.restrictions.slots[i]) << bytes;
    }
  }
}

// Reading does no range check: 12000 is kept although the capacity dialog stops at 9999, and so is
// a display format of 5, which does not count as twelve-column.
TEST(ConfigFileTest, TakesValuesAsTheyStand) {
  TempDir dir;
  Config c = Read(dir, "TM.USE\n\n 12000 \n 5 \nENABLED\nYES\nno\n 3 \n");  // lone LF lines
  EXPECT_EQ(12000, c.capacity);
  EXPECT_EQ(5, c.display_format);
  EXPECT_FALSE(c.twelve_column());
  EXPECT_EQ("", c.log_path);
}

TEST(ConfigFileTest, TooShortAFileIsInputPastEnd) {
  // The second text lacks only the eighth field, so seven good ones are still an error.
  for (const char* bytes : {"", "TM.USE\r\n\r\n 9999 \r\n 0 \r\nENABLED\r\nYES\r\nno\r\n"}) {
    TempDir dir;
    try {
      Read(dir, bytes);
      ADD_FAILURE() << "no error for " << bytes;
    } catch (const dos::Error& e) {
      EXPECT_EQ(dos::code::kInputPastEnd, e.code());
    }
  }
}

TEST(ConfigFileTest, WriteThenReadGivesTheSameSettings) {
  TempDir dir;
  files::RealFileSystem host;
  dos::Dos dos(host, dir.path(), dos::DriveMap{});
  Config c;
  c.log_name = "TM.USE";
  c.capacity = 700;
  c.display_format = 1;
  c.sort_by_extension = "ENABLED";
  c.backup = "YES";
  c.backup_prompting = "no";
  c.leading_chars = 3;
  c.restrictions.count = 2;
  c.restrictions.at(1) = "-QWK";
  c.restrictions.at(2) = "-REP";
  c.restrictions.at(3) = "-XXX";  // above the count: never written
  WriteConfig(dos, c);
  // The empty second line is the log path, left unset above, and each number has a space on both
  // sides.
  EXPECT_EQ("TM.USE\r\n\r\n 700 \r\n 1 \r\nENABLED\r\nYES\r\nno\r\n 3 \r\n-QWK\r\n-REP\r\n",
            dir.Read("setup.fwx"));
  Config back;
  ReadConfig(dos, back);
  // Slot 3 was not written and so comes back empty; clearing it here makes both sides alike.
  c.restrictions.at(3).clear();
  EXPECT_EQ(c, back);
}

TEST(ConfigFileTest, ReadsOnlyTheLogNameAndPath) {
  TempDir dir;
  // Too few lines for the full reader, so this works only if reading ends after the path.
  dir.Write("setup.fwx", Crlf({"OTHER.USE", "D:\\COMM", "junk"}));
  files::RealFileSystem host;
  dos::Dos dos(host, dir.path(), dos::DriveMap{});
  Config c;
  // Not a value from the file, so finding it afterwards shows that the other settings were left
  // alone.
  c.capacity = 1234;
  ReadLogNameAndPath(dos, c);
  EXPECT_EQ("OTHER.USE", c.log_name);
  EXPECT_EQ("D:\\COMM", c.log_path);
  EXPECT_EQ(1234, c.capacity);
  EXPECT_EQ("D:\\COMM\\OTHER.USE", FullLogName(c));
  // Without a path the name stands alone, with no backslash before it.
  c.log_path.clear();
  EXPECT_EQ("OTHER.USE", FullLogName(c));
}

}  // namespace
}  // namespace fwgt::config
