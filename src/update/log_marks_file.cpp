#include "update/log_marks_file.h"

#include <string>
#include <vector>

#include "dos/dos.h"
#include "fields/field_reader.h"
#include "run/constants.h"

namespace fwgt::update {

namespace {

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

}  // namespace

MarksRead ReadLogMarks(Program& p) {
  MarksRead read{{}, ThisMachinesLog(p)};
  if (!p.dos.Exists(kMarksFile)) return read;
  fields::FieldReader in(p.dos.OpenInput(kMarksFile));
  // Lines past what the program writes are not ours: their logs read as having no mark.
  std::vector<std::string> lines;
  while (!in.AtEnd() && lines.size() < kMarksFileLines) in.ReadLine(lines.emplace_back());
  read.marks = ParseMarks(lines);
  return read;
}

void WriteLogMarks(Program& p, const LogMarks& marks) {
  if (files::DirSyncs* syncs = p.dos.dir_syncs()) dos::Mapped([syncs] { syncs->Sync(); });
  dos::OutputFile out = p.dos.CreateOutput(kMarksFile);
  for (const std::string& line : FormatMarks(marks)) out.WriteLine(line);
  out.Close();
}

}  // namespace fwgt::update
