#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fwgt::files {

/// Whether a lock taken on this machine reaches every other machine that uses the same
/// directory: on a local file system nothing else can, on a network or FUSE file system only
/// a POSIX lock passed on to its server does, unless the mount keeps locks here.
struct LockReach {
  std::string network;     // the network or FUSE file system the directory is on; empty: local
  std::string kept_local;  // the mount option that keeps its locks on this machine; empty: none
};

class FileSystem;

/// The reach of locks in dir, from its file system's type and, for a network or FUSE one, its
/// line in /proc/self/mountinfo (a directory whose mount is not listed counts by its type).
LockReach LockReachOf(FileSystem& host, const std::filesystem::path& dir);

/// The name of the network or FUSE file system statfs reports as f_type, or empty for a local
/// one; fstype (from mountinfo) tells a FUSE driver of a local disk ("fuseblk") from the rest.
std::string_view NetworkFileSystem(unsigned long long f_type, std::string_view fstype);

/// One mount as /proc/self/mountinfo lists it: its type, and its options joined (the mount's
/// own and those of its file system).
struct MountLine {
  std::string fstype;
  std::string options;
};

/// The first line of mountinfo text for a mount of that device (major:minor); nullopt when
/// none is listed. Every mount of one device shares its file system's options.
std::optional<MountLine> FindMount(std::string_view mountinfo, unsigned major, unsigned minor);

/// The first of a mount's options that keeps POSIX locks on this machine (NFS "nolock",
/// "local_lock=all" or "local_lock=posix", SMB "nobrl"); empty when there is none.
std::string_view OptionKeepingLocksLocal(std::string_view options);

}  // namespace fwgt::files
