#include "update/log_scan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "files/file_system.h"
#include "files/unique_fd.h"

namespace fwgt::update {
namespace {

// A reader over `text` through a pipe, in reads of `buffer_size` bytes, so that fields meet
// the buffer's end wherever the size puts it.
fields::FieldReader PipeReader(files::FileSystem& host, const std::string& text,
                               std::size_t buffer_size) {
  int ends[2];
  EXPECT_EQ(0, ::pipe(ends));
  EXPECT_EQ(static_cast<ssize_t>(text.size()), ::write(ends[1], text.data(), text.size()));
  ::close(ends[1]);
  return fields::FieldReader(host, files::UniqueFd{ends[0]}, "", buffer_size);
}

std::string RandomText(std::mt19937& random) {
  // The stops, bytes one away from them, bytes that the sixteen-byte test lets through.
  const char* const pieces[] = {" ",    "  ",   ",",    "\"",   "\r",   "\n",   "\r\n",
                                "\r\n", "\x1a", "\t",   "\0",   "\x19", "\x1b", "\xac",
                                "\x8d", "\x8a", "\x9a", "\xff", "Receive", "success"};
  std::string text;
  const std::size_t length = random() % 40;
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned kind = random() % 16;
    if (kind == 0) {
      text += std::string(200 + random() % 200, 'y');  // longer than a field keeps
    } else if (kind < 8) {
      text += std::string(1 + random() % 80, 'x');
    } else {
      const std::string_view piece = pieces[random() % std::size(pieces)];
      text += piece.empty() ? std::string(1, '\0') : std::string(piece);
    }
  }
  return text;
}

// Every field, read one after the other by the reader's own rule.
std::vector<std::string> FieldsOneByOne(const std::string& text) {
  fields::FieldReader in = fields::FieldReader::FromText(text);
  std::vector<std::string> fields;
  while (!in.AtEnd()) fields.push_back(in.ReadText());
  return fields;
}

// Split in one scan of each buffer, the fields kept are those of the reader's rule, at their
// indexes, wherever the buffers end, and no field is counted as begun before its time.
TEST(LogScanTest, KeepsTheFieldsOfTheReadersRule) {
  std::mt19937 random(11);
  files::RealFileSystem host;
  for (int trial = 0; trial < 3000; ++trial) {
    const std::string text = RandomText(random);
    const std::vector<std::string> expected = FieldsOneByOne(text);
    const bool keep_all = trial % 2 == 0;
    auto keep = [keep_all](std::string_view field, std::string_view = {}) {
      return keep_all || field.size() % 3 == 0;
    };
    const std::size_t buffer_size = trial % 5 == 0 ? fields::FieldReader::kBufferSize
                                                   : 1 + random() % 200;
    fields::FieldReader in = PipeReader(host, text, buffer_size);
    std::vector<std::string> kept;
    std::vector<long> indexes;
    long begun = 0;
    long fields = -1;
    const bool read_through = ScanLogFields(
        in, fields, keep,
        [&](long index, std::string_view field) {
          EXPECT_LE(begun, index + 1) << "trial " << trial;
          kept.emplace_back(field);
          indexes.push_back(index);
          return true;
        },
        [&](long n) {
          EXPECT_LE(begun, n) << "trial " << trial;
          begun = n;
        });
    ASSERT_TRUE(read_through);
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(static_cast<long>(expected.size()), fields) << "trial " << trial;
    EXPECT_LE(begun, fields);
    std::vector<std::string> expected_kept;
    std::vector<long> expected_indexes;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      if (!keep(expected[i])) continue;
      expected_kept.push_back(expected[i]);
      expected_indexes.push_back(static_cast<long>(i));
    }
    ASSERT_EQ(expected_kept, kept) << "trial " << trial;
    ASSERT_EQ(expected_indexes, indexes) << "trial " << trial;
  }
}

// A false from the taker stops the reading at that field; nothing after it is handed on.
TEST(LogScanTest, StopsWhereTheTakerSays) {
  fields::FieldReader in = fields::FieldReader::FromText("a\r\nb\r\nc\r\nd\r\n");
  std::vector<std::string> kept;
  long fields = 0;
  const bool read_through = ScanLogFields(
      in, fields, [](std::string_view, std::string_view) { return true; },
      [&](long, std::string_view field) {
        kept.emplace_back(field);
        return field != "b";
      },
      [](long) {});
  EXPECT_FALSE(read_through);
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), kept);
  EXPECT_EQ(2, fields);
  EXPECT_EQ("c", in.ReadText());
}

}  // namespace
}  // namespace fwgt::update
