#include "datafile/data_file.h"

#include <gtest/gtest.h>

#include "dos/dos.h"
#include "scenario.h"

namespace fwgt::datafile {
namespace {

TEST(DataFileTest, SignatureCheckComparesTheProductNameExactly) {
  struct Case {
    const char* line;
    bool compatible;
  } cases[] = {
      {"FetchwrightCompendium v3.01", true},
      {"FetchwrightCompendium v2.00", true},
      {"FetchwrightCompendium", true},
      {"FETCHWRIGHTCOMPENDIUM v3.01", false},
      {"Fetchwright", false},
      {" FetchwrightCompendium v3.01", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.compatible, IsCompatible(c.line)) << c.line;
}

TEST(DataFileTest, HeaderNumbersAreReadAsFields) {
  struct Case {
    const char* text;  // what follows the signature line
    long date;
    long time;
    const char* next;  // the first record
  } cases[] = {
      {" 950314 \r\n 134502 \r\n 2 \r\nA.ZIP       \r\n", 950314, 134502, "A.ZIP       "},
      {"950314,134502,2\r\nA.ZIP\r\n", 950314, 134502, "A.ZIP"},
      {" 50305 \r\n 509 \r\n 0 \r\nB\r\n", 50305, 509, "B"},
      // Unix line ends read the same.
      {" 950314 \n 134502 \n 9 \nA.ZIP\n", 950314, 134502, "A.ZIP"},
      {"x\r\n 1 junk\r\n 0 \r\nC\r\n", 0, 1, "C"},
  };
  for (const Case& c : cases) {
    dos::FieldReader in = dos::FieldReader::FromText(c.text);
    Stamp last = ReadLastEntryAndCount(in);
    EXPECT_EQ(c.date, last.date) << c.text;
    EXPECT_EQ(c.time, last.time) << c.text;
    EXPECT_EQ(c.next, in.ReadText()) << c.text;
  }
}

TEST(DataFileTest, WrittenWithBlankedNumbersAndTwelveCharacterRecords) {
  testing::TempDir dir;
  dos::Dos d(dir.path(), dos::DriveMap{});
  FilenameTable table;
  table.Create(5);
  table.Store(1, "FILE.ZIP");
  table.Store(2, "ABCDEFGHIJKLMN");
  table.set_count(2);
  dos::OutputFile out = d.CreateOutput("ALPHA.FWX");
  WriteHeader(out, SignatureToWrite(), {50305, 509}, table.count());
  WriteRecords(out, table);
  out.Close();
  EXPECT_EQ(testing::Crlf({"FetchwrightCompendium v3.01", " 50305 ", " 509 ", " 2 ", "FILE.ZIP    ",
                           "ABCDEFGHIJKL"}),
            dir.Read("ALPHA.FWX"));
}

}  // namespace
}  // namespace fwgt::datafile
