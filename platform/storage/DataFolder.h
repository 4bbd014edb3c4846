#pragma once
// The per-user folder where the game keeps what it carries from one run to the next (the preference
// store, the game data file).
//
// Location, first match wins:
//   1. the folder given to Set() (the `--data-dir` option, tests);
//   2. $XDG_DATA_HOME/packline, when XDG_DATA_HOME is an absolute path;
//   3. $HOME/.local/share/packline.
// Path() creates the folder the first time it hands out a location; a folder that cannot be created
// gives one warning per location and the path is returned anyway (later writes then fail on their own,
// with their own warning). Main thread only.
#include <filesystem>

class DataFolder {
public:
    static std::filesystem::path Path();

    // Makes this process the only one that plays with the current folder until it exits: an exclusive
    // lock on "packline.lock" in it. False when another process holds that lock; nothing in the folder
    // is touched then. Once it holds the lock it removes what crashed writes left behind. A folder
    // where no lock can be taken (read-only: no other copy can write there either) is played without
    // one, with a warning. Calling it again for the same folder keeps the lock.
    static bool Lock();

    // Overrides the location; an empty path goes back to the default lookup. The preference store
    // forgets its in-memory copy, so its next access reads the store of the new folder.
    static void Set(const std::filesystem::path& path);
};
