/*
 * Keeps pending event lines in a deque and mirrors them in an append-only file. A line has an
 * absolute number: first_ belongs to the front of the deque and grows whenever lines leave it, so
 * a batch taken earlier can still be acknowledged correctly after others were dropped. Appending
 * touches the end of the file alone; removals change memory and set needsRewrite_, and
 * RewriteIfNeeded later brings the file into line. The mutex guards the deque, the counters and
 * the descriptor, and slow work such as syncing, logging and callbacks is done after releasing it.
 */
#include "platform/analytics/EventQueue.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace {
// Writes all of `text`, through short writes and interruptions.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        // A signal came before any byte was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR) continue;
        // Zero counts as failure as well, since repeating it could loop for ever. The caller reads
        // the reason from errno.
        if (written <= 0) return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The newline is joined to the line first, so that one write normally carries both and a kill
// cannot fall between two separate calls.
bool WriteLine(int fd, const std::string& line) {
    std::string text;
    text.reserve(line.size() + 1);
    text += line;
    text += '\n';
    return WriteAll(fd, text);
}

// Parses without exceptions: broken text gives a discarded value. Valid JSON that is not an
// object, such as 5 or [1], is refused too, because the senders paste the lines unchanged into an
// array of events.
bool IsEventLine(std::string_view line) {
    const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    return !parsed.is_discarded() && parsed.is_object();
}
}  // namespace

EventQueue::~EventQueue() {
    Close();
}

// The new file lies in the same folder as the old one, so that the rename stays within one file
// system and can replace it in a single step.
std::filesystem::path EventQueue::RewritePath(const std::filesystem::path& path) {
    return path.string() + ".rewrite";
}

bool EventQueue::Open(const std::filesystem::path& path, size_t maxBytes) {
    // Close takes the mutex itself, so it must run before the lock below; the mutex is not
    // recursive.
    Close();
    std::lock_guard lock(mutex_);
    path_ = path;
    maxBytes_ = maxBytes;
    lines_.clear();
    first_ = 0;
    bytes_ = 0;
    dropped_ = 0;
    skippedAtOpen_ = 0;
    needsRewrite_ = false;
    writeFailed_ = false;
    std::error_code error;
    std::filesystem::remove(RewritePath(path), error);  // an interrupted rewrite; the old file is whole

    const std::optional<std::string> text = AtomicFile::Read(path);
    // No text has two meanings: there is no file yet, which is normal and silent, or something
    // exists that cannot be read, which is removed so that a new file can be created in its place.
    if (!text && std::filesystem::exists(path, error)) {
        Log::Warning("Analytics: the event queue " + path.string() + " is " +
                     AtomicFile::WhyUnreadable(path) + "; it is started again empty");
        std::filesystem::remove_all(path, error);
    }
    size_t start = 0;
    const std::string_view all = text ? std::string_view(*text) : std::string_view();
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        const bool torn = end == std::string_view::npos;  // a killed append's last line
        if (torn) end = all.size();
        const std::string_view line = all.substr(start, end - start);
        // For a torn line this puts start one past the size, which ends the loop.
        start = end + 1;
        if (line.empty()) continue;
        if (torn || !IsEventLine(line)) {
            ++skippedAtOpen_;
            continue;
        }
        lines_.emplace_back(line);
        // The extra byte is the newline, counted the same way wherever bytes_ changes, so that the
        // bound is about the size the lines take in the file.
        bytes_ += line.size() + 1;
    }
    if (skippedAtOpen_ > 0) {
        Log::Warning("Analytics: skipped " + std::to_string(skippedAtOpen_) + " damaged line" +
                     (skippedAtOpen_ == 1 ? "" : "s") + " of the event queue " + path.string());
        // The damaged lines are still in the file, though not in memory, until a rewrite leaves
        // them out.
        needsRewrite_ = true;
    }
    if (bytes_ > maxBytes_) DropOldestLocked();

    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        Log::Warning("Analytics: cannot open the event queue " + path.string() + " (" + std::strerror(errno) +
                     "); events are kept in memory only");
        return false;
    }
    // Counts the whole file, skipped and dropped lines included, so it can be larger than bytes_
    // until the next rewrite.
    fileBytes_ = all.size();
    // A torn last line gets its end, so that the next line appended stays whole.
    if (!all.empty() && all.back() != '\n' && WriteAll(fd_, "\n")) ++fileBytes_;
    return true;
}

