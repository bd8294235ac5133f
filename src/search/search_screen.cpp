#include "search/search_screen.h"

#include <cmath>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "console/console.h"
#include "console/number_format.h"
#include "console/text.h"
#include "datafile/loader.h"
#include "display/four_column_page.h"
#include "display/twelve_column.h"
#include "search/match_rule.h"

namespace fwgt::search {
namespace {

enum class Next { kSearchScreen, kMainMenu };

// The marking pass turns its glyph faster than a load does.
constexpr int kPassTurn = 104;

// Returns the typed line, upper-cased.
std::string SearchScreen(Program& p) {
  console::Console& con = p.con;
  con.Cls();
  console::TitleBar(con, " FetchwrightCompendium Filename Search ");
  con.Locate(4, 1);
  con.PrintLine("You may search using a whole filename or a partial filename.");
  con.PrintLine("Enter a filename argument, and the entire argument will be");
  con.PrintLine("searched for, as well as all other records which match the");
  if (p.config.leading_chars > 1) {
    con.PrintLine("argument's first" + console::NumberOut(p.config.leading_chars) +
                  "characters.  Or you may use the asterisk");
  } else {
    con.PrintLine("argument's first character.  Or you may use the asterisk");
  }
  con.PrintLine("for a wildcard.  Hit <Enter> alone to exit.");
  con.PrintLine();
  return console::UpperCase(
      con.NameInput("Input argument to search for, or (N)arrow/Broaden search: "));
}

// There is no way out of the question but a count from 1 to 12, which is stored at once so
// that it outlives the run.
void NarrowOrBroaden(Program& p) {
  console::Console& con = p.con;
  con.PrintLine();
  double entry;
  for (;;) {
    // The bounds are tested before the entry is made a long, so no entry can overflow it.
    entry = std::trunc(
        con.NumberInput("How many leading characters must match for a record to be displayed? "));
    // The fraction is already cut off, so 12.9 is taken as 12 while 0.9 becomes 0 and is asked
    // again.
    if (entry >= 1 && entry <= 12) break;
    con.PrintLine();
    con.PrintLine("The maximum is 12 and the minimum is 1.");
    con.PrintLine();
  }
  // Copied before the count changes, so that SaveConfig gets the earlier settings beside the new
  // ones in p.
  const Config opened = p.config;
  p.config.leading_chars = static_cast<long>(entry);
  config::SaveConfig(p, opened);
}

// A reason, when there is one, stands in the free rows below the message.
void Refuse(console::Console& con, const char* message, std::string_view why = {}) {
  con.PrintLine();
  con.Print(message);
  if (!why.empty()) {
    const int row = con.Row();
    const int column = con.Column();
    con.Locate(row + 2, 1);
    con.Print(why);
    con.Locate(row, column);
  }
  con.GetKey();
}

void EchoUpper(console::Console& con, const console::Key& key) {
  con.Print(console::UpperCase(key.Echo()));
}

// Only as wide as the title and a blank either side, where the row has room for them.
void ResultTitle(console::Console& con, const std::string& title) {
  // A title of 78 characters and its two blanks fill the 80 columns exactly; one of 79 would run
  // over.
  console::BarText(con, title.size() >= 79 ? title : " " + title + " ");
}

std::vector<long> MarkRecords(Program& p, console::Indicator& indicator, const FilenameTable& table,
                              const Query& q) {
  console::Console& con = p.con;
  con.Locate(3, 1);
  con.Print("Working ...");
  indicator.Start({3, datafile::kGlyphColumn, kPassTurn});
  // The indicator steps once for each record examined, so it stops when the pass does, not at the
  // end of the table.
  std::vector<long> marked = MarkingPass(q, table, [&indicator] { indicator.Step(); });
  con.Locate(3, 1);
  con.Blanks(14);
  return marked;
}

// Leaving a listing part-way goes over the rest of the list as the marks are cleared, with
// the load's indicator counting on.
void ClearRemainingMarks(Program& p, console::Indicator& indicator, const FilenameTable& table,
                         long last_shown) {
  console::Console& con = p.con;
  con.Locate(24, 1);
  con.Blanks(80);
  con.Locate(24, 1);
  con.Print("Working ...");
  indicator.CarryOn(datafile::LoadPlace(24));
  // Only the indicator moves; the table is left as it is. last_shown is a record number, not a
  // result number: leaving at record 5 of 12 makes 7 steps.
  for (long n = last_shown + 1; n <= table.count(); ++n) indicator.Step();
}

void ShowResult(Program& p, const Query& q, long k, long match_count, const Slot& slot) {
  console::Console& con = p.con;
  const display::PagePlace place = display::PlaceOnPage(k);
  con.Locate(place.row, place.column);
  con.Print(console::NumberDigits(k));
  // The name starts at an offset from the column, not right after the digits, so results 9 and 10
  // of one listing line up.
  con.MoveToColumn(place.column + NameOffset(k, match_count));
  if (IsExactMatch(q, slot)) {
    // The argument itself stands out, never in the 12-column form.
    con.Color(console::kBlack, console::kLightGrey);
    // An argument ending in blanks still equals the padded record, and those blanks must not show
    // up as a coloured bar.
    con.Print(q.argument.substr(0, q.argument.find_last_not_of(' ') + 1));
    con.Color(console::kLightGrey, console::kBlack);
  } else {
    con.Print(View(p.config.twelve_column() ? display::TwelveColumnForm(slot) : slot));
  }
}

Next ListResults(Program& p, console::Indicator& indicator, const FilenameTable& table,
                 const Query& q) {
  console::Console& con = p.con;
  const std::string title = Title(q);
  con.Cls();
  ResultTitle(con, title);
  const std::vector<long> marked = MarkRecords(p, indicator, table, q);
  const long match_count = static_cast<long>(marked.size());

  for (long k = 1; k <= match_count; ++k) {
    ShowResult(p, q, k, match_count, table[marked[k - 1]]);
    // Pauses only on a full page with more to come. A listing that ends exactly at the foot of a
    // page goes straight to the closing prompt, so the user is not asked twice.
    if (k % display::kEntriesPerPage != 0 || k == match_count) continue;

    const std::string qualify = console::NumberOut(match_count) + "records qualify.";
    // Sets the text flush with column 80: 20 characters start at column 61.
    con.Locate(24, 81 - static_cast<int>(qualify.size()));
    con.Print(qualify);
    // The prompt is printed after the count so that the cursor is left behind it, where the key is
    // echoed.
    con.Locate(24, 1);
    con.Print("(S)earch Menu, (M)ain Menu, or any other key: ");
    const console::Key key = con.GetKey();
    EchoUpper(con, key);
    if (key.AsUpper() == 'M') return Next::kMainMenu;
    if (key.AsUpper() == 'S') {
      // marked holds record numbers, so this passes on the table position of the last name shown.
      ClearRemainingMarks(p, indicator, table, marked[k - 1]);
      return Next::kSearchScreen;
    }
    con.Cls();
    ResultTitle(con, title);
  }

  // With no results the loop above never ran, and this message takes the place of the listing
  // before the same closing prompt.
  if (match_count == 0) {
    con.Locate(8, 1);
    con.Print("ALPHA.FWX contains no records which meet the search criterion.");
  }
  con.Locate(24, 1);
  con.Print("End of list.  (M)ain Menu, or any other key for another search: ");
  const console::Key key = con.GetKey();
  EchoUpper(con, key);
  if (key.AsUpper() != 'M') return Next::kSearchScreen;
  con.Cls();
  return Next::kMainMenu;
}

}  // namespace

void RunSearch(Program& p, console::Indicator& indicator) {
  // "Working ... " stands on row 3 since the main menu.
  indicator.Start(datafile::LoadPlace(3));
  FilenameTable table;
  if (!datafile::LoadList(p, List::kAlphabetical, indicator, table)) return;
  console::Console& con = p.con;
  for (;;) {
    const std::string argument = SearchScreen(p);
    if (argument == "N") {
      NarrowOrBroaden(p);
      continue;
    }
    if (argument.empty()) return;
    // As --search refuses it: a record holds the DOS letters only.
    if (argument.find(console::kNoDosLetter) != std::string::npos) {
      Refuse(con, "Argument is illegal.  Hit any key ",
             "It holds a character no DOS name can hold.");
      continue;
    }
    switch (CheckArgument(argument)) {
      case Refusal::kIllegal:
        Refuse(con, "Argument is illegal.  Hit any key ");
        continue;
      case Refusal::kTooLong:
        Refuse(con, "Argument is too long.  Hit any key ");
        continue;
      case Refusal::kTwoWildcards:
        con.Locate(16, 1);
        con.PrintLine("Only one wildcard allowed per argument, please.");
        con.PrintLine();
        con.Print("Hit any key: ");
        con.GetKey();
        continue;
      case Refusal::kNone:
        break;
    }
    const Query query = MakeQuery(argument, p.config.leading_chars);
    if (ListResults(p, indicator, table, query) == Next::kMainMenu) return;
  }
}

}  // namespace fwgt::search
