#include "datafile/log_marks_file.h"

#include <string>
#include <vector>

#include "dos/dos.h"
#include "fields/field_reader.h"
#include "run/constants.h"

namespace fwgt::datafile {

LogKey ThisMachinesLog(Program& p) {
  const std::string log = FullLogName(p.config);
  std::string path = log;
  try {
    path = p.dos.paths().ResolveExisting(log).string();
  } catch (const dos::Error&) {
    // A log that is not there is met as an error where it is read; its name will do here.
  }
  return {p.dos.MachineName(), path};
}

LogMarks ReadLogMarks(Program& p) {
  if (!p.dos.Exists(kMarksFile)) return {};
  fields::FieldReader in(p.dos.OpenInput(kMarksFile));
  // Lines past what the program writes are not ours: their logs read as having no mark.
  std::vector<std::string> lines;
  while (!in.AtEnd() && lines.size() < kMarksFileLines) in.ReadLine(lines.emplace_back());
  return ParseMarks(lines);
}

dos::OutputFile WriteLogMarks(Program& p, const LogMarks& marks) {
  // The lines in one write.
  std::string text;
  for (const std::string& line : FormatMarks(marks)) text.append(line).append("\r\n");
  dos::OutputFile out = p.dos.CreateOutput(kMarksFile);
  out.Write(text);
  out.StartSync();
  return out;
}

}  // namespace fwgt::datafile
