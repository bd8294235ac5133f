#include "datafile/list_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace fwgt::datafile {
namespace {

std::vector<std::string> Sorted(std::vector<std::string> names, ListOrder order) {
  std::vector<Slot> slots;
  for (const std::string& n : names) slots.push_back(MakeSlot(n));
  std::stable_sort(slots.begin(), slots.end(), order);
  std::vector<std::string> out;
  for (const Slot& s : slots) out.emplace_back(NameOf(s));
  return out;
}

TEST(ListOrderTest, AlphabeticalByCharacterCode) {
  struct Case {
    std::vector<std::string> in;
    std::vector<std::string> out;
  } cases[] = {
      // A blank sorts before everything, so a name comes before longer names it begins.
      {{"ABCD.ARC", "ABC.ZIP", "ABCD", "ABC"}, {"ABC", "ABC.ZIP", "ABCD", "ABCD.ARC"}},
      // Hyphen, dot, digits, letters, underscore.
      {{"A_", "AB", "A1", "A.", "A-"}, {"A-", "A.", "A1", "AB", "A_"}},
      // Bytes above 127 are unsigned: after every ASCII letter.
      {{"\x82T.ZIP", "ZZ.ZIP"}, {"ZZ.ZIP", "\x82T.ZIP"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.out, Sorted(c.in, AlphaBefore));
}

TEST(ListOrderTest, ByExtension) {
  struct Case {
    std::vector<std::string> in;
    std::vector<std::string> out;
  } cases[] = {
      {{"README", "FILE.ARC", "A.ZIP", "B.Z", "C.ZIP"},
       {"README", "FILE.ARC", "B.Z", "A.ZIP", "C.ZIP"}},
      {{"README", "B.Z", "A.ZIP", "C.ZIP", "FILE.ARC", "X"},
       {"README", "X", "FILE.ARC", "B.Z", "A.ZIP", "C.ZIP"}},
      // The key runs from the first dot: A.TAR.GZ has the key TAR.GZ.
      {{"B.TAR", "A.TAR.GZ", "C.TA"}, {"C.TA", "B.TAR", "A.TAR.GZ"}},
      // A dot at the end gives an empty key, the smallest of all.
      {{"A.B", "Z."}, {"Z.", "A.B"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.out, Sorted(c.in, ExtenBefore));
}

// The extension order as its rule reads, on texts: the key after the first dot up to the
// first blank, compared as a text of its own length.
bool ExtenBeforeByTheRule(const Slot& x, const Slot& y) {
  auto key = [](const Slot& s) -> std::optional<std::string> {
    const std::string text(View(s));
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos) return std::nullopt;
    const std::string rest = text.substr(dot + 1);
    return rest.substr(0, rest.find(' '));
  };
  const std::optional<std::string> kx = key(x), ky = key(y);
  if (kx.has_value() != ky.has_value()) return ky.has_value();
  if (kx && *kx != *ky) return *kx < *ky;
  return std::memcmp(x.data(), y.data(), x.size()) < 0;
}

TEST(ListOrderTest, RanksOrderAsTheRuleAndAreEqualOnlyForEqualSlots) {
  // Slots of dots, blanks, zero bytes and letters on either side of 127 in every place, so
  // that keys begin anywhere, run to the twelfth character, begin one another and hold zeros.
  std::mt19937 random(5);
  const char bytes[] = {'.', '.', ' ', ' ', '\0', 'A', 'Z', '\xff'};
  auto any_slot = [&] {
    Slot s;
    for (char& c : s) c = bytes[random() % std::size(bytes)];
    return s;
  };
  for (int trial = 0; trial < 20000; ++trial) {
    const Slot x = any_slot();
    Slot y = trial % 4 == 0 ? x : any_slot();
    if (trial % 8 == 1) y[random() % y.size()] = bytes[random() % std::size(bytes)];
    ASSERT_EQ(ExtenBeforeByTheRule(x, y), ExtenBefore(x, y)) << View(x) << "|" << View(y);
    for (ListOrder order : {AlphaBefore, ExtenBefore}) {
      const OrderRank a = RankOf(x, order), b = RankOf(y, order);
      ASSERT_EQ(order(x, y), a < b) << View(x) << "|" << View(y);
      ASSERT_EQ(x == y, !(a < b) && !(b < a)) << View(x) << "|" << View(y);
    }
  }
}

TEST(ListOrderTest, EqualSlotsComeBeforeNeither) {
  for (ListOrder order : {AlphaBefore, ExtenBefore}) {
    EXPECT_FALSE(order(MakeSlot("A.ZIP"), MakeSlot("A.ZIP")));
    EXPECT_FALSE(order(MakeSlot("README"), MakeSlot("README")));
  }
}

TEST(ListOrderTest, AlphabeticalOrderIsByteByByteUnsignedInEveryPlace) {
  // Slots that differ in one place only, each of the 12, by bytes on either side of 127.
  const char bytes[] = {' ', 'A', 'B', '\x7f', '\x80', '\xff'};
  for (std::size_t place = 0; place < 12; ++place) {
    for (char a : bytes) {
      for (char b : bytes) {
        Slot x = MakeSlot("NAME.ZIP"), y = x;
        x[place] = a;
        y[place] = b;
        EXPECT_EQ(std::memcmp(x.data(), y.data(), 12) < 0, AlphaBefore(x, y)) << place;
        EXPECT_EQ(x == y, SameSlot(x, y)) << place;
      }
    }
  }
}

TEST(ListOrderTest, OrderedRecordsAreEachBeforeTheNextAndSearchedAsUpperBound) {
  const std::vector<std::vector<std::string>> tables = {
      {},
      {"A.ZIP"},
      {"README", "X", "A.ZIP", "B.ZIP"},
      {"X", "README", "A.ZIP"},
      {"A.ZIP", "A.ZIP", "B.ZIP"},
      {"B.ZIP", "A.ZIP"},
      {"A.B", "Z."},
      {"Z.", "A.B", "C.TA", "B.TAR"},
      {"A", "B", "B.", "C.A", "D.A", "D.A", "A.AB", "Q.B", "R.B", "S.B", "A.C"},
  };
  const char* probes[] = {"",    "A",   "B",   "C",    "Z",     "A.",    "B.",
                          "C.",  "D.A", "C.A", "E.A",  "A.AA",  "A.AB",  "B.AB",
                          "A.B", "R.B", "Z.B", "A.BB", "B.ZIP", "ZZ.ZIP"};
  for (ListOrder order : {AlphaBefore, ExtenBefore}) {
    for (const std::vector<std::string>& names : tables) {
      std::vector<Slot> slots;
      for (const std::string& n : names) slots.push_back(MakeSlot(n));
      const std::optional<OrderedRecords> ordered = OrderedRecords::Of(slots, order);
      const bool each_before_the_next =
          std::adjacent_find(slots.begin(), slots.end(), [&](const Slot& x, const Slot& y) {
            return !order(x, y);
          }) == slots.end();
      ASSERT_EQ(each_before_the_next, ordered.has_value());
      if (!ordered) continue;
      for (const char* probe : probes) {
        const Slot s = MakeSlot(probe);
        EXPECT_EQ(std::upper_bound(slots.begin(), slots.end(), s, order) - slots.begin(),
                  ordered->NotGreater(RankOf(s, order)))
            << probe;
      }
    }
  }
}

}  // namespace
}  // namespace fwgt::datafile
