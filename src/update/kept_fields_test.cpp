#include "update/kept_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace fwgt::update {
namespace {

const Stamp kExtenLast{950314, 90000};
const files::FileVersion kLog{1, 2, 300, 4, 5};

std::string LineAt(const char* time, const char* name) {
  return std::string(time) + " 03-14-95  Receive " + name + " Zmodem 1234 cps  success";
}

TEST(KeptFieldsTest, KeepsTheDownloadsAfterTheLastEntryWithTheirPlaces) {
  KeptFields kept;
  kept.Begin(kExtenLast);
  const std::string old_line = LineAt("09:00:00", "OLD.ZIP");  // not after the last entry
  const std::string a_line = LineAt("09:00:01", "A.ZIP");
  const std::string b_line = LineAt("10:00:00", "B.ZIP");
  kept.Offer(0, Download(old_line));
  kept.Offer(2, Download(a_line));
  kept.Offer(5, Download(b_line));
  kept.Seal(7, kLog);
  ASSERT_TRUE(kept.Serves(kExtenLast, kLog));
  EXPECT_EQ(7, kept.field_count());
  ASSERT_EQ(2u, kept.size());
  EXPECT_EQ(2, kept.index(0));
  EXPECT_EQ(a_line, kept.field(0));
  EXPECT_EQ(5, kept.index(1));
  EXPECT_EQ(b_line, kept.field(1));
}

// Whenever the kept fields might differ from what a reading of the log would find, the
// extension pass reads the log.
TEST(KeptFieldsTest, ServesOnlyTheSameLogAndLastEntry) {
  files::FileVersion appended = kLog;
  appended.size += 60;
  struct Case {
    const char* what;
    bool begun;
    int offers;
    std::size_t field_size;
    bool sealed;
    std::optional<files::FileVersion> sealed_log;
    Stamp asked_last;
    std::optional<files::FileVersion> asked_log;
    bool serves;
  } cases[] = {
      {"the same log and last entry", true, 3, 60, true, kLog, kExtenLast, kLog, true},
      {"nothing kept, the same log", true, 0, 60, true, kLog, kExtenLast, kLog, true},
      {"never begun", false, 3, 60, true, kLog, kExtenLast, kLog, false},
      {"not read to its end", true, 3, 60, false, kLog, kExtenLast, kLog, false},
      {"a log that is no regular file", true, 3, 60, true, std::nullopt, kExtenLast, std::nullopt,
       false},
      {"the log changed", true, 3, 60, true, kLog, kExtenLast, appended, false},
      {"EXTEN.FWX changed", true, 3, 60, true, kLog, Stamp{950314, 90001}, kLog, false},
      {"more fields than a capacity", true, 10'001, 60, true, kLog, kExtenLast, kLog, false},
      {"more text than is kept", true, 600, 2'000, true, kLog, kExtenLast, kLog, false},
  };
  for (const Case& c : cases) {
    KeptFields kept;
    if (c.begun) kept.Begin(kExtenLast);
    std::string field = LineAt("12:00:00", "NEW.ZIP");
    field.insert(field.size() - 8, c.field_size - field.size(), ' ');
    for (int i = 0; i < c.offers; ++i) kept.Offer(i, Download(field));
    if (c.sealed) kept.Seal(c.offers, c.sealed_log);
    EXPECT_EQ(c.serves, kept.Serves(c.asked_last, c.asked_log)) << c.what;
  }
}

}  // namespace
}  // namespace fwgt::update