void EventQueue::Close() {
    std::lock_guard lock(mutex_);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void EventQueue::Delete(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    std::filesystem::remove(RewritePath(path), error);
}

void EventQueue::Append(const std::string& line) {
    // The callback and the warning text are gathered under the lock and used after it, so that a
    // callback which calls back into the queue does not deadlock.
    std::function<void()> notify;
    std::string problem;
    {
        std::lock_guard lock(mutex_);
        // Past a quarter over the bound the rewrite is late: the line waits for it in memory.
        if (fd_ >= 0 && fileBytes_ <= maxBytes_ + maxBytes_ / 4) {
            const bool written = WriteLine(fd_, line);
            // Only the first of a run of failures gives a warning; a successful write clears
            // writeFailed_ and so allows a new one.
            if (!written && !writeFailed_) problem = std::strerror(errno);
            writeFailed_ = !written;
            if (written) fileBytes_ += line.size() + 1;
        }
        // The line is kept in memory whether or not it reached the file, so it can still be sent,
        // and a later rewrite can store it.
        lines_.push_back(line);
        bytes_ += line.size() + 1;
        if (bytes_ > maxBytes_) {
            DropOldestLocked();
            notify = onNeedsRewrite_;
        }
    }
    if (!problem.empty()) {
        Log::Warning("Analytics: cannot append to the event queue " + path_.string() + " (" + problem +
                     "); events are kept in memory until it can be written again");
    }
    if (notify) notify();
}

// The caller must hold mutex_. With the default bound of 1048576 bytes the target is 943713, which
// leaves roughly a tenth free before the next drop. The last line is kept even when it alone is
// over the target, so the newest event is not lost.
void EventQueue::DropOldestLocked() {
    const size_t target = maxBytes_ / 10 * 9;
    while (bytes_ > target && lines_.size() > 1) {
        bytes_ -= lines_.front().size() + 1;
        lines_.pop_front();
        ++first_;
        ++dropped_;
    }
    needsRewrite_ = true;
}

size_t EventQueue::TakeDropped() {
    std::lock_guard lock(mutex_);
    const size_t dropped = dropped_;
    dropped_ = 0;
    return dropped;
}

void EventQueue::SetOnNeedsRewrite(std::function<void()> onNeedsRewrite) {
    std::lock_guard lock(mutex_);
    onNeedsRewrite_ = std::move(onNeedsRewrite);
}

// The lines are copied, so a post can take its time without holding the lock or being disturbed by
// drops. The batch is shorter than count, or empty, when the queue holds less.
EventQueue::Batch EventQueue::Oldest(size_t count) const {
    std::lock_guard lock(mutex_);
    Batch batch;
    batch.first = first_;
    const size_t taken = std::min(count, lines_.size());
    batch.lines.assign(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(taken));
    return batch;
}

void EventQueue::Acknowledge(uint64_t end) {
    std::lock_guard lock(mutex_);
    while (first_ < end && !lines_.empty()) {
        bytes_ -= lines_.front().size() + 1;
        lines_.pop_front();
        ++first_;
        needsRewrite_ = true;
    }
}

std::string EventQueue::RewriteIfNeeded() {
    std::vector<std::string> snapshot;
    uint64_t snapshotEnd = 0;
    {
        std::lock_guard lock(mutex_);
        // Without an open file the queue lives in memory alone and there is nothing to replace.
        if (!needsRewrite_ || fd_ < 0) return {};
        // Cleared together with taking the snapshot, so that a drop or an acknowledgement during
        // the writing sets it again and is not forgotten.
        needsRewrite_ = false;
        snapshot.assign(lines_.begin(), lines_.end());
        snapshotEnd = first_ + lines_.size();
    }
    // The bulk is written and synced with no lock held: the game appends to the old file meanwhile.
    const std::filesystem::path rewrite = RewritePath(path_);
    // Opened for appending because this descriptor becomes the queue's own once the rename
    // succeeds.
    const int fd = ::open(rewrite.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    bool written = fd >= 0;
    size_t newFileBytes = 0;
    for (size_t index = 0; written && index < snapshot.size(); ++index) {
        written = WriteLine(fd, snapshot[index]);
        newFileBytes += snapshot[index].size() + 1;
    }
    // The snapshot must be on the disk before the rename, or a power cut could leave the new name
    // on a file without its contents.
    written = written && ::fsync(fd) == 0;
    // Taken at once, since later calls may overwrite errno.
    const std::string problem = written ? std::string() : std::strerror(errno);

    std::lock_guard lock(mutex_);
    if (written) {
        // The lines appended while the snapshot was written.
        const uint64_t end = first_ + lines_.size();
        // Example: the snapshot held 10 to 14, so snapshotEnd is 15, and two lines came since, so
        // end is 17; 15 and 16 are added. If first_ is now 12, their places in the deque are 3 and
        // 4. The maximum covers drops that went beyond the snapshot, whose lines no longer exist.
        for (uint64_t number = std::max(snapshotEnd, first_); written && number < end; ++number) {
            const std::string& line = lines_[static_cast<size_t>(number - first_)];
            written = WriteLine(fd, line);
            newFileBytes += line.size() + 1;
        }
        // So much came meanwhile that the new file would hold dropped lines past the file's limit:
        // the old file stays, and the next rewrite starts from the lines as they are then.
        if (written && newFileBytes > maxBytes_ + maxBytes_ / 4) {
            ::close(fd);
            std::error_code error;
            std::filesystem::remove(rewrite, error);
            needsRewrite_ = true;
            return {};
        }
        // Renaming under the lock means no append can slip into the old file between the copying
        // above and the switch.
        written = written && ::rename(rewrite.c_str(), path_.c_str()) == 0;
    }
    if (!written) {
        if (fd >= 0) ::close(fd);
        std::error_code error;
        std::filesystem::remove(rewrite, error);
        needsRewrite_ = true;
        return "cannot rewrite the event queue (" +
               (problem.empty() ? std::string(std::strerror(errno)) : problem) + ")";
    }
    ::close(fd_);
    // The old descriptor still points to the replaced file, so appends must go to the new one from
    // here on.
    fd_ = fd;
    fileBytes_ = newFileBytes;
    // Lines dropped or acknowledged while the snapshot was written are still in the new file.
    if (first_ > snapshotEnd - snapshot.size()) needsRewrite_ = true;
    return {};
}

size_t EventQueue::LineCount() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

size_t EventQueue::Bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}
