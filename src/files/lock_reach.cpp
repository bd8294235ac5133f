#include "files/lock_reach.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <charconv>

#include "files/failure.h"
#include "files/file_system.h"
#include "files/unique_fd.h"

namespace fwgt::files {

namespace {

struct NetworkType {
  unsigned long long f_type;
  std::string_view name;
};

// File systems whose files other machines reach as well: network ones, cluster ones on a
// shared disk, and FUSE (whose driver may serve anything, a network share most of all).
constexpr NetworkType kNetworkTypes[] = {
    {0x6969, "NFS"},           {0x517B, "SMB"},        {0xFF534D42, "SMB/CIFS"},
    {0xFE534D42, "SMB2/SMB3"}, {0x65735546, "FUSE"},   {0x01021997, "9P"},
    {0x00C36400, "Ceph"},      {0x5346414F, "AFS"},    {0x6B414653, "AFS"},
    {0x73757245, "Coda"},      {0x564C, "NCP"},        {0x7461636F, "OCFS2"},
    {0x01161970, "GFS2"},      {0x0BD00BD0, "Lustre"}, {0x47504653, "GPFS"},
    {0x20030528, "OrangeFS"},  {0x19830326, "BeeGFS"}, {0x786F4256, "VirtualBox shared folder"},
};

// The next blank-separated field of a mountinfo line, taken off its front.
std::string_view NextField(std::string_view& line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    line = {};
    return {};
  }
  line.remove_prefix(start);
  const std::size_t end = line.find(' ');
  const std::string_view field = line.substr(0, end);
  line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  return field;
}

bool IsDevice(std::string_view field, unsigned major, unsigned minor) {
  const std::size_t colon = field.find(':');
  if (colon == std::string_view::npos) return false;
  unsigned got_major = 0;
  unsigned got_minor = 0;
  const char* end = field.data() + field.size();
  const auto [after_major, e1] = std::from_chars(field.data(), field.data() + colon, got_major);
  const auto [after_minor, e2] = std::from_chars(field.data() + colon + 1, end, got_minor);
  return e1 == std::errc() && e2 == std::errc() && after_major == field.data() + colon &&
         after_minor == end && got_major == major && got_minor == minor;
}

}  // namespace

std::string_view NetworkFileSystem(unsigned long long f_type, std::string_view fstype) {
  // A FUSE driver of a block device (NTFS or exFAT on a disk of this machine) is local.
  if (fstype == "fuseblk") return {};
  for (const NetworkType& t : kNetworkTypes) {
    if (t.f_type == f_type) return t.name;
  }
  return {};
}

std::optional<MountLine> FindMount(std::string_view mountinfo, unsigned major, unsigned minor) {
  // "36 35 98:0 /root /mnt rw,noatime master:1 - ext3 /dev/root rw,errors=continue": id,
  // parent, device, root, mount point, the mount's options, optional fields up to "-", then
  // the type, the source and the file system's options.
  while (!mountinfo.empty()) {
    const std::size_t eol = mountinfo.find('\n');
    std::string_view line = mountinfo.substr(0, eol);
    mountinfo.remove_prefix(eol == std::string_view::npos ? mountinfo.size() : eol + 1);
    NextField(line);
    NextField(line);
    if (!IsDevice(NextField(line), major, minor)) continue;
    NextField(line);
    NextField(line);
    std::string options(NextField(line));
    std::string_view field;
    do {
      field = NextField(line);
    } while (!field.empty() && field != "-");
    if (field.empty()) continue;
    MountLine mount{std::string(NextField(line)), {}};
    NextField(line);
    const std::string_view super_options = NextField(line);
    if (!super_options.empty()) {
      options += ',';
      options += super_options;
    }
    mount.options = std::move(options);
    return mount;
  }
  return std::nullopt;
}

std::string_view OptionKeepingLocksLocal(std::string_view options) {
  constexpr std::string_view kKeepLocal[] = {"nolock", "local_lock=all", "local_lock=posix",
                                             "nobrl"};
  while (!options.empty()) {
    const std::size_t comma = options.find(',');
    const std::string_view option = options.substr(0, comma);
    options.remove_prefix(comma == std::string_view::npos ? options.size() : comma + 1);
    for (std::string_view keep : kKeepLocal) {
      if (option == keep) return keep;
    }
  }
  return {};
}

LockReach LockReachOf(FileSystem& host, const std::filesystem::path& dir) {
  unsigned long long type = 0;
  struct stat st {};
  if (host.FileSystemType(dir, type) != 0 || host.Stat(dir, st) != 0) {
    throw HostError(errno, dir.string(), true);
  }
  LockReach reach;
  reach.network = NetworkFileSystem(type, "");
  if (reach.network.empty()) return reach;
  // Read whole, as the kernel makes it; a system without it has its mounts told by type.
  std::string text;
  const UniqueFd in(host.Open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC, 0));
  char buffer[8192];
  for (ssize_t n = 0; in.valid() && (n = host.Read(in.get(), buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  const std::optional<MountLine> mount = FindMount(text, ::major(st.st_dev), ::minor(st.st_dev));
  reach.network = NetworkFileSystem(type, mount ? mount->fstype : "");
  if (!reach.network.empty() && mount) reach.kept_local = OptionKeepingLocksLocal(mount->options);
  return reach;
}

}  // namespace fwgt::files
