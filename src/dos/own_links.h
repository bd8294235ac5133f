#pragma once

#include <sys/types.h>

#include <filesystem>

#include "dos/error.h"

namespace fwgt::dos {

/// A symbolic link on the way to a data file or setup.fwx that another user made. It is not
/// followed: in a shared directory such a link could lead the program to read as its own,
/// or rewrite, any file the running user may write (root's cron update any file at all).
/// A run-time error of its own (code 70), which the error handler shows as an alert naming
/// the link.
class LinkRefused : public Error {
 public:
  LinkRefused(std::filesystem::path link, uid_t owner);
  const std::filesystem::path& link() const { return link_; }
  uid_t owner() const { return owner_; }

 private:
  std::filesystem::path link_;
  uid_t owner_;
};

/// The file that path leads to after its symbolic links, as a data file or setup.fwx is
/// reached: a link the running user or root made is followed (users keep their record
/// elsewhere), one that another user made raises LinkRefused, as the kernel's own rule for
/// links in shared directories has it. A broken hop raises 53 or 76, a loop the host's error.
std::filesystem::path FollowOwnLinks(std::filesystem::path path);

}  // namespace fwgt::dos
