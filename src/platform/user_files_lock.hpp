// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string_view>

namespace quorvel {

// One running copy of the program per folder of user files: two copies would each write back
// their own hotels and settings, and the later save would drop the earlier one's changes. The lock
// is an advisory lock (flock) on a file in that folder; the system drops it when the holder ends in
// any way, so a copy that was killed never keeps the next one from starting.
inline constexpr std::string_view user_files_lock_name = "quorvel.lock";

enum class LockOutcome {
    taken,           // this copy holds the folder now
    held_elsewhere,  // another running copy holds it
    unavailable,     // the lock file cannot be made (a folder nobody may write): nothing to guard
};

class UserFilesLock {
  public:
    UserFilesLock() = default;
    UserFilesLock(const UserFilesLock&) = delete;
    UserFilesLock& operator=(const UserFilesLock&) = delete;
    UserFilesLock(UserFilesLock&& other) noexcept;
    UserFilesLock& operator=(UserFilesLock&& other) noexcept;
    ~UserFilesLock();

    // Takes the lock of `dir` without waiting; a lock held already is let go first.
    LockOutcome take(const std::filesystem::path& dir);
    bool held() const { return fd_ >= 0; }

  private:
    void release();
    int fd_ = -1;
};

}  // namespace quorvel
