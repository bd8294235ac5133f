#include "dos/command_interpreter.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/dir_command.h"
#include "dos/dir_listing.h"
#include "dos/dos.h"
#include "dos/dos_text.h"
#include "files/own_links.h"
#include "files/pending_copy.h"

namespace fwgt::dos {

namespace fs = std::filesystem;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    std::size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    if (i > start) words.emplace_back(s.substr(start, i - start));
  }
  return words;
}

bool IsPrinterDevice(std::string_view name) {
  std::string u = UpperCase(name);
  return u == "LPT1" || u == "LPT1:" || u == "PRN" || u == "PRN:";
}

constexpr const char* kPrinterFault = "Write fault error writing device LPT1";

// A copy that did not happen: the DOS reason, the DOS count line, and the failure noted with
// its cause in plain words (the DOS reason itself when there is nothing more to say).
void NotCopied(CommandOutput& out, const std::string& why, std::string cause = {}) {
  out.Line(why);
  out.Line(CopiedLine(0));
  out.Failed(cause.empty() ? why : std::move(cause));
}

void Cd(Dos& dos, std::string_view args, CommandOutput& out) {
  args = Trim(args);
  if (args.empty()) {
    out.Line(dos.CurrentDirectoryText());
    return;
  }
  // A command line runs in an interpreter of its own, so a change of directory would end
  // with it; only its check of the directory can be seen.
  try {
    dos.paths().ResolveDirectory(args);
  } catch (const Error&) {
    out.Line("Invalid directory");
    out.Failed();
  }
}

// The copy replaces a link of the target's name rather than writing through it, so only the
// source's own name (after its links) is the source itself; a second hard link is not. A
// target that is another file, or none, is another name: only the same file is looked at
// name by name.
bool SameName(const fs::path& source, const struct stat& source_st, const fs::path& target,
              const struct stat* target_st) {
  if (target_st == nullptr || target_st->st_dev != source_st.st_dev ||
      target_st->st_ino != source_st.st_ino) {
    return false;
  }
  std::error_code ec;
  const fs::path from = fs::weakly_canonical(source, ec);
  if (ec) return false;
  const fs::path to = fs::weakly_canonical(target.parent_path(), ec) / target.filename();
  return !ec && from == to;
}

// The file the copy's source names: after the links the user or root made, or, for a file
// the program derives, the plain file of that name alone (a link there is none of its text).
// A directory is no file to copy.
fs::path CopySource(Dos& dos, std::string_view name, AtLink source_is, struct stat& st) {
  fs::path source = dos.paths().ResolveExisting(name);
  if (dos.host().LinkStat(source, st) != 0) throw HostError(errno, source.string());
  if (S_ISLNK(st.st_mode) && source_is == AtLink::kFollow) {
    source = Mapped([&] { return files::FollowOwnLinks(dos.host(), source); });
    if (dos.host().Stat(source, st) != 0) throw HostError(errno, source.string());
  }
  if (!S_ISREG(st.st_mode)) throw Error(code::kFileNotFound, source.string());
  return source;
}

// How "copy" takes its source and when its copy takes its name: at once, or for a back-up
// left to the caller, which places it once the file it copies has been replaced; a back-up
// may also be only checked, the caller making the copy later.
struct CopyWay {
  AtLink source_is = AtLink::kFollow;
  BackupCopy* later = nullptr;
  bool check_only = false;
};

void CopyAs(Dos& dos, std::string_view args, CommandOutput& out, CopyWay way) {
  std::vector<std::string> words = Words(args);
  if (words.empty()) {
    out.Line("Required parameter missing");
    out.Failed();
    return;
  }
  if (words.size() > 2) {
    out.Line("Too many parameters - " + words[2]);
    out.Failed();
    return;
  }
  const std::string& source_name = words[0];
  fs::path source;
  struct stat source_st {};
  try {
    source = CopySource(dos, source_name, way.source_is, source_st);
  } catch (const Error&) {
    if (way.later != nullptr) way.later->nothing_to_copy = true;
    NotCopied(out, "File not found - " + source_name);
    return;
  }

  if (words.size() == 2 && IsPrinterDevice(words[1])) {
    std::string failure = dos.printer().Print(source);
    if (!failure.empty()) {
      NotCopied(out, kPrinterFault, std::move(failure));
      return;
    }
    out.Line(CopiedLine(1));
    return;
  }

  fs::path target;
  struct stat target_st {};
  bool target_there = false;
  try {
    // Without a target, or with a directory as target, the copy keeps the source's name.
    target = words.size() == 2 ? dos.paths().ResolveForCreate(words[1]) : dos.paths().current_dir();
    target_there = dos.host().Stat(target, target_st) == 0;
    if (target_there && S_ISDIR(target_st.st_mode)) {
      target /= source.filename();
      target_there = dos.host().Stat(target, target_st) == 0;
    }
  } catch (const Error&) {
    NotCopied(out, "Invalid path");
    return;
  }
  if (SameName(source, source_st, target, target_there ? &target_st : nullptr)) {
    NotCopied(out, "File cannot be copied onto itself");
    return;
  }
  try {
    if (way.check_only) {
      Mapped([&] { files::PendingCopy::Check(dos.host(), source, target); });
      way.later->to_make = CopyToMake{source, target};
      out.Line(CopiedLine(1));
      return;
    }
    PendingCopy copy(MakeBackupCopy(dos, {source, target}));
    if (way.later != nullptr) {
      way.later->copy.emplace(std::move(copy));
    } else {
      copy.Place(nullptr);
    }
  } catch (const Error& e) {
    NotCopied(out, MessageForWrite(e), e.detail());
    return;
  }
  out.Line(CopiedLine(1));
}

