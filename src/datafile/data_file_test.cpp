#include "datafile/data_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/dos.h"
#include "error_code.h"
#include "scenario.h"

namespace fwgt::datafile {
namespace {

// The check is for a prefix: the bare name passes with no version after it, while another case, a
// leading blank or a name cut short fails.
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
    fields::FieldReader in = fields::FieldReader::FromText(c.text);
    Stamp last = ReadLastEntryAndCount(in);
    EXPECT_EQ(c.date, last.date) << c.text;
    EXPECT_EQ(c.time, last.time) << c.text;
    EXPECT_EQ(c.next, in.ReadText()) << c.text;
  }
}

TEST(DataFileTest, WrittenWithBlankedNumbersAndTwelveCharacterRecords) {
  testing::TempDir dir;
  files::RealFileSystem host;
  dos::Dos d(host, dir.path(), dos::DriveMap{});
  FilenameTable table;
  table.Create(5);
  table.Store(1, "FILE.ZIP");
  table.Store(2, "ABCDEFGHIJKLMN");
  // A control byte in either part of a slot becomes a blank; other bytes stay, 127 and above.
  table.Store(3, "TAB\tA\x7f.~\x80\xff");
  table.Store(4, "ABCDEFGHIJK\x1f");
  table.set_count(4);
  dos::OutputFile out = d.CreateOutput("ALPHA.FWX");
  WriteRecords(out, table.InUse(), HeaderText({50305, 509}, table.count()));
  out.Close();
  EXPECT_EQ(testing::Crlf({"FetchwrightCompendium v3.01", " 50305 ", " 509 ", " 4 ", "FILE.ZIP    ",
                           "ABCDEFGHIJKL", "TAB A .~\x80\xff  ", "ABCDEFGHIJK "}),
            dir.Read("ALPHA.FWX"));
}

// A control byte is blanked wherever it stands among the records, however many they are: the
// records are looked at sixteen and eight bytes at a time, and a short last part alone.
TEST(DataFileTest, AControlByteAnywhereInTheRecordsIsWrittenAsABlank) {
  testing::TempDir dir;
  files::RealFileSystem host;
  dos::Dos d(host, dir.path(), dos::DriveMap{});
  for (std::size_t count = 1; count <= 5; ++count) {
    for (std::size_t at = 0; at < 12 * count; ++at) {
      FilenameTable table;
      table.Create(static_cast<long>(count));
      for (std::size_t i = 1; i <= count; ++i) table.Store(static_cast<long>(i), "ABCDEFGHIJKL");
      table.set_count(static_cast<long>(count));
      table[static_cast<long>(at / 12) + 1][at % 12] = at % 2 ? '\x7f' : '\t';
      dos::OutputFile out = d.CreateOutput("ALPHA.FWX");
      WriteRecords(out, table.InUse());
      out.Close();
      std::string expected;
      for (std::size_t i = 0; i < count; ++i) expected += "ABCDEFGHIJKL\r\n";
      expected[at / 12 * 14 + at % 12] = ' ';
      ASSERT_EQ(expected, dir.Read("ALPHA.FWX")) << count << " records, byte " << at;
    }
  }
}

using testing::DataFileBytes;

const std::vector<std::string> kThree = {"A.ZIP", "B.ARC", "C.LZH"};

