// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace quorvel {

Result<std::vector<std::byte>> read_file_bytes(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        // The system's reason tells a folder that cannot be entered from a file that is not there.
        const int why = ec ? ec.value() : std::filesystem::exists(path, ec) ? EISDIR : ENOENT;
        return make_error(ErrorCode::missing, path.string() + ": no such file", why);
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return make_error(ErrorCode::io, path.string() + ": cannot be opened", errno ? errno : EIO);
    std::vector<std::byte> bytes;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    if (size < 0)
        return make_error(ErrorCode::io, path.string() + ": cannot be measured", errno ? errno : EIO);
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    errno = 0;
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) return make_error(ErrorCode::io, path.string() + ": read failed", errno ? errno : EIO);
    return bytes;
}

namespace {

constexpr int max_link_hops = 40;  // the kernel's own limit on a chain of symbolic links

// The system's refusal just met, with its errno kept for the windows' own words.
Error refusal(const std::filesystem::path& path, const char* what) {
    const int why = errno;
    return make_error(ErrorCode::io, path.string() + ": " + what + ": " + std::strerror(why), why);
}

// The file a write really replaces: a symbolic link (or a chain of them) stays a link and its
// target gets the new content, as an editor saving through the link would do.
Result<std::filesystem::path> link_target(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    for (int hop = 0; hop < max_link_hops; ++hop) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096), '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0) return refusal(path, "readlink");
        link.resize(static_cast<std::size_t>(n));
        target = target.parent_path() / std::filesystem::path(link);
    }
    errno = ELOOP;
    return refusal(path, "symbolic links");
}

// A file the user may not write is never replaced, although renaming over it would succeed (the
// directory, not the file, decides that). access() alone lets root through everything, so a file
// with no write bit at all counts as made read-only on purpose for root too.
bool may_replace(const std::filesystem::path& file, const struct stat& st) {
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        errno = EACCES;
        return false;
    }
    return ::access(file.c_str(), W_OK) == 0;
}

// Flushes the rename itself; a directory that cannot be opened or flushed costs only that.
void sync_directory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Status write_file_atomically(const std::filesystem::path& path, std::string_view bytes) {
    const auto resolved = link_target(path);
    if (!resolved) return resolved.error();
    const std::filesystem::path& target = *resolved;
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !may_replace(target, old)) return refusal(path, "not writable");

    const std::filesystem::path dir =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string templ = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(templ.data());
    if (fd < 0) return refusal(path, "temporary file");
    const auto fail = [&](const char* what) {
        Error error = refusal(path, what);
        ::close(fd);
        ::unlink(templ.c_str());
        return error;
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("write");
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail("fsync");
    // The new file is the old one with new content: same owner where we may set it (only root
    // may give a file away), same mode. The owner goes first, since a change of owner clears the
    // set-id bits.
    if (exists) {
        [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
        if (::fchmod(fd, old.st_mode & 07777) != 0) return fail("fchmod");
    } else if (::fchmod(fd, 0644) != 0) {
        return fail("fchmod");
    }
    if (::close(fd) != 0) {
        const int why = errno;
        ::unlink(templ.c_str());
        return make_error(ErrorCode::io, path.string() + ": close failed", why);
    }
    if (::rename(templ.c_str(), target.c_str()) != 0) {
        Error error = refusal(path, "rename");
        ::unlink(templ.c_str());
        return error;
    }
    sync_directory(dir);
    return ok_status();
}

}  // namespace quorvel
