/*
 * Sends lines to the redirection file until a write fails; the file is then dropped and later
 * lines go to the screen.
 */
#include "dos/command_output.h"

namespace fwgt::dos {

std::string MessageForWrite(const Error& e) {
  return e.code() == code::kDiskFull ? "Insufficient disk space" : "File creation error";
}

void CommandOutput::Line(std::string_view text) {
  if (!file_) {
    screen_.WriteLine(text);
    return;
  }
  try {
    file_->WriteLine(text);
  } catch (const Error& e) {
    file_.reset();
    screen_.WriteLine(MessageForWrite(e));
    failed_ = true;
  }
}

void CommandOutput::Finish() {
  if (!file_) return;
  try {
    file_->Close();
  } catch (const Error& e) {
    screen_.WriteLine(MessageForWrite(e));
    failed_ = true;
  }
  // Also reached after a failed Close, so a second Finish returns at once.
  file_.reset();
}

}  // namespace fwgt::dos
