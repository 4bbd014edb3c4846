#pragma once
// What the files of the data folder that hold a record (the preference store, the game data file)
// do with a file that is damaged: the file is kept aside rather than overwritten, and the record
// comes from the file's previous generation ("NAME.previous", kept by AtomicFile::Write) when that
// one is usable. Main thread only; no call throws.
#include <filesystem>
#include <functional>
#include <string>

class RecordFile {
public:
    // Takes a file's text into the caller's record. Returns what is wrong with the text (a short
    // phrase such as "not valid JSON"), or an empty string when the record took it; a text it refuses
    // must leave the record as it was before the call.
    using Parse = std::function<std::string(const std::string& text)>;

    enum class Outcome {
        Absent,     // nothing at the path: a fresh start; `parse` was not called
        Usable,     // the file's text is in the record
        Recovered,  // the file was damaged; the record holds its previous generation
        Damaged,    // the file was damaged and its previous generation absent or damaged too
    };

    // Reads the file at `path` through `parse`. Something at the path that is not a readable regular
    // file, or whose text `parse` refuses, is moved aside (AtomicFile::MoveAside: "NAME.damaged-N",
    // with one warning); then the previous generation is read through `parse`, and when it is usable
    // a second warning says that the file was recovered from it. A damaged previous generation is
    // left where it is, without a warning.
    Outcome Read(const std::filesystem::path& path, const Parse& parse);

    // Whether a write of `path` may go ahead. False while the damaged file that the last Read could
    // not move aside (a folder that refused it) still stands there; each call tries the move again,
    // so nothing is written over a damaged file before a copy of it is kept.
    bool ReadyToWrite(const std::filesystem::path& path);

private:
    // The damaged file the last Read could not move aside, and what is wrong with it.
    std::filesystem::path damagedFile_;
    std::string damage_;
};
