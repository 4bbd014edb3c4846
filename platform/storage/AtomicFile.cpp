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

constexpr std::string_view TEMPORARY_MARK = ".tmp-";
constexpr std::string_view PREVIOUS_SUFFIX = ".previous";

// A temporary name beside `path` that no earlier write left behind and no other process uses now.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    static unsigned counter = 0;
    std::filesystem::path temporary = path;
    temporary += std::string(TEMPORARY_MARK) + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    return temporary;
}

int OpenTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryName(path);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The new content in a synced temporary file beside `path`; its name, or an empty path with errno set.
std::filesystem::path WriteTemporary(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::path temporary;
    int fd = OpenTemporary(path, temporary);
    if (fd < 0) return {};
    int error = 0;
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) error = errno;
    // close() can be the first to report a failed delayed write (network file systems).
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        errno = error;
        return {};
    }
    return temporary;
}

// "<name>.tmp-<process>-<count>", as TemporaryName makes them.
bool IsTemporaryName(std::string_view name) {
    const size_t mark = name.rfind(TEMPORARY_MARK);
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view rest = name.substr(mark + TEMPORARY_MARK.size());
    const size_t dash = rest.find('-');
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return dash != std::string_view::npos && digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
}

bool IsRegularFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Keeps the content that is about to be replaced as the previous generation. A hard link costs no
// copy and never leaves the target missing; where links are not to be had (some file systems, the
// browser's) the content is copied. Failing to keep it is no reason to fail the write itself.
void KeepPrevious(const std::filesystem::path& path) {
    if (!IsRegularFile(path)) return;
    const std::filesystem::path previous = AtomicFile::PreviousOf(path);
    const std::filesystem::path link = TemporaryName(previous);
    if (::link(path.c_str(), link.c_str()) == 0) {
        if (::rename(link.c_str(), previous.c_str()) != 0) ::unlink(link.c_str());
        return;
    }
    const std::optional<std::string> content = AtomicFile::Read(path);
    if (!content) return;
    const std::filesystem::path copy = WriteTemporary(previous, *content);
    if (!copy.empty() && ::rename(copy.c_str(), previous.c_str()) != 0) ::unlink(copy.c_str());
}
}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view text) {
    const std::filesystem::path temporary = WriteTemporary(path, text);
    if (temporary.empty()) {
        Log::Warning("Couldn't write " + path.string() + ": " + ErrorText(errno));
        return false;
    }
    KeepPrevious(path);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Log::Warning("Couldn't write " + path.string() + ": " + ErrorText(error));
        return false;
    }
    SyncFolder(path.parent_path());
    Changed();
    return true;
}

std::filesystem::path AtomicFile::PreviousOf(const std::filesystem::path& path) {
    std::filesystem::path previous = path;
    previous += PREVIOUS_SUFFIX;
    return previous;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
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

std::string AtomicFile::WhyUnreadable(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return "not a regular file";
    return "unreadable";
}

int AtomicFile::RemoveLeftovers(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!IsTemporaryName(name) || !IsRegularFile(entry.path())) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    if (removed > 0) Changed();
    return removed;
}

void AtomicFile::SetChangedHook(void (*hook)()) {
    changedHook = hook;
}
