#pragma once
// The analytics events waiting to be sent: one JSON object a line in a file of the data folder, kept
// in memory as well so that nobody reads the file during play.
//
// Two threads meet here. The game's thread appends: one write() of the line to the file (it is then
// in the operating system's hands, so it survives the game being killed, though not a power cut) and
// a copy in memory, both under a lock that is never held across a disk sync or the network. The
// sending thread takes the oldest lines, drops them once the collector has acknowledged them, and
// rewrites the file without them (and without what the bound dropped): the new file is written and
// synced beside the old one with no lock held, lines appended meanwhile are added to it under the
// lock, and it is renamed over the old one. A kill at any moment leaves the old file or the new one.
//
// The queue is bounded: once its lines hold more than `maxBytes`, the oldest are dropped until it
// holds nine tenths of that, so that the file is not rewritten at every event; TakeDropped says how
// many went. Should the sending thread fall behind (the file a quarter over the bound), lines are
// kept in memory only until its rewrite takes them: the file never grows past that. A line of the file that
// is not a JSON object (a torn last line of a killed append, say) is skipped with a warning when the file is
// opened.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class EventQueue {
public:
    static constexpr size_t DEFAULT_MAX_BYTES = 1024 * 1024;
    static constexpr const char* FILE_NAME = "analytics-queue.jsonl";

    // Lines in the order they were appended, numbered from the first ever kept in this queue.
    struct Batch {
        uint64_t first = 0;  // number of lines[0]
        std::vector<std::string> lines;
    };

    EventQueue() = default;
    ~EventQueue();
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    // Reads what an earlier run left in `path` and opens it for appending. A damaged line is skipped
    // with a warning, lines beyond the bound are dropped (counted), and either makes the file wait
    // for a rewrite. False, with a warning, when the file cannot be opened: lines are then kept in
    // memory only. Game thread, before any other thread uses the queue.
    bool Open(const std::filesystem::path& path, size_t maxBytes = DEFAULT_MAX_BYTES);
    // Closes the file; what it holds stays for the next run.
    void Close();
    // Removes the queue's file and what an interrupted rewrite left beside it.
    static void Delete(const std::filesystem::path& path);

    // Game thread: appends one line (a JSON object, without its newline).
    void Append(const std::string& line);
    // Lines dropped by the bound since the last call (game thread).
    size_t TakeDropped();
    // Called, on the appending thread, when the file waits for a rewrite (something was dropped).
    void SetOnNeedsRewrite(std::function<void()> onNeedsRewrite);
    // Damaged lines skipped by Open.
    size_t SkippedAtOpen() const { return skippedAtOpen_; }

    // Sending thread: a copy of the oldest `count` lines.
    Batch Oldest(size_t count) const;
    // Sending thread: forgets every line numbered below `end` (acknowledged by the collector).
    void Acknowledge(uint64_t end);
    // Sending thread: writes the file again from memory when lines were acknowledged or dropped. What
    // went wrong, or empty; a failed rewrite leaves the old file and is tried again next time.
    std::string RewriteIfNeeded();

    size_t LineCount() const;
    size_t Bytes() const;  // of the lines in memory, newlines included
    const std::filesystem::path& Path() const { return path_; }

private:
    void DropOldestLocked();
    static std::filesystem::path RewritePath(const std::filesystem::path& path);

    mutable std::mutex mutex_;
    std::filesystem::path path_;
    int fd_ = -1;
    size_t maxBytes_ = DEFAULT_MAX_BYTES;
    std::deque<std::string> lines_;
    uint64_t first_ = 0;  // number of lines_.front()
    size_t bytes_ = 0;
    size_t fileBytes_ = 0;  // of the file as this queue wrote it
    size_t dropped_ = 0;
    size_t skippedAtOpen_ = 0;
    bool needsRewrite_ = false;
    bool writeFailed_ = false;  // warned once; tried again at every append
    std::function<void()> onNeedsRewrite_;
};
