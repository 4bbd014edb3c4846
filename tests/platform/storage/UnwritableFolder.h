#pragma once
// Test helper: makes a folder refuse writes for a while, the way a real system does, and in a way
// that holds for root too (tests run as root in CI, where chmod alone stops nothing):
//   - read-only: the folder's mode is read-only and the thread's CAP_DAC_OVERRIDE, which lets root
//     write anyway, is set aside from its effective capabilities while the folder is locked;
//   - full: the file size limit (RLIMIT_FSIZE) is 0 with SIGXFSZ ignored, so every write() into a
//     file fails part-way (EFBIG), as it does with ENOSPC on a full disk. The limit holds for the
//     whole process, so keep the scope short.
#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

namespace storagetest {

enum class Failure { ReadOnly, Full };

inline const char* NameOf(Failure failure) {
    return failure == Failure::ReadOnly ? "read-only folder" : "full disk";
}

// While it lives, writes into `folder` fail the given way.
class UnwritableFolder {
public:
    UnwritableFolder(std::filesystem::path folder, Failure failure)
        : folder_(std::move(folder)), failure_(failure) {
        if (failure_ == Failure::ReadOnly) {
            ::chmod(folder_.c_str(), 0555);
            header_ = {_LINUX_CAPABILITY_VERSION_3, 0};
            if (::syscall(SYS_capget, &header_, saved_) == 0) {
                __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
                lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
                restoreCapabilities_ = ::syscall(SYS_capset, &header_, lowered) == 0;
            }
        } else {
            savedSignal_ = ::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &savedLimit_);
            rlimit none = savedLimit_;
            none.rlim_cur = 0;
            ::setrlimit(RLIMIT_FSIZE, &none);
        }
    }
    ~UnwritableFolder() {
        if (failure_ == Failure::ReadOnly) {
            if (restoreCapabilities_) ::syscall(SYS_capset, &header_, saved_);
            ::chmod(folder_.c_str(), 0755);
        } else {
            ::setrlimit(RLIMIT_FSIZE, &savedLimit_);
            ::signal(SIGXFSZ, savedSignal_);
        }
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    // Whether a write into the folder really fails now (tried with a file of its own, removed after).
    bool Holds() const {
        const auto probe = folder_ / "probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) return true;
        const bool failed = ::write(fd, "x", 1) != 1;
        ::close(fd);
        ::unlink(probe.c_str());
        return failed;
    }

private:
    std::filesystem::path folder_;
    Failure failure_;
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool restoreCapabilities_ = false;
    sighandler_t savedSignal_ = SIG_DFL;
    rlimit savedLimit_{};
};

}  // namespace storagetest
