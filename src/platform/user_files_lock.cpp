// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user_files_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace quorvel {

UserFilesLock::UserFilesLock(UserFilesLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

UserFilesLock& UserFilesLock::operator=(UserFilesLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

UserFilesLock::~UserFilesLock() { release(); }

void UserFilesLock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor lets the lock go
    fd_ = -1;
}

LockOutcome UserFilesLock::take(const std::filesystem::path& dir) {
    release();
    // Read-only is enough for flock, and lets a lock file left by another user's copy serve too.
    const int fd = ::open((dir / user_files_lock_name).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return LockOutcome::unavailable;
    int rc = 0;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? LockOutcome::held_elsewhere : LockOutcome::unavailable;
    }
    fd_ = fd;
    return LockOutcome::taken;
}

}  // namespace quorvel
