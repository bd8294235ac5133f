#include "run/alert.h"

#include "console/console.h"
#include "console/word_wrap.h"
#include "dos/command_interpreter.h"
#include "dos/dos.h"
#include "dos/output_sink.h"
#include "fields/field_reader.h"

namespace fwgt::run {

namespace {

// What a command writes, kept in memory: a capture file in the directory would be shared by
// every copy running there, and could be left behind by a kill.
struct CapturedOutput : dos::OutputSink {
  std::string text;
  void Write(std::string_view s) override { text += s; }
  void WriteLine(std::string_view s) override {
    text += s;
    text += "\r\n";
  }
  // A pause returns at once, since the text goes to memory and nobody is reading it.
  void WaitForKey() override {}
};

}  // namespace

void AlertScreen(Program& p) {
  p.con.Cls();
  console::TitleBar(p.con, "FetchwrightCompendium Alert");
}

void ShowAlert(Program& p, const Alert& alert) {
  if (AlertEnd end = ShowAlertEnding(p, alert)) throw *end;
}

AlertEnd ShowAlertEnding(Program& p, const Alert& alert) {
  AlertScreen(p);
  p.con.Locate(alert.row, 1);
  for (std::string_view line : alert.lines) p.con.PrintLine(line);
  for (const std::string& line : console::WrapAtWords(alert.cause, console::Screen::kCols)) {
    p.con.PrintLine(line);
  }
  if (p.unattended) {
    for (int i = 0; i < alert.unattended_blank_lines; ++i) p.con.PrintLine();
    return ProgramEnd{.status = alert.unattended_status,
                      .message = std::string(alert.unattended_end),
                      .detail = std::string(alert.cause)};
  }
  for (int i = 0; i < alert.blank_lines; ++i) p.con.PrintLine();
  switch (alert.wait) {
    case AlertWait::kAnyKey:
      p.con.Print("Hit any key to continue: ");
      p.con.GetKey();
      break;
    case AlertWait::kAnyKeyEchoed:
      p.con.Print("Hit any key to continue: ");
      p.con.PrintLine(p.con.GetKey().Echo());
      break;
    case AlertWait::kEnter:
      p.con.LineInput("Hit <Enter> ");
      break;
  }
  return std::nullopt;
}

void ErrorScreenStart(Program& p) {
  AlertScreen(p);
  p.con.PrintLine();
  p.con.PrintLine();
  p.con.Bell();
  p.con.Print("ERROR: ");
}

int ShowCause(Program& p, int row, std::string_view cause) {
  const int cursor_row = p.con.Row();
  const int cursor_column = p.con.Column();
  int written = 0;
  // Rows that are not there are not made by scrolling: the DOS rows keep their places.
  for (const std::string& line : console::WrapAtWords(cause, console::Screen::kCols)) {
    if (row + written > console::Screen::kRows) break;
    p.con.Locate(row + written++, 1);
    p.con.Print(line);
  }
  p.con.Locate(cursor_row, cursor_column);
  return written;
}

std::string BadFileNamePrompt(Program& p, std::string_view cause, Questions& questions,
                              std::string_view question) {
  ErrorScreenStart(p);
  p.con.PrintLine("Bad file name.");
  p.con.PrintLine();
  p.con.PrintLine();
  p.con.PrintLine("Enter back-up filename:");
  p.con.PrintLine("(N)o back-up (Default = <filename>.BAK)");
  const int cause_row = p.con.Row() + 1;
  const int cause_rows = ShowCause(p, cause_row, cause);
  p.con.Locate(p.con.Row() - 2, 25);
  std::string answer = questions.LineInput(question, "");
  // The next name goes on from here: the copy's messages, or the prompt again, must not stand
  // beside a cause that was not theirs.
  for (int row = cause_row; row < cause_row + cause_rows; ++row) p.con.BlankRow(row);
  p.con.PrintLine();
  return answer;
}

void WorkingBanner(Program& p) {
  console::BarText(p.con, " FetchwrightCompendium ");
  p.con.PrintLine();
  p.con.PrintLine();
  p.con.Print("Working ... ");
}

std::string CaptureCurrentDirectory(Program& p) {
  CapturedOutput captured;
  dos::RunCommandLine(p.dos, "cd", captured);
  return fields::FieldReader::FromText(captured.text).ReadText();
}

}  // namespace fwgt::run
