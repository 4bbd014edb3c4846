/*
 * Writes straight to the named target through one descriptor, keeping the first error until after
 * the close.
 */
#include "platform/storage/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

bool OutputFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string& problem) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        problem = std::generic_category().message(errno);
        return false;
    }
    int error = 0;
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0 && error == 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // An interrupted write leaves `error` at 0, so the loop retries the same bytes.
            if (errno != EINTR) error = errno;
            continue;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    // A delayed write failure may first show here; an earlier write error takes precedence.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) problem = std::generic_category().message(error);
    return error == 0;
}
