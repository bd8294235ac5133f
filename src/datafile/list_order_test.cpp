#include "datafile/list_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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

TEST(ListOrderTest, ExtensionKeyEndsAtBlankOrTwelfthCharacter) {
  EXPECT_EQ("ZIP", SortKeyOf(MakeSlot("FILE.ZIP")).key);
  EXPECT_EQ("B.C", SortKeyOf(MakeSlot("A.B.C")).key);
  EXPECT_EQ("", SortKeyOf(MakeSlot("README")).key);
  EXPECT_EQ("ABCDEFGHIJ", SortKeyOf(MakeSlot("X.ABCDEFGHIJKL")).key);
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

TEST(ListOrderTest, InOrderAnswersAsIsSorted) {
  const std::vector<std::vector<std::string>> tables = {
      {},
      {"A.ZIP"},
      {"README", "X", "A.ZIP", "B.ZIP"},
      {"X", "README", "A.ZIP"},
      {"A.ZIP", "A.ZIP", "B.ZIP"},
      {"B.ZIP", "A.ZIP"},
      {"A.B", "Z."},
      {"Z.", "A.B", "C.TA", "B.TAR"},
  };
  for (ListOrder order : {AlphaBefore, ExtenBefore}) {
    for (const std::vector<std::string>& names : tables) {
      std::vector<Slot> slots;
      for (const std::string& n : names) slots.push_back(MakeSlot(n));
      const Slot* first = slots.data();
      EXPECT_EQ(std::is_sorted(slots.begin(), slots.end(), order),
                InOrder(first, first + slots.size(), order));
    }
  }
}

}  // namespace
}  // namespace fwgt::datafile
