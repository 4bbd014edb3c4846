#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace {
void (*changedHook)() = nullptr;

void Changed() {
    if (changedHook != nullptr) changedHook();
}

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

// Writes all of `text`, resuming after short writes and signals.
bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// Makes a finished rename survive a power cut; a folder that refuses (some file systems do) leaves
// the rename as durable as the system makes it, which is no reason to report the write as failed.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A temporary name that no earlier write left behind and no other process of the game uses now.
int OpenTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path;
        temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}
}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::path temporary;
    int fd = OpenTemporary(path, temporary);
    if (fd < 0) {
        Log::Warning("Couldn't write " + path.string() + ": " + ErrorText(errno));
        return false;
    }
    int error = 0;
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) error = errno;
    // close() can be the first to report a failed delayed write (network file systems).
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        Log::Warning("Couldn't write " + path.string() + ": " + ErrorText(error));
        return false;
    }
    SyncFolder(path.parent_path());
    Changed();
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0) break;
        text.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    return text;
}

std::filesystem::path AtomicFile::MoveAside(const std::filesystem::path& path, std::string_view problem) {
    const std::string what = "Damaged file " + path.string() + " (" + std::string(problem) + ")";
    std::error_code error;
    if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found) {
        Log::Warning(what + "; couldn't move it aside: it no longer exists");
        return {};
    }
    for (int number = 1;; ++number) {
        std::filesystem::path aside = path;
        aside += ".damaged-" + std::to_string(number);
        auto type = std::filesystem::symlink_status(aside, error).type();
        if (type == std::filesystem::file_type::none) {
            Log::Warning(what + "; couldn't move it aside: " + error.message());
            return {};
        }
        if (type != std::filesystem::file_type::not_found) continue;
        if (::rename(path.c_str(), aside.c_str()) != 0) {
            Log::Warning(what + "; couldn't move it aside: " + ErrorText(errno));
            return {};
        }
        Log::Warning(what + "; moved it to " + aside.string());
        Changed();
        return aside;
    }
}

void AtomicFile::SetChangedHook(void (*hook)()) {
    changedHook = hook;
}
