#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace fwgt::update {

/// True when a name from the usage log cannot be recorded as it stands: longer than 12
/// characters, holding "*" or a control character, or beginning with a double quote (a record
/// that begins with one would be read back as a quoted field running on through the records
/// after it).
bool NeedsRepair(std::string_view name);

/// True when a name typed as a repair is no file name: it holds "\", "..", "*", a blank, a
/// control character or a comma, or begins with a dot.
bool TypedNameRefused(std::string_view name);

/// The answers one pass of an update has given to the repair dialog, kept so that the pass,
/// run again on a data file another copy changed meanwhile, asks only about the names not
/// answered yet. The n-th time a name comes up in a reading of the log takes the n-th answer
/// given to it.
class RepairAnswers {
 public:
  /// A reading of the log begins: the answers are taken again from the first.
  void Rewind() { taken_.clear(); }
  /// The answer for the name's next coming up in this reading, if one was given.
  std::optional<std::string> Next(const std::string& name);
  /// Keeps the answer given for the name's coming up that Next found unanswered.
  void Keep(const std::string& name, std::string answer);

 private:
  std::map<std::string, std::vector<std::string>, std::less<>> given_;
  std::map<std::string, std::size_t, std::less<>> taken_;
};

/// Checks a name taken from the usage log, as the log spells it: it goes into the DOS letters
/// first (console::ToDosLetters), and a name that needs repair, or holds a letter DOS has
/// no form for, takes the answer kept for it or goes through the repair dialog, after which
/// `redraw` draws the screen it stood on again; every name then loses a trailing dot. An
/// empty result means the name is dropped.
std::string CheckLogName(console::Console& con, std::string name, RepairAnswers& answers,
                         const std::function<void()>& redraw);

}  // namespace fwgt::update
