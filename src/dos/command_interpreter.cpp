#include "dos/command_interpreter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/dir_command.h"
#include "dos/dir_listing.h"
#include "dos/dos.h"
#include "dos/dos_text.h"
#include "dos/link_copy.h"
#include "dos/unique_fd.h"

namespace fwgt::dos {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCopyChunk = 64 * 1024;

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

std::string MessageForWrite(const Error& e) {
  return e.code() == code::kDiskFull ? "Insufficient disk space" : "File creation error";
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

// A copy is a second link to the file where the file system allows it: the files the program
// copies (data files, reports) are only ever replaced whole, never changed in place (the
// back-up name's test opens it without writing), so nothing written under one name can reach
// the other. Elsewhere the bytes are copied, the new file as private as the old.
void CopyFile(Dos& dos, const fs::path& from, const fs::path& to) {
  if (LinkInPlaceOf(from, to, &dos.write_faults(), dos.dir_syncs())) return;
  const UniqueFd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in.valid()) throw HostError(errno, from.string());
  OutputFile out(to, &dos.write_faults(), AtLink::kReplace, dos.dir_syncs());
  out.KeepModeOf(from);
  std::string chunk(kCopyChunk, '\0');
  for (;;) {
    ssize_t n = ::read(in.get(), chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw HostError(errno, from.string());
    if (n == 0) break;
    out.Write(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
  }
  out.Close();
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

void Copy(Dos& dos, std::string_view args, CommandOutput& out) {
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
    source = dos.paths().ResolveExisting(source_name);
    if (::stat(source.c_str(), &source_st) == 0 && S_ISDIR(source_st.st_mode)) {
      throw Error(code::kFileNotFound);
    }
  } catch (const Error&) {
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
    target_there = ::stat(target.c_str(), &target_st) == 0;
    if (target_there && S_ISDIR(target_st.st_mode)) {
      target /= source.filename();
      target_there = ::stat(target.c_str(), &target_st) == 0;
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
    CopyFile(dos, source, target);
  } catch (const Error& e) {
    NotCopied(out, MessageForWrite(e), e.detail());
    return;
  }
  out.Line(CopiedLine(1));
}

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
  file_.reset();
}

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

}  // namespace fwgt::dos
