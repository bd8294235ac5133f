#pragma once

#include <string>

#include "run/config.h"
#include "run/program.h"

namespace fwgt::dos {
class Dos;
}

namespace fwgt::config {

/// Reads setup.fwx into the configuration: eight fields, then up to ten restriction lines;
/// a list of mixed signs leaves no restriction in effect. Run-time errors propagate.
void ReadConfig(dos::Dos& dos, Config& config);
/// Writes setup.fwx anew from the configuration and restrictions 1 to the count.
void WriteConfig(dos::Dos& dos, const Config& config);
/// Writes setup.fwx from p.config under the data-directory lock; when another copy holds it,
/// the alert has said so and nothing is written.
void SaveConfig(Program& p);
/// Reads only the first two lines of setup.fwx: the usage log name and path.
void ReadLogNameAndPath(dos::Dos& dos, Config& config);
/// The name the usage log is opened under: the name alone for an empty path, otherwise the
/// path and the name joined with a backslash, or with "/" for a Linux path.
std::string FullLogName(const Config& config);

}  // namespace fwgt::config
