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
    // any moment leaves either the old or the new content, never a mix. On failure the target is
    // untouched, the temporary file is removed, a warning naming the file is logged and the result
    // is false.
    static bool Write(const std::filesystem::path& path, std::string_view text);

    // The whole content of `path`, or nothing when it is absent, is not a regular file or cannot be
    // read. Logs nothing: whether a missing file is a problem is the caller's to say.
    static std::optional<std::string> Read(const std::filesystem::path& path);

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
