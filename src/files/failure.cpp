/*
 * Composes the what() text of the exceptions that build their own from an errno value, a path or
 * an owner.
 */
#include "files/failure.h"

#include <cstring>
#include <utility>

#include "files/owner.h"

namespace fwgt::files {

HostError::HostError(int err, const std::string& detail, bool missing_is_path)
    : Failure(detail + ": " + std::strerror(err)), err_(err), missing_is_path_(missing_is_path) {}

NotOpen::NotOpen(const std::filesystem::path& file) : Failure("file not open: " + file.string()) {}

// The base is built first, so link is read for the text before link_ takes it.
LinkRefused::LinkRefused(std::filesystem::path link, uid_t owner)
    : Failure(link.string() + " is a symbolic link another user (" + UserName(owner) +
              ") made; it is not followed"),
      link_(std::move(link)),
      owner_(owner) {}

}  // namespace fwgt::files
