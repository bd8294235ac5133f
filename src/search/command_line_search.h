#pragma once

#include <string>
#include <string_view>

namespace fwgt::dos {
class Dos;
}

namespace fwgt::search {

/// The search without the menus: the argument, in the DOS letters (console::ToDosLetters),
/// searched in ALPHA.FWX under the stored leading-character count, each qualifying name
/// added to `names` on a line of its own without its trailing blanks, in UTF-8 when `utf8`
/// (the user's locale writes it), else as the DOS bytes. Nothing is written to disk. Returns
/// the exit status: 0 when the name itself is recorded (for an argument with an asterisk:
/// when some name matches it), 1 when only other names or none qualify, 2 when the argument
/// is refused (a character DOS has no letter for included) or a file cannot be read, with the
/// reason added to `err`.
int SearchFromCommandLine(dos::Dos& dos, std::string_view argument, bool utf8, std::string& names,
                          std::string& err);

}  // namespace fwgt::search
