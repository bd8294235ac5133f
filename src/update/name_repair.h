#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "run/answers.h"

namespace fwgt::update {

/// True when a name from the usage log cannot be recorded as it stands: longer than 12
/// characters, holding "*" or a control character, or beginning with a double quote (a record
/// that begins with one would be read back as a quoted field running on through the records
/// after it).
bool NeedsRepair(std::string_view name);

/// True when a name typed as a repair is no file name: it holds "\", "..", "*", a blank, a
/// control character or a comma, or begins with a dot.
bool TypedNameRefused(std::string_view name);

/// A name taken from the usage log, as the log spells it, as it is recorded when it needs no
/// dialog: in the DOS letters (console::ToDosLetters), less a trailing dot. None when it needs
/// repair or holds a letter DOS has no form for.
std::optional<std::string> NameWithoutRepair(std::string name);

/// Checks a name taken from the usage log, as the log spells it: NameWithoutRepair, or else
/// the repair dialog, asked as the question of the pass over `data_file` about that name
/// (the n-th time a name comes up in a reading takes the n-th answer a run before was given
/// for it), after which `redraw` draws the screen it stood on again; the answer too loses a
/// trailing dot. An empty result means the name is dropped.
std::string CheckLogName(console::Console& con, std::string name, std::string_view data_file,
                         run::Questions& questions, const std::function<void()>& redraw);

}  // namespace fwgt::update
