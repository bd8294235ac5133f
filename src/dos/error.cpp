/*
 * Turns host failures into the numbered run-time errors of the program. An errno becomes a code
 * through one table, and the code and detail are joined into the message of an Error. Failures
 * thrown by the files layer take the same path through RaiseFor, which picks the error by the
 * failure's dynamic type.
 */
#include "dos/error.h"

#include <cerrno>
#include <cstring>

namespace fwgt::dos {

namespace {

std::string Message(int code, const std::string& detail) {
  std::string text = "run-time error " + std::to_string(code);
  if (!detail.empty()) text += ": " + detail;
  return text;
}

struct ErrnoCode {
  int err;
  int code;
};

// How host failures read to the program; anything not listed is a device I/O error.
constexpr ErrnoCode kErrnoCodes[] = {
    {ENOENT, code::kFileNotFound},      {ENOTDIR, code::kPathNotFound},
    {ELOOP, code::kPathNotFound},       {ENOSPC, code::kDiskFull},
    {EDQUOT, code::kDiskFull},          {EFBIG, code::kDiskFull},
    {ENAMETOOLONG, code::kBadFileName}, {EILSEQ, code::kBadFileName},
    {EINVAL, code::kBadFileName},       {EACCES, code::kPermissionDenied},
    {EPERM, code::kPermissionDenied},   {EROFS, code::kPermissionDenied},
    {ENOMEM, code::kOutOfMemory},       {EMFILE, code::kTooManyFiles},
    {ENFILE, code::kTooManyFiles},      {EIO, code::kDeviceIoError},
    {EISDIR, code::kPathFileAccess},    {EBUSY, code::kPathFileAccess},
    {ETXTBSY, code::kPathFileAccess},   {EXDEV, code::kPathFileAccess},
    {EEXIST, code::kPathFileAccess},    {ENOTEMPTY, code::kPathFileAccess},
    {ENXIO, code::kDiskNotReady},       {ENODEV, code::kDiskNotReady},
};

}  // namespace

// The base gets the joined text while detail_ keeps the bare detail, so detail() can be reused in
// another message without repeating the "run-time error N" prefix.
Error::Error(int code, const std::string& detail)
    : std::runtime_error(Message(code, detail)), code_(code), detail_(detail) {}

// The flag is tested before the table, whose ENOENT entry would give 53; with missing_is_path set
// the result is 76. The flag changes no other errno.
int CodeForErrno(int err, bool missing_is_path) {
  if (err == ENOENT && missing_is_path) return code::kPathNotFound;
  for (const ErrnoCode& e : kErrnoCodes) {
    if (e.err == err) return e.code;
  }
  return code::kDeviceIoError;
}

Error HostError(int err, const std::string& detail, bool missing_is_path) {
  return Error(CodeForErrno(err, missing_is_path), detail + ": " + std::strerror(err));
}

LinkRefused::LinkRefused(const files::LinkRefused& refused)
    : Error(code::kPermissionDenied, refused.what()),
      link_(refused.link()),
      owner_(refused.owner()) {}

// Each branch throws and the last throw takes any other failure as code 54, which keeps the
// [[noreturn]] promise.
void RaiseFor(const files::Failure& failure) {
  if (const auto* host = dynamic_cast<const files::HostError*>(&failure)) {
    throw Error(CodeForErrno(host->err(), host->missing_is_path()), host->what());
  }
  // Link and lock refusals share code 70, so they keep types of their own for a handler to tell
  // them apart.
  if (const auto* refused = dynamic_cast<const files::LinkRefused*>(&failure)) {
    throw LinkRefused(*refused);
  }
  if (const auto* refused = dynamic_cast<const files::LockRefused*>(&failure)) {
    throw LockRefused(*refused);
  }
  if (dynamic_cast<const files::ReadOnlyFile*>(&failure) != nullptr) {
    throw Error(code::kPathFileAccess, failure.what());
  }
  throw Error(code::kBadFileMode, failure.what());
}

}  // namespace fwgt::dos
