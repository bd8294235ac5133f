#include "merge/table_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace fwgt::merge {
namespace {

using datafile::AlphaBefore;
using datafile::ExtenBefore;
using datafile::ListOrder;

FilenameTable TableOf(const std::vector<std::string>& names, long capacity = 50) {
  FilenameTable t;
  t.Create(capacity);
  for (std::size_t i = 0; i < names.size(); ++i) t.Store(static_cast<long>(i) + 1, names[i]);
  t.set_count(static_cast<long>(names.size()));
  return t;
}

std::vector<std::string> NamesOf(const FilenameTable& t) {
  std::vector<std::string> out;
  for (long i = 1; i <= t.count(); ++i) out.emplace_back(NameOf(t[i]));
  return out;
}

// The placing step done the slow way, slot by slot, to check the fast one against.
void PlaceOneByOne(FilenameTable& t, long r, ListOrder order) {
  for (long k = r + 1; k <= t.count(); ++k) {
    for (long a = 1; a <= r; ++a) {
      if (!order(t[a], t[k])) {
        Slot name = t[k];
        for (long i = k; i > a; --i) t[i] = t[i - 1];
        t[a] = name;
        break;
      }
    }
  }
}

// The exchange passes done one by one, to check the counted ones against.
long PassByPass(FilenameTable& t, ListOrder order) {
  long passes = 0;
  bool exchanged;
  do {
    ++passes;
    exchanged = false;
    for (long a = 1; a < t.count(); ++a) {
      if (order(t[a + 1], t[a])) {
        std::swap(t[a], t[a + 1]);
        exchanged = true;
      }
    }
  } while (exchanged);
  return passes;
}

TEST(TableSortTest, TwoNewNamesIntoTwoRecords) {
  FilenameTable t = TableOf({"A.ZIP", "C.ZIP", "Z.ZIP", "B.ZIP"});
  PlaceNewNames(t, 2, AlphaBefore);
  EXPECT_EQ((std::vector<std::string>{"A.ZIP", "B.ZIP", "C.ZIP", "Z.ZIP"}), NamesOf(t));
  EXPECT_EQ(1, ExchangePasses(t, AlphaBefore));
}

TEST(TableSortTest, NamesBeyondTheRecordsNeedExchangePasses) {
  FilenameTable t = TableOf({"A", "Z", "Y", "X"});
  PlaceNewNames(t, 1, AlphaBefore);
  EXPECT_EQ((std::vector<std::string>{"A", "Z", "Y", "X"}), NamesOf(t));
  EXPECT_EQ(3, ExchangePasses(t, AlphaBefore));
  EXPECT_EQ((std::vector<std::string>{"A", "X", "Y", "Z"}), NamesOf(t));
}

TEST(TableSortTest, PlacingMatchesTheSlotBySlotScanOnSortedAndUnsortedRecords) {
  std::mt19937 random(7);
  const char* pool[] = {"A", "B.ZIP", "B", "C.ARC", "D.Z", "README", "A.ZIP", "X", "Q.TXT"};
  for (int trial = 0; trial < 500; ++trial) {
    ListOrder order = trial % 2 ? ExtenBefore : AlphaBefore;
    // Now and then more names than fit before the last record, so that records move out
    // behind the first r slots and later names stay behind them.
    const bool long_run = trial % 5 == 0;
    long r = static_cast<long>(random() % (long_run ? 30 : 8));
    long n = 1 + static_cast<long>(random() % (long_run ? 19 : 6));
    std::vector<std::string> names;
    for (long i = 0; i < r + n; ++i) names.push_back(pool[random() % std::size(pool)]);
    if (trial % 3 != 0) {  // mostly a file in its own order, sometimes a hand-edited one
      std::vector<Slot> records;
      for (long i = 0; i < r; ++i) records.push_back(MakeSlot(names[i]));
      std::stable_sort(records.begin(), records.end(), order);
      for (long i = 0; i < r; ++i) names[i] = std::string(NameOf(records[i]));
    }
    FilenameTable fast = TableOf(names);
    FilenameTable slow = TableOf(names);
    PlaceNewNames(fast, r, order);
    PlaceOneByOne(slow, r, order);
    ASSERT_EQ(NamesOf(slow), NamesOf(fast)) << "trial " << trial;
  }
}

TEST(TableSortTest, CountedPassesMatchThePassesMadeOneByOne) {
  std::mt19937 random(11);
  const char* pool[] = {"A", "B.ZIP", "B", "C.ARC", "D.Z", "README", "A.ZIP", "X", "Q.TXT"};
  for (int trial = 0; trial < 600; ++trial) {
    ListOrder order = trial % 2 ? ExtenBefore : AlphaBefore;
    // Short tables in any order, long ones in any order or nearly in order (as after the
    // placing), so that the counting meets tables far from order and near it.
    const int kind = trial / 2 % 3;
    std::vector<std::string> names;
    long n = static_cast<long>(random() % (kind == 0 ? 40 : 300));
    for (long i = 0; i < n; ++i) names.push_back(pool[random() % std::size(pool)]);
    if (kind == 2 && n > 0) {
      std::stable_sort(names.begin(), names.end(), [&](const std::string& x, const std::string& y) {
        return order(MakeSlot(x), MakeSlot(y));
      });
      for (int moved = 0; moved < 3; ++moved) {
        std::string name = names[random() % n];
        names.erase(std::find(names.begin(), names.end(), name));
        names.insert(names.begin() + static_cast<long>(random() % n), name);
      }
    }
    FilenameTable counted = TableOf(names, 300);
    FilenameTable made = TableOf(names, 300);
    ASSERT_EQ(PassByPass(made, order), ExchangePasses(counted, order)) << "trial " << trial;
    ASSERT_EQ(NamesOf(made), NamesOf(counted)) << "trial " << trial;
  }
  // Slots differing only after a blank are ordered by their whole 12 characters.
  FilenameTable t = TableOf({"A C", "A B", "A"});
  EXPECT_EQ(3, ExchangePasses(t, AlphaBefore));
  EXPECT_EQ((std::vector<std::string>{"A", "A", "A"}), NamesOf(t));
  EXPECT_EQ("A B         ", std::string(View(t[2])));
}

TEST(TableSortTest, DuplicatesAreReportedFromTheEndOneLinePerCopy) {
  FilenameTable t = TableOf({"A", "B.ZIP", "B.ZIP", "C", "D.ZIP", "D.ZIP", "D.ZIP"});
  std::vector<Slot> reported = RemoveDuplicates(t);
  std::vector<std::string> names;
  for (const Slot& s : reported) names.emplace_back(View(s));
  EXPECT_EQ((std::vector<std::string>{"D.ZIP       ", "D.ZIP       ", "B.ZIP       "}), names);
  EXPECT_EQ((std::vector<std::string>{"A", "B.ZIP", "C", "D.ZIP"}), NamesOf(t));
}

TEST(TableSortTest, SlotsDifferingOnlyAfterTheNameAreNotDuplicates) {
  FilenameTable t = TableOf({"A B", "A C", "A"});
  EXPECT_TRUE(RemoveDuplicates(t).empty());
  EXPECT_EQ(3, t.count());
}

}  // namespace
}  // namespace fwgt::merge
