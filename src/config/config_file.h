#pragma once

#include <string>
#include <string_view>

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
/// The settings of `ours` that differ from `opened` (what a visit began with), put onto
/// `on_disk`; the restriction list goes as a whole. A path that differs only because the
/// screen put `filled_in_path` in for an empty one gives way to a path saved meanwhile.
Config ChangesOnto(Config on_disk, const Config& opened, const Config& ours,
                   std::string_view filled_in_path = {});
/// Saves what a visit changed under the data-directory lock: setup.fwx is read as it is now,
/// the settings p.config changed since `opened` are put onto it, and it is written, so a
/// change another copy saved meanwhile is kept. When another copy holds the lock, the alert
/// has said so and nothing is written.
void SaveConfig(Program& p, const Config& opened, std::string_view filled_in_path = {});
/// Reads only the first two lines of setup.fwx: the usage log name and path.
void ReadLogNameAndPath(dos::Dos& dos, Config& config);

}  // namespace fwgt::config
