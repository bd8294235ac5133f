/*
 * Checks the directory a run has left by link counts, device and inode numbers and file text,
 * which together tell a second name of one file from a separate copy with equal text.
 */
#include "backup_checks.h"

#include <gtest/gtest.h>

namespace fwgt::testing {

namespace fs = std::filesystem;

namespace {

// How many names the file has in dir that are temporary files of ours.
nlink_t TemporaryNamesOf(const fs::path& dir, const struct stat& file) {
  nlink_t names = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::optional<struct stat> st = StatOf(entry.path());
    // Inode numbers are unique only within one file system, so the device must match too.
    if (entry.path().filename().string().find(".fwgt-") != std::string::npos && st &&
        st->st_dev == file.st_dev && st->st_ino == file.st_ino) {
      ++names;
    }
  }
  return names;
}

}  // namespace

std::optional<struct stat> StatOf(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return st;
}

void ExpectBackupsOfTheirOwn(const TempDir& dir, const std::string& old_data,
                             const char* alpha_backup_before) {
  for (const char* list : {"ALPHA", "EXTEN"}) {
    SCOPED_TRACE(list);
    const std::string backup = std::string(list) + ".BAK";
    const std::optional<struct stat> d = StatOf(dir / (std::string(list) + ".FWX"));
    const std::optional<struct stat> b = StatOf(dir / backup);
    // A failure here returns from the whole function, so an empty d is never dereferenced.
    ASSERT_TRUE(d);
    // With one temporary name left in dir, st_nlink must be 1 + 1 = 2; a link anywhere else raises
    // it to 3 and fails.
    EXPECT_EQ(1 + TemporaryNamesOf(dir.path(), *d), d->st_nlink)
        << "the data file has another name";
    // EXTEN gets nullptr, so its back-up may be absent but otherwise must equal old_data.
    const char* before = list == std::string("ALPHA") ? alpha_backup_before : nullptr;
    EXPECT_TRUE(b || before == nullptr) << "the back-up before was lost";
    if (!b) continue;
    EXPECT_FALSE(d->st_dev == b->st_dev && d->st_ino == b->st_ino) << backup << " is its data file";
    EXPECT_EQ(1u, b->st_nlink) << backup << " has another name";
    const std::string text = dir.Read(backup);
    EXPECT_TRUE(text == old_data || (before != nullptr && text == before)) << backup << " holds:\n"
                                                                           << text;
  }
}

}  // namespace fwgt::testing
