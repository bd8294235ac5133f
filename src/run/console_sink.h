#pragma once

#include <string_view>

#include "console/console.h"
#include "dos/output_sink.h"

namespace fwgt::run {

/// The command interpreter's output on the console at the cursor, dir's pause waiting there
/// for a key.
class ConsoleSink final : public dos::OutputSink {
 public:
  explicit ConsoleSink(console::Console& con) : con_(con) {}

  void Write(std::string_view text) override { con_.Print(text); }
  void WriteLine(std::string_view text) override { con_.PrintLine(text); }
  void WaitForKey() override { con_.GetKey(); }

 private:
  console::Console& con_;
};

}  // namespace fwgt::run
