#pragma once

#include <utility>

namespace fwgt::files {

/// Owns an open file descriptor and closes it when it goes; -1 owns nothing. Move-only, so
/// every descriptor the program opens is closed exactly once, on every way out.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    Reset(other.Release());
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  /// Gives up ownership without closing.
  int Release() { return std::exchange(fd_, -1); }
  /// Closes the descriptor held, if any, and holds fd instead.
  void Reset(int fd = -1);
  /// Closes the descriptor now; false, with errno set, when closing failed. A write's last
  /// error can surface only here.
  bool Close();

 private:
  int fd_ = -1;
};

}  // namespace fwgt::files
