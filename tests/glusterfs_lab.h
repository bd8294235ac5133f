#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fwgt::testing {

/// Two machines sharing a GlusterFS volume, set up by tests/glusterfs_lab.sh in namespaces of
/// their own (a server and two clients with their own networks, mounts and host names "a"
/// and "b"), all in one process namespace, so that nothing it started outlives it. Taken
/// down when the object goes.
class GlusterfsLab {
 public:
  /// What this machine lacks for the lab, or empty when it can be tried: root, /dev/fuse,
  /// unshare and nsenter, ip, and the GlusterFS server and client.
  static std::string Missing();

  /// Sets the lab up in dir (brick, logs, mount point), waiting a bounded while.
  explicit GlusterfsLab(const std::filesystem::path& dir);
  ~GlusterfsLab();
  GlusterfsLab(const GlusterfsLab&) = delete;
  GlusterfsLab& operator=(const GlusterfsLab&) = delete;

  /// True once the volume is mounted on both clients; otherwise why() says what went wrong.
  bool ready() const { return machines_.size() == 2; }
  const std::string& why() const { return why_; }

  /// Where both clients have the volume mounted.
  std::filesystem::path mount() const { return dir_ / "mnt"; }

  /// Runs a program on client 0 or 1 in dir (a path both see), with extra environment
  /// variables ("NAME=value"), its standard input from the file `input` (or nothing) and its
  /// output and errors into the file `output`; its exit status, or 128 + the signal.
  int Run(int machine, const std::filesystem::path& dir, const std::vector<std::string>& env,
          const std::vector<std::string>& args, const std::filesystem::path& input,
          const std::filesystem::path& output) const;

 private:
  std::filesystem::path dir_;
  pid_t lab_ = -1;
  int control_ = -1;  // the lab's standard input: closing it takes the lab down
  std::vector<pid_t> machines_;
  std::string why_;
};

}  // namespace fwgt::testing
