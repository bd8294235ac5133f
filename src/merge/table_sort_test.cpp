#include "merge/table_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "merge/merge.h"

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

// Duplicate removal done the slow way: the last equal pair removed, then the scan again.
std::vector<Slot> RemoveOneByOne(FilenameTable& t) {
  std::vector<Slot> reported;
  for (;;) {
    long last_pair = 0;
    for (long a = 1; a < t.count(); ++a) {
      if (t[a] == t[a + 1]) last_pair = a;
    }
    if (last_pair == 0) return reported;
    reported.push_back(t[last_pair]);
    for (long i = last_pair + 1; i < t.count(); ++i) t[i] = t[i + 1];
    t.set_count(t.count() - 1);
  }
}

const char* const kPool[] = {"A", "B.ZIP", "B",    "C.ARC", "D.Z",    "README", "A.ZIP",
                             "X", "Q.TXT", "Q.TX", "R.TXT", "B.ZIPX", "C.A"};

// Records in their order (each once, as the program writes them, or with a name twice) or
// out of it (a hand edit), with new names behind them; now and then more names than fit
// before the last record, so that records move out behind the first r slots and later names
// stay behind them; now and then no records.
struct Trial {
  ListOrder order;
  std::vector<Slot> records, names;
};
Trial RandomTrial(std::mt19937& random, int trial) {
  Trial t{trial % 2 ? ExtenBefore : AlphaBefore, {}, {}};
  const bool long_run = trial % 5 == 0;
  const long r = trial % 7 == 0 ? 0 : static_cast<long>(random() % (long_run ? 30 : 8));
  const long n = static_cast<long>(random() % (long_run ? 40 : 7));
  for (long i = 0; i < r; ++i) t.records.push_back(MakeSlot(kPool[random() % std::size(kPool)]));
  for (long i = 0; i < n; ++i) t.names.push_back(MakeSlot(kPool[random() % std::size(kPool)]));
  if (trial % 3 != 0) {
    std::sort(t.records.begin(), t.records.end(), t.order);
    if (trial % 3 == 1)
      t.records.erase(std::unique(t.records.begin(), t.records.end()), t.records.end());
  }
  return t;
}

FilenameTable TableOf(const Trial& t) {
  std::vector<std::string> all;
  for (const Slot& s : t.records) all.emplace_back(NameOf(s));
  for (const Slot& s : t.names) all.emplace_back(NameOf(s));
  return TableOf(all, 100);
}

TEST(TableSortTest, PlacingMatchesTheSlotBySlotScan) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 500; ++trial) {
    const Trial t = RandomTrial(random, trial);
    FilenameTable fast = TableOf(t);
    FilenameTable slow = TableOf(t);
    PlaceNewNames(fast, static_cast<long>(t.records.size()), t.order);
    PlaceOneByOne(slow, static_cast<long>(t.records.size()), t.order);
    ASSERT_EQ(NamesOf(slow), NamesOf(fast)) << "trial " << trial;
  }
}

TEST(TableSortTest, MergingMatchesPlacingPassingAndRemovingOneByOne) {
  std::mt19937 random(13);
  for (int trial = 0; trial < 1500; ++trial) {
    const Trial t = RandomTrial(random, trial);
    FilenameTable slow = TableOf(t);
    PlaceOneByOne(slow, static_cast<long>(t.records.size()), t.order);
    const long passes = PassByPass(slow, t.order);
    const std::vector<Slot> duplicates = RemoveOneByOne(slow);
    const Merged merged = MergeNames(t.records, t.names, t.order);
    ASSERT_EQ(passes, merged.passes) << "trial " << trial;
    ASSERT_EQ(std::vector<Slot>(slow.InUse().begin(), slow.InUse().end()), merged.list)
        << "trial " << trial;
    ASSERT_EQ(duplicates, merged.duplicates) << "trial " << trial;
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

std::vector<Slot> SlotsOf(const std::vector<std::string>& names) {
  std::vector<Slot> slots;
  for (const std::string& name : names) slots.push_back(MakeSlot(name));
  return slots;
}

TEST(TableSortTest, DuplicatesAreReportedFromTheEndOneLinePerCopy) {
  std::vector<Slot> t = SlotsOf({"A", "B.ZIP", "B.ZIP", "C", "D.ZIP", "D.ZIP", "D.ZIP"});
  std::vector<Slot> reported = RemoveDuplicates(t);
  std::vector<std::string> names;
  for (const Slot& s : reported) names.emplace_back(View(s));
  EXPECT_EQ((std::vector<std::string>{"D.ZIP       ", "D.ZIP       ", "B.ZIP       "}), names);
  EXPECT_EQ(SlotsOf({"A", "B.ZIP", "C", "D.ZIP"}), t);
}

TEST(TableSortTest, SlotsDifferingOnlyAfterTheNameAreNotDuplicates) {
  std::vector<Slot> t = SlotsOf({"A B", "A C", "A"});
  EXPECT_TRUE(RemoveDuplicates(t).empty());
  EXPECT_EQ(3u, t.size());
}

}  // namespace
}  // namespace fwgt::merge
