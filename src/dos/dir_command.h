#pragma once

#include <string_view>

#include "dos/command_interpreter.h"

namespace fwgt::dos {

class Dos;

/// The dir command: lists the directory or files that args names, with the /w and /p
/// switches written anywhere in it.
void RunDir(Dos& dos, std::string_view args, CommandOutput& out);

}  // namespace fwgt::dos
