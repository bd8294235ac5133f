#pragma once

#include <string_view>

#include "dos/command_output.h"
#include "dos/output_sink.h"

namespace fwgt::dos {

class Dos;

/// The dir command: lists the directory or files that args names, with the /w and /p
/// switches written anywhere in it.
void RunDir(Dos& dos, std::string_view args, CommandOutput& out);

/// Runs "dir" with args, its listing going to the screen sink. The args are only ever dir's
/// own: nothing in them (a ">", say) can make another command or a file of it.
void ListDirectory(Dos& dos, std::string_view args, OutputSink& screen);

}  // namespace fwgt::dos
