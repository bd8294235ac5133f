#include "search/command_line_search.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "console/cp437.h"
#include "console/exit_status.h"
#include "console/text.h"
#include "datafile/data_file.h"
#include "dos/dos.h"
#include "run/constants.h"
#include "run/filename_table.h"
#include "search/match_rule.h"

namespace fwgt::search {
namespace {

using exit_status::kSearchFound;
using exit_status::kSearchNoneFound;
using exit_status::kSearchRefused;

// The message of a refused argument, without the screen's request for a key.
const char* RefusalText(Refusal refusal) {
  switch (refusal) {
    case Refusal::kIllegal:
      return "Argument is illegal.";
    case Refusal::kTooLong:
      return "Argument is too long.";
    case Refusal::kTwoWildcards:
      return "Only one wildcard allowed per argument, please.";
    case Refusal::kNone:
      break;
  }
  return "";
}

// Reads every record of ALPHA.FWX. The table is sized by the file, not by the capacity
// setting: nothing here is merged or written. Returns false for a file of another kind.
bool ReadAlphabeticalList(dos::Dos& dos, FilenameTable& table) {
  datafile::DataFileReader in(dos, kAlphaFile);
  if (!in.compatible()) return false;
  in.ReadHeader();
  std::vector<Slot> records;
  while (!in.AtEnd()) records.push_back(in.ReadRecordSlot());
  table.Create(static_cast<long>(records.size()));
  for (std::size_t i = 0; i < records.size(); ++i) table[static_cast<long>(i) + 1] = records[i];
  table.set_count(static_cast<long>(records.size()));
  return true;
}

// The question a script asks: was this file received? A plain argument is answered by the
// name itself, not by the neighbours that share its leading characters; a wildcard by any
// name it matches.
bool Recorded(const Query& query, const std::vector<long>& qualifying,
              const FilenameTable& table) {
  if (query.argument.find('*') != std::string::npos) return !qualifying.empty();
  return std::any_of(qualifying.begin(), qualifying.end(),
                     [&](long n) { return IsExactMatch(query, table[n]); });
}

}  // namespace

int SearchFromCommandLine(dos::Dos& dos, std::string_view argument, bool utf8, std::string& names,
                          std::string& err) {
  // A UTF-8 shell hands é as two bytes; the record holds the one byte DOS has for it.
  std::string letters(argument);
  if (!console::ToDosLetters(letters)) {
    err += "fwgt: Argument is illegal: it holds a character no DOS name can hold.\n";
    return kSearchRefused;
  }
  // On the screen an empty line leaves the search; here it would search for nothing.
  const std::string upper = console::UpperCase(letters);
  const Refusal refusal = upper.empty() ? Refusal::kIllegal : CheckArgument(upper);
  if (refusal != Refusal::kNone) {
    err += "fwgt: " + std::string(RefusalText(refusal)) + "\n";
    return kSearchRefused;
  }

  Config config;
  FilenameTable table;
  try {
    config::ReadConfig(dos, config);
    if (!ReadAlphabeticalList(dos, table)) {
      err += "fwgt: " + std::string(kAlphaFile) + " is not compatible with version " +
             std::string(kVersionText) + ".\n";
      return kSearchRefused;
    }
  } catch (const dos::Error& e) {
    err += "fwgt: cannot search: " + std::string(e.what()) + "\n";
    return kSearchRefused;
  }

  const Query query = MakeQuery(upper, config.leading_chars);
  const std::vector<long> qualifying = MarkingPass(query, table);
  for (long n : qualifying) {
    const std::string_view slot = View(table[n]);
    const std::string_view name = slot.substr(0, slot.find_last_not_of(' ') + 1);
    names += utf8 ? console::Cp437ToUtf8(name) : std::string(name);
    names += '\n';
  }
  return Recorded(query, qualifying, table) ? kSearchFound : kSearchNoneFound;
}

}  // namespace fwgt::search