void Copy(Dos& dos, std::string_view args, CommandOutput& out) { CopyAs(dos, args, out, {}); }

void Del(Dos& dos, std::string_view args, CommandOutput& out) {
  std::vector<std::string> words = Words(args);
  if (words.empty()) {
    out.Line("Required parameter missing");
    out.Failed();
    return;
  }
  if (words.size() > 1) {
    out.Line("Too many parameters - " + words[1]);
    out.Failed();
    return;
  }
  try {
    dos.Delete(words[0]);
  } catch (const Error& e) {
    bool denied = e.code() == code::kPermissionDenied || e.code() == code::kPathFileAccess;
    out.Line(denied ? "Access denied" : "File not found");
    out.Failed();
  }
}

}  // namespace

CommandResult RunCommandLine(Dos& dos, std::string_view line, OutputSink& screen) {
  std::size_t redirect = line.find('>');
  std::string_view target;
  if (redirect != std::string_view::npos) {
    target = Trim(line.substr(redirect + 1));
    line = line.substr(0, redirect);
  }
  line = Trim(line);
  if (line.empty()) return {};
  // The command word ends where its letters do: "dir/w/p" and "cd.." need no blank.
  std::size_t end = 0;
  while (end < line.size() && std::isalnum(static_cast<unsigned char>(line[end]))) ++end;
  std::string command = UpperCase(line.substr(0, end));
  std::string_view args = line.substr(end);

  using Command = void (*)(Dos&, std::string_view, CommandOutput&);
  Command run = nullptr;
  if (command == "CD" || command == "CHDIR") {
    run = Cd;
  } else if (command == "COPY") {
    run = Copy;
  } else if (command == "DEL" || command == "ERASE") {
    run = Del;
  } else if (command == "DIR") {
    run = RunDir;
  } else {
    screen.WriteLine("Bad command or file name");
    return {false, "Bad command or file name"};
  }

  CommandOutput out(screen);
  if (redirect != std::string_view::npos) {
    try {
      out.Redirect(dos.CreateOutput(target));
    } catch (const Error&) {
      screen.WriteLine("File creation error");
      return {false, "File creation error"};
    }
  }
  run(dos, args, out);
  out.Finish();
  return {!out.failed(), out.cause()};
}

namespace {

BackupCopy BackupCopyAs(Dos& dos, std::string_view from, std::string_view to, AtLink from_is,
                        OutputSink& screen, bool check_only) {
  BackupCopy backup;
  CommandOutput out(screen);
  CopyAs(dos, std::string(from) + " " + std::string(to), out, {from_is, &backup, check_only});
  backup.result = {!out.failed(), out.cause()};
  return backup;
}

}  // namespace

BackupCopy RunBackupCopy(Dos& dos, std::string_view from, std::string_view to, AtLink from_is,
                         OutputSink& screen) {
  return BackupCopyAs(dos, from, to, from_is, screen, false);
}

BackupCopy CheckBackupCopy(Dos& dos, std::string_view from, std::string_view to, AtLink from_is,
                           OutputSink& screen) {
  return BackupCopyAs(dos, from, to, from_is, screen, true);
}

PendingCopy MakeBackupCopy(Dos& dos, const CopyToMake& copy) {
  dos.paths().Forget();  // the copy takes its name when it is placed
  return PendingCopy(Mapped([&] { return files::PendingCopy(dos.host(), copy.from, copy.to); }));
}

}  // namespace fwgt::dos
