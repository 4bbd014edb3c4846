#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
constexpr const char* FOLDER_NAME = "packline";
constexpr const char* LOCK_NAME = "packline.lock";

// The open lock file and the folder it locks; the lock lasts as long as the descriptor, so until exit.
int lockFd = -1;
std::filesystem::path lockedPath;

std::filesystem::path overridePath;
// The last location that Path() made sure of; a new location (Set, or a changed environment) is
// created and checked again.
std::filesystem::path ensuredPath;

std::filesystem::path DefaultPath() {
    // The XDG base directory rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / FOLDER_NAME;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / FOLDER_NAME;
    }
    // No home at all (a bare service account): the working folder is the only place left.
    return std::filesystem::path(FOLDER_NAME);
}

void Ensure(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Warning("Couldn't create the data folder " + folder.string() + ": " + error.message());
        return;
    }
    if (!std::filesystem::is_directory(folder, error)) {
        Log::Warning("Couldn't create the data folder " + folder.string() + ": it is not a folder");
    }
}
}  // namespace

std::filesystem::path DataFolder::Path() {
    std::filesystem::path folder = overridePath.empty() ? DefaultPath() : overridePath;
    if (folder != ensuredPath) {
        ensuredPath = folder;
        Ensure(folder);
    }
    return folder;
}

bool DataFolder::Lock() {
    const std::filesystem::path folder = Path();
    if (lockFd >= 0 && lockedPath == folder) return true;
    const std::filesystem::path file = folder / LOCK_NAME;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    // A lock file left by an earlier run can still be locked in a folder that is now read-only.
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        Log::Warning("Couldn't lock the data folder " + folder.string() + ": " +
                     std::generic_category().message(errno) + "; playing without a lock");
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return false;
        Log::Warning("Couldn't lock the data folder " + folder.string() + ": " +
                     std::generic_category().message(error) + "; playing without a lock");
        return true;
    }
    if (lockFd >= 0) ::close(lockFd);
    lockFd = fd;
    lockedPath = folder;
    AtomicFile::RemoveLeftovers(folder);
    return true;
}

void DataFolder::Set(const std::filesystem::path& path) {
    overridePath = path;
    ensuredPath.clear();
    PlayerPrefs::Reload();
}
