#include "search/command_line_search.h"

#include <string>
#include <vector>

#include "config/config_file.h"
#include "console/text.h"
#include "datafile/data_file.h"
#include "dos/dos.h"
#include "run/constants.h"
#include "run/filename_table.h"
#include "search/match_rule.h"

namespace fwgt::search {
namespace {

constexpr int kSomeQualify = 0;
constexpr int kNoneQualify = 1;
constexpr int kRefusedOrFailed = 2;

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
  std::vector<std::string> records;
  while (!in.AtEnd()) in.ReadRecord(records.emplace_back());
  table.Create(static_cast<long>(records.size()));
  for (std::size_t i = 0; i < records.size(); ++i) {
    table.Store(static_cast<long>(i) + 1, records[i]);
  }
  table.set_count(static_cast<long>(records.size()));
  return true;
}

}  // namespace

int SearchFromCommandLine(dos::Dos& dos, std::string_view argument, std::ostream& out,
                          std::ostream& err) {
  // On the screen an empty line leaves the search; here it would search for nothing.
  const std::string upper = console::UpperCase(argument);
  const Refusal refusal = upper.empty() ? Refusal::kIllegal : CheckArgument(upper);
  if (refusal != Refusal::kNone) {
    err << "fwgt: " << RefusalText(refusal) << "\n";
    return kRefusedOrFailed;
  }

  Config config;
  FilenameTable table;
  try {
    config::ReadConfig(dos, config);
    if (!ReadAlphabeticalList(dos, table)) {
      err << "fwgt: " << kAlphaFile << " is not compatible with version " << kVersionText << ".\n";
      return kRefusedOrFailed;
    }
  } catch (const dos::Error& e) {
    err << "fwgt: cannot search: " << e.what() << "\n";
    return kRefusedOrFailed;
  }

  const std::vector<long> qualifying = MarkingPass(MakeQuery(upper, config.leading_chars), table);
  for (long n : qualifying) {
    const std::string_view slot = View(table[n]);
    out << slot.substr(0, slot.find_last_not_of(' ') + 1) << "\n";
  }
  // Names that never reached their reader (a full disk, a closed pipe) are no answer.
  if (!out.flush()) {
    err << "fwgt: cannot write the names found\n";
    return kRefusedOrFailed;
  }
  return qualifying.empty() ? kNoneQualify : kSomeQualify;
}

}  // namespace fwgt::search
