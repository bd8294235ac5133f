#include "fields/field_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "dos/error.h"

namespace fwgt::fields {
namespace {

using dos::Error;
namespace code = dos::code;
using files::FileVersion;
using files::UniqueFd;

// Runs a script of reads over the text: 'T' reads a text field, 'L' a text field that ends
// with its line, 'W' a whole line, 'N' a number field, 'E' asks AtEnd. Results are joined with '|', numbers printed with %g and AtEnd as "end"/"more".
std::string Read(const std::string& text, const std::string& script) {
  FieldReader r = FieldReader::FromText(text);
  std::string out;
  for (char op : script) {
    if (!out.empty()) out += '|';
    if (op == 'T') {
      out += "[" + r.ReadText() + "]";
    } else if (op == 'L') {
      std::string field;
      r.ReadLineText(field);
      out += "[" + field + "]";
    } else if (op == 'W') {
      std::string line;
      r.ReadLine(line);
      out += "[" + line + "]";
    } else if (op == 'N') {
      char num[64];
      std::snprintf(num, sizeof num, "%g", r.ReadNumber());
      out += num;
    } else {
      out += r.AtEnd() ? "end" : "more";
    }
  }
  return out;
}

TEST(FieldReaderTest, ReadsFieldsByTheDosRule) {
  struct Case {
    const char* text;
    const char* script;
    const char* expected;
  } cases[] = {
      // Text fields: commas and line ends, leading blanks dropped, trailing blanks kept.
      {"ab,cd\r\nef\r\n", "TTTE", "[ab]|[cd]|[ef]|end"},
      {"  ab  ,  cd\r\n", "TT", "[ab  ]|[cd]"},
      {"ab\rcd\r", "TTE", "[ab]|[cd]|end"},
      {"ab\ncd\n", "TTE", "[ab]|[cd]|end"},   // lone LF ends a line
      {"ab\r\n\ncd", "TTT", "[ab]|[]|[cd]"},  // LF after CR LF is a line of its own
      {"ab\r\r\ncd", "TTT", "[ab]|[]|[cd]"},
      {"last", "TE", "[last]|end"},  // the end of the file ends a field
      {",x", "TT", "[]|[x]"},
      {"ab\r\n\r\n", "TETE", "[ab]|more|[]|end"},  // an empty line is one more field
      {"   ", "ETE", "more|[]|end"},
      // Quoted fields: the quotes go, commas and line ends inside stay, the rest is dropped.
      {"\"a,b\"  ,c", "TT", "[a,b]|[c]"},
      {"\"a b \"junk,c", "TT", "[a b ]|[c]"},
      {"  \"x\"\r\ny", "TT", "[x]|[y]"},
      {"\"two\r\nlines\"\r\n", "TE", "[two\r\nlines]|end"},
      {"\"open", "TE", "[open]|end"},
      {"a\"b\",c", "TT", "[a\"b\"]|[c]"},  // a quote inside is an ordinary byte
      // A run of Ctrl-Z to the file's end pads it; a Ctrl-Z before more is a byte of its field.
      {"ab\r\n\x1A\x1A\x1A", "TE", "[ab]|end"},
      {"ab\x1A", "TE", "[ab]|end"},
      {"\"ab\x1A\x1A", "TE", "[ab]|end"},
      {"ab\r\n\x1A"
       "garbage\r\n",
       "TTE", "[ab]|[\x1Agarbage]|end"},
      {"ab\x1A"
       "cd",
       "TE",
       "[ab\x1A"
       "cd]|end"},
      {"\"ab\x1A\x1A"
       "cd\"",
       "TE",
       "[ab\x1A\x1A"
       "cd]|end"},
      {"x\x1A,\x1A\r\ny\x1A\x1A", "TTTE", "[x\x1A]|[\x1A]|[y]|end"},
      // Number fields: up to a blank, comma or line end; the rest of the line up to the next
      // comma or line end is skipped.
      {"12\r\n34\r\n", "NNE", "12|34|end"},
      {"  -7.5,3", "NN", "-7.5|3"},
      {"12 34 junk,56\r\n", "NN", "12|56"},
      {"12 34 junk\r\nnext", "NT", "12|[next]"},
      {"12\nnext", "NT", "12|[next]"},
      {"950615\r\n", "NE", "950615|end"},
      {"+8", "N", "8"},
      {"1e3", "N", "1000"},
      {"12abc,5", "NN", "12|5"},  // the leading digits count
      {"abc\r\n", "NE", "0|end"},
      {"\r\n", "N", "0"},
      {"-", "N", "0"},
      {".5x", "N", "0.5"},
      {"inf,nan", "NN", "0|0"},
      {"1e-999", "N", "0"},
      {"7\x1A", "NE", "7|end"},
      // A field that ends with its line: a quote left open ends there, and the records after
      // it are records of their own; a closed quote reads as a text field does.
      {"A.ZIP\r\n\"B.ZIP\r\nC.ZIP\r\nD.ZIP\r\n", "LLLLE", "[A.ZIP]|[B.ZIP]|[C.ZIP]|[D.ZIP]|end"},
      {"\"B.ZIP\nC.ZIP\rD.ZIP", "LLLE", "[B.ZIP]|[C.ZIP]|[D.ZIP]|end"},
      {"\"two\r\nlines\"\r\n", "LLE", "[two]|[lines\"]|end"},
      {"  \"B.ZIP\"  x\r\nC", "LL", "[B.ZIP]|[C]"},
      {"\"a,b\",c\r\n", "LL", "[a,b]|[c]"},
      {"\"open\x1A"
       "more\r\nB.ZIP\x1A",
       "LLE",
       "[open\x1A"
       "more]|[B.ZIP]|end"},
      {"\"\r\n\r\n", "LLE", "[]|[]|end"},
      // A whole line: its commas, quotes and blanks are its own.
      {"T1.ZIP,X.ZIP\r\n\"Q.ZIP\r\n  B.ARC  \nlast", "WWWWE",
       "[T1.ZIP,X.ZIP]|[\"Q.ZIP]|[  B.ARC  ]|[last]|end"},
      {"\"a\r\nb\"\r\r\n\x1A\x1A", "WWWE", "[\"a]|[b\"]|[]|end"},
      {"a\x1A"
       "b\r\n\x1A",
       "WE",
       "[a\x1A"
       "b]|end"},
      // Mixing: a number, then the text of the next line.
      {"301\r\n950615\r\n\"FILE.ZIP\"\r\n", "NNTE", "301|950615|[FILE.ZIP]|end"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, Read(c.text, c.script)) << "text: " << c.text;
  }
}

TEST(FieldReaderTest, TextFieldEndsAtTheFirstStopWhereverItFalls) {
  // Bytes above 127, bytes one away from a stop and a Ctrl-Z inside must not be taken for one.
  const std::string filler =
      "\x80\xff+-\x0c\x0e\x1b\x19\x1a"
      "ab";
  for (char stop : {',', '\r', '\n'}) {
    for (std::size_t length = 0; length < 40; ++length) {
      std::string field;
      for (std::size_t i = 0; i < length; ++i) field += filler[i % filler.size()];
      FieldReader r = FieldReader::FromText(field + stop + "NEXT,\r\n");
      EXPECT_EQ(field, r.ReadText()) << int(stop) << " after " << length;
      EXPECT_EQ("NEXT", r.ReadText()) << int(stop) << " after " << length;
    }
  }
}

TEST(FieldReaderTest, ReadingPastTheEndRaises62) {
  for (const char* text : {"", "ab\r\n", "\x1A", "x\r\n\x1Ay", "x\r\n\x1A\x1A"}) {
    FieldReader r = FieldReader::FromText(text);
    while (!r.AtEnd()) r.ReadText();
    try {
      r.ReadText();
      ADD_FAILURE() << "no error for " << text;
    } catch (const Error& e) {
      EXPECT_EQ(code::kInputPastEnd, e.code());
    }
    EXPECT_THROW(r.ReadNumber(), Error);
  }
}

TEST(FieldReaderTest, HugeNumberIsAnOverflow) {
  FieldReader r = FieldReader::FromText("1e999");
  try {
    r.ReadNumber();
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(code::kOverflow, e.code());
  }
}

// The text fields of the rule, written out byte by byte: what the reader's scanning sixteen
// bytes at a time, and its views into the buffer, are checked against.
std::vector<std::string> PlainTextFields(std::string text) {
  while (!text.empty() && text.back() == '\x1a') text.pop_back();  // the padding
  std::vector<std::string> fields;
  std::size_t i = 0;
  auto next_is = [&](char c) { return i < text.size() && text[i] == c; };
  auto end_line = [&](char c) {
    if (c == '\r' && next_is('\n')) ++i;
  };
  while (i < text.size()) {
    while (next_is(' ')) ++i;
    std::string field;
    if (next_is('"')) {
      for (++i; i < text.size() && text[i] != '"'; ++i) field += text[i];
      if (next_is('"')) {
        for (++i; i < text.size();) {
          char c = text[i++];
          if (c == ',' || c == '\r' || c == '\n') {
            end_line(c);
            break;
          }
        }
      }
    } else {
      for (; i < text.size() && std::string_view(",\r\n").find(text[i]) == std::string_view::npos;
           ++i) {
        field += text[i];
      }
      if (i < text.size()) end_line(text[i++]);
    }
    fields.push_back(field.substr(0, FieldReader::kLongestField));
  }
  return fields;
}

// Wherever the reads fall, the fields, copied or viewed in the buffer, are those of the rule.
TEST(FieldReaderTest, FieldsAreThoseOfThePlainRuleOnRandomText) {
  std::mt19937 random(7);
  // The stops, bytes one away from them, high bytes that hold them in their low bits.
  const char* const pieces[] = {" ",    "  ",   ",",    "\"",   "\r",   "\n",   "\r\n",
                                "\r\n", "\x1a", "\t",   "\x0b", "\x19", "\x1b", "+",
                                "-",    "\xac", "\x8d", "\x8a", "\x9a", "\xff"};
  files::RealFileSystem host;
  // Runs of Ctrl-Z longer than a read, inside the text and as its padding.
  const std::string ctrl_z(100, '\x1a');
  for (int trial = 0; trial < 1000; ++trial) {
    std::string text;
    std::size_t length = random() % 30;
    for (std::size_t i = 0; i < length; ++i) {
      // Runs of letters, some long, as in a log, so that fields meet the buffer's end too,
      // and now and then one longer than a field keeps.
      if (random() % 16 == 0) {
        text += std::string(200 + random() % 200, 'y');
      } else if (random() % 32 == 0) {
        text += ctrl_z.substr(0, 1 + random() % ctrl_z.size());
      } else if (random() % 2) {
        text += std::string(1 + random() % 40, 'x');
      } else {
        text += pieces[random() % std::size(pieces)];
      }
    }
    if (random() % 4 == 0) text += ctrl_z.substr(0, 1 + random() % ctrl_z.size());
    const std::vector<std::string> expected = PlainTextFields(text);
    int ends[2];
    ASSERT_EQ(0, ::pipe(ends));
    ASSERT_EQ(static_cast<ssize_t>(text.size()), ::write(ends[1], text.data(), text.size()));
    ::close(ends[1]);
    FieldReader copied = FieldReader::FromText(text);
    FieldReader viewed(host, UniqueFd{ends[0]}, "", 1 + random() % 64);
    std::string spare;
    for (const std::string& field : expected) {
      ASSERT_FALSE(copied.AtEnd()) << "trial " << trial;
      ASSERT_EQ(field, copied.ReadText()) << "trial " << trial;
      ASSERT_FALSE(viewed.AtEnd()) << "trial " << trial;
      ASSERT_EQ(field, viewed.ReadTextView(spare)) << "trial " << trial;
    }
    EXPECT_TRUE(copied.AtEnd()) << "trial " << trial;
    EXPECT_TRUE(viewed.AtEnd()) << "trial " << trial;
  }
}

class FieldReaderFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = std::filesystem::temp_directory_path() /
            ("fwgt_field_reader_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { std::filesystem::remove(path_); }

  FieldReader Open(std::size_t buffer_size = FieldReader::kBufferSize) {
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    return FieldReader(host_, UniqueFd(fd), "", buffer_size);
  }

  void Write(const std::string& text) {
    std::ofstream out(path_, std::ios::binary);
    out << text;
  }

  files::RealFileSystem host_;
  std::filesystem::path path_;
};

// Fields that straddle the reads come out whole, and a long file streams through.
TEST_F(FieldReaderFileTest, StreamsALargeFileAcrossBufferBoundaries) {
  constexpr int kLines = 200'000;
  {
    std::ofstream out(path_, std::ios::binary);
    for (int i = 0; i < kLines; ++i) {
      out << "\"FILE" << i << ".ZIP\"," << i << ",Receive  ,some text here   \r\n";
    }
  }
  FieldReader r = Open();
  int lines = 0;
  while (!r.AtEnd()) {
    std::string name = r.ReadText();
    double n = r.ReadNumber();
    std::string kind = r.ReadText();
    std::string rest = r.ReadText();
    if (name != "FILE" + std::to_string(lines) + ".ZIP" || n != lines || kind != "Receive  " ||
        rest != "some text here   ") {
      FAIL() << "line " << lines << ": " << name << " " << n << " " << kind << " " << rest;
    }
    ++lines;
  }
  EXPECT_EQ(kLines, lines);
}

TEST_F(FieldReaderFileTest, LongFieldSpanningManyBuffers) {
  std::string big(200'000, 'x');
  {
    std::ofstream out(path_, std::ios::binary);
    out << big << "\r\n\"" << big << "\"after,end";
  }
  FieldReader r = Open();
  // Only the first 255 characters are kept; the rest is read through and dropped.
  EXPECT_EQ(big.substr(0, 255), r.ReadText());
  EXPECT_EQ(big.substr(0, 255), r.ReadText());
  EXPECT_EQ("end", r.ReadText());
  EXPECT_TRUE(r.AtEnd());
}

// A field cut to 255 characters still tells its last characters, whether it lies in one
// read, runs over many, is quoted, or is short.
TEST_F(FieldReaderFileTest, ALongFieldTellsHowItEnded) {
  std::string big(200'000, 'x');
  big.replace(big.size() - 9, 9, "..success");
  Write("short\r\n" + big + "\r\n\"" + big + "\"after,\r\n" + big.substr(0, 300) + ",");
  FieldReader r = Open();
  std::string spare;
  const struct {
    std::size_t size;
    const char* end;
  } expected[] = {{5, "short"}, {255, ".success"}, {255, ".success"}, {0, ""}, {255, "xxxxxxxx"}};
  for (const auto& e : expected) {
    EXPECT_EQ(e.size, r.ReadTextView(spare).size());
    EXPECT_EQ(e.end, r.LastFieldEnd());
  }
  EXPECT_TRUE(r.AtEnd());
}

TEST_F(FieldReaderFileTest, VersionChangesWithTheFile) {
  Write("one\r\n");
  std::optional<FileVersion> before = Open().Version();
  ASSERT_TRUE(before);
  EXPECT_EQ(before, Open().Version());
  {
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    out << "two\r\n";
  }
  EXPECT_NE(before, Open().Version());
  EXPECT_FALSE(FieldReader::FromText("one").Version());
}

}  // namespace
}  // namespace fwgt::fields
