#include "update/kept_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fwgt::update {
namespace {

const Stamp kExtenLast{950314, 90000};

// The time must be eight characters long, which puts the date at offset 9, where DateOf reads it.
std::string LineAt(const char* time, const char* name) {
  return std::string(time) + " 03-14-95  Receive " + name + " Zmodem 1234 cps  success";
}

// Offers each line at its index, the way a reading of the log does.
void OfferAll(KeptFields& kept, const std::vector<std::string>& lines,
              const std::vector<NameFate>& fates) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Download download(lines[i]);
    if (kept.Wants(download)) kept.Offer(static_cast<long>(i), download, fates[i]);
  }
}

// The extension pass replays the downloads after its last entry with their places: a name it
// records or asks about whole, and of each run of names it drops only the first one's place,
// where a full list would stop it.
TEST(KeptFieldsTest, KeepsWhatTheExtensionPassLooksAtWithTheirPlaces) {
  KeptFields kept;
  kept.Begin(kExtenLast, 100);
  const std::vector<std::string> lines = {
      LineAt("09:00:00", "OLD.ZIP"),  // not after the last entry
      LineAt("09:00:01", "A.ZIP"),     LineAt("09:00:02", "MAIL.QWK"),
      LineAt("09:00:03", "MAIL2.QWK"), LineAt("09:00:04", "LONGFILENAME.ZIP"),
      LineAt("09:00:05", "MAIL3.QWK")};
  using enum NameFate;
  OfferAll(kept, lines, {kRecorded, kRecorded, kDropped, kDropped, kAsked, kDropped});
  kept.Seal(7);
  ASSERT_TRUE(kept.Serves(kExtenLast));
  EXPECT_EQ(7, kept.field_count());
  ASSERT_EQ(4u, kept.size());
  const struct {
    long index;
    bool dropped;
    std::string field;
  } expected[] = {{1, false, lines[1]}, {2, true, ""}, {4, false, lines[4]}, {5, true, ""}};
  for (std::size_t k = 0; k < kept.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(expected[k].index, kept.index(k));
    EXPECT_EQ(expected[k].dropped, kept.dropped(k));
    EXPECT_EQ(expected[k].field, kept.field(k));
  }
}

// Whenever the kept downloads might differ from what a reading of the log would give the
// extension pass, it reads the log; the memory kept stays within the capacity's reach.
TEST(KeptFieldsTest, ServesOnlyTheLastEntryItKeptForWithinReach) {
  constexpr long kCapacity = 3;
  struct Case {
    const char* what;
    bool begun;
    std::vector<NameFate> fates;
    bool sealed;
    Stamp asked_last;
    bool serves;
    std::size_t kept;
  } cases[] = {
      {"the same last entry",
       true,
       {NameFate::kRecorded, NameFate::kAsked},
       true,
       kExtenLast,
       true,
       2},
      {"nothing kept", true, {}, true, kExtenLast, true, 0},
      {"never begun", false, {NameFate::kRecorded}, true, kExtenLast, false, 0},
      {"not read to its end", true, {NameFate::kRecorded}, false, kExtenLast, false, 1},
      {"EXTEN.FWX changed", true, {NameFate::kRecorded}, true, Stamp{950314, 90001}, false, 1},
      {"one name more than the capacity: the pass stops before anything after it", true,
       std::vector<NameFate>(10, NameFate::kRecorded), true, kExtenLast, true, kCapacity + 1},
      {"more names to ask about than a list can take: the pass reads the log itself", true,
       std::vector<NameFate>(kCapacity + 2, NameFate::kAsked), true, kExtenLast, false, 0},
      {"names it drops, however many, keep one place", true,
       std::vector<NameFate>(1000, NameFate::kDropped), true, kExtenLast, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeptFields kept;
    if (c.begun) kept.Begin(kExtenLast, kCapacity);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < c.fates.size(); ++i) {
      std::string name = "N";
      name += std::to_string(i);
      name += ".ZIP";
      lines.push_back(LineAt("12:00:00", name.c_str()));
    }
    OfferAll(kept, lines, c.fates);
    if (c.sealed) kept.Seal(static_cast<long>(c.fates.size()));
    EXPECT_EQ(c.serves, kept.Serves(c.asked_last));
    EXPECT_EQ(c.kept, kept.size());
  }
}

}  // namespace
}  // namespace fwgt::update
