#pragma once
// Whole-file reads and crash-safe whole-file writes for the files the game keeps in its data folder.
// None of these calls throws. Main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class AtomicFile {
public:
    // Replaces the content of `path` with `text`: the text goes to a fresh temporary file beside the
    // target, is flushed to the disk, and the temporary file is renamed over the target. A crash at
    // any moment leaves either the old or the new content, never a mix. The content being replaced
    // stays beside the target as its previous generation (`PreviousOf`), so that a target damaged
    // later can be recovered from it. On failure the target is untouched, the temporary file is
    // removed, a warning naming the file is logged and the result is false.
    static bool Write(const std::filesystem::path& path, std::string_view text);

    // Where `Write` keeps the content that the last write of `path` replaced: "<name>.previous".
    static std::filesystem::path PreviousOf(const std::filesystem::path& path);

    // The whole content of `path`, or nothing when it is absent, is not a regular file or cannot be
    // read. Never waits on a FIFO or a device standing in the file's place. Logs nothing: whether a
    // missing file is a problem is the caller's to say.
    static std::optional<std::string> Read(const std::filesystem::path& path);

    // Why `Read` gave nothing for a `path` that exists: "not a regular file" or "unreadable".
    static std::string WhyUnreadable(const std::filesystem::path& path);

    // Removes the temporary files that writes interrupted by a crash left in `folder`; only safe while
    // no other process writes there (the data folder's lock). Returns how many it removed.
    static int RemoveLeftovers(const std::filesystem::path& folder);

    // Keeps a damaged file for a later look: renames it beside itself to the first unused name among
    // "<name>.damaged-1", "<name>.damaged-2", ... (an earlier one is never overwritten) and logs one
    // warning line naming the file, `problem` (a short phrase such as "not valid JSON") and where the
    // file went. Returns the new path, or an empty path when the file could not be moved (the one
    // warning line then says so).
    static std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view problem);

    // Called after every successful `Write` and `MoveAside` (nullptr: nothing is called). The browser
    // build keeps its data folder in memory and copies it to the browser's lasting storage from here.
    static void SetChangedHook(void (*hook)());
};