// A whole read: where it stops, what it found, how often the indicator was stepped and what
// the table holds.
TEST(DataFileReaderTest, ReadsAWholeFileOrStopsWhereALoadStops) {
  struct Case {
    const char* name;
    std::string bytes;
    ReadRequest request;  // the table is filled in below when `stored`
    bool stored;
    ReadEnd end;
    long records;  // counted, the one that found no room included
    int steps;
    Stamp stamp;
  } cases[] = {
      {"exactly as many records as there is room for",
       DataFileBytes(950314, 134502, kThree),
       {.room = 3},
       true,
       ReadEnd::kRead,
       3,
       3,
       {950314, 134502}},
      {"one record more: stopped at it, after its step",
       DataFileBytes(950314, 134502, kThree),
       {.room = 2},
       true,
       ReadEnd::kTooManyRecords,
       3,
       3,
       {950314, 134502}},
      {"counted only",
       DataFileBytes(50305, 509, kThree),
       {.room = 5},
       false,
       ReadEnd::kRead,
       3,
       3,
       {50305, 509}},
      {"no records", DataFileBytes(0, 0, {}), {.room = 0}, true, ReadEnd::kRead, 0, 0, {0, 0}},
      {"another version is ours",
       DataFileBytes(1, 2, {"A"}, "FetchwrightCompendium v2.00"),
       {.room = 5},
       true,
       ReadEnd::kRead,
       1,
       1,
       {1, 2}},
      // The signature is checked before the header: a foreign file that is too short to
      // hold one is still only incompatible.
      {"a foreign file",
       "Some other file\r\n",
       {.room = 5},
       true,
       ReadEnd::kIncompatible,
       0,
       0,
       {0, 0}},
      {"a foreign file where any version will do",
       DataFileBytes(7, 8, {"A"}, "Some other file"),
       {.room = 5, .any_version = true},
       true,
       ReadEnd::kRead,
       1,
       1,
       {7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    dir.Write("ALPHA.FWX", c.bytes);
    files::RealFileSystem host;
    dos::Dos d(host, dir.path(), dos::DriveMap{});
    FilenameTable table;
    table.Create(5);
    table.set_count(4);
    ReadRequest request = c.request;
    if (c.stored) request.table = &table;
    long steps = 0;
    const DataFileRead read =
        ReadDataFile(d, "ALPHA.FWX", request, {.steps = [&steps](long n) { steps += n; }});
    EXPECT_EQ(c.end, read.end);
    EXPECT_EQ(c.records, read.loaded.records);
    EXPECT_EQ(c.steps, steps);
    EXPECT_EQ(c.stamp, read.loaded.stamp);
    if (c.end == ReadEnd::kIncompatible) continue;
    EXPECT_EQ("FetchwrightCompendium v3.01", SignatureToWrite());
    if (c.end != ReadEnd::kRead) continue;
    EXPECT_EQ(c.stored ? c.records : 4, table.count());
    if (c.stored && c.records == 3) {
      EXPECT_EQ("C.LZH       ", View(table[3]));
    }
  }
}

// A long file's steps are told in bulk along the way, each record once.
TEST(DataFileReaderTest, ALongFileTellsEveryRecordsStepOnceInBulk) {
  std::string bytes = "FetchwrightCompendium v3.01\r\n 950314 \r\n 120000 \r\n 2500 \r\n";
  for (int i = 0; i < 2500; ++i) bytes += "A.ZIP       \r\n";
  testing::TempDir dir;
  dir.Write("ALPHA.FWX", bytes);
  files::RealFileSystem host;
  dos::Dos d(host, dir.path(), dos::DriveMap{});
  FilenameTable table;
  table.Create(3000);
  std::vector<long> told;
  ReadDataFile(d, "ALPHA.FWX", {.table = &table, .room = 3000},
               {.steps = [&told](long n) { told.push_back(n); }});
  EXPECT_EQ((std::vector<long>{1024, 1024, 452}), told);
  EXPECT_EQ(2500, table.count());
}

// Records a DOS copy writes are taken in bulk, the others by the field rule: a load gives the
// same slots as the reader record by record, for records of every kind around the bulk ones,
// and wherever the read buffer ends, a room that stops the load included.
TEST(DataFileReaderTest, RecordsInBulkReadAsRecordByRecord) {
  const char* const odd[] = {" A.ZIP      ",
                             "\"B.ZIP\"     ",
                             "C,D.ZIP     ",
                             "E\tF.ZIP     ",
                             "G.ZIP\x7f      ",
                             "H.ZIP      ",
                             "I2345678.ZIPX",
                             "J.ZIP       \n",
                             "K.ZIP       \r",
                             "\xe9.ZIP       ",
                             ""};
  std::string records;
  unsigned seed = 5;
  for (int i = 0; i < 12000; ++i) {
    seed = seed * 1103515245 + 12345;
    if ((seed >> 16) % 9 == 0) {
      records += odd[(seed >> 8) % std::size(odd)];
    } else {
      records += 'N';
      records += std::to_string(10000 + i) + ".ZIP ";
    }
    records += "\r\n";
  }
  testing::TempDir dir;
  dir.Write("ALPHA.FWX",
            "FetchwrightCompendium v3.01\r\n 950314 \r\n 120000 \r\n 0 \r\n" + records);
  files::RealFileSystem host;
  dos::Dos d(host, dir.path(), dos::DriveMap{});
  std::vector<Slot> one_by_one;
  DataFileReader in(d, "ALPHA.FWX");
  in.ReadHeader();
  while (!in.AtEnd()) one_by_one.push_back(in.ReadRecordSlot());
  for (const long room : {20000L, static_cast<long>(one_by_one.size()) - 1, 5000L}) {
    FilenameTable table;
    table.Create(20000);
    const DataFileRead read = ReadDataFile(d, "ALPHA.FWX", {.table = &table, .room = room});
    const long loaded = std::min(room, static_cast<long>(one_by_one.size()));
    EXPECT_EQ(
        room < static_cast<long>(one_by_one.size()) ? ReadEnd::kTooManyRecords : ReadEnd::kRead,
        read.end);
    for (long i = 1; i <= loaded; ++i) ASSERT_EQ(one_by_one[i - 1], table[i]) << "record " << i;
  }
}

TEST(DataFileReaderTest, AFileCutShortOrMissingIsARunTimeError) {
  testing::TempDir dir;
  dir.Write("ALPHA.FWX", "FetchwrightCompendium v3.01\r\n 950314 \r\n");
  files::RealFileSystem host;
  dos::Dos d(host, dir.path(), dos::DriveMap{});
  EXPECT_EQ(62, testing::ErrorCodeOf([&] { ReadDataFile(d, "ALPHA.FWX", {.room = 5}); }));
  EXPECT_EQ(53, testing::ErrorCodeOf([&] { ReadDataFile(d, "EXTEN.FWX", {.room = 5}); }));
}

// The reader the command-line search walks at its own pace reads the same records.
TEST(DataFileReaderTest, ReadsRecordByRecord) {
  testing::TempDir dir;
  dir.Write("ALPHA.FWX", DataFileBytes(950314, 134502, kThree));
  files::RealFileSystem host;
  dos::Dos d(host, dir.path(), dos::DriveMap{});
  DataFileReader in(d, "ALPHA.FWX");
  ASSERT_TRUE(in.compatible());
  EXPECT_EQ((Stamp{950314, 134502}), in.ReadHeader());
  std::vector<std::string> records;
  while (!in.AtEnd()) records.emplace_back(View(in.ReadRecordSlot()));
  EXPECT_EQ((std::vector<std::string>{"A.ZIP       ", "B.ARC       ", "C.LZH       "}), records);
}

}  // namespace
}  // namespace fwgt::datafile
