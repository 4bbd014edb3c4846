#pragma once
// Files the player names on the command line (a report, a screenshot): written in place, since the
// name may be a device or a pipe ("/dev/stdout"), with every write and the close checked, so that a
// full disk is reported instead of leaving a short file behind a success.
#include <filesystem>
#include <string>
#include <string_view>

class OutputFile {
public:
    // Creates or truncates `path` and writes `bytes` to it. False when any of it failed, with
    // `problem` saying what ("No space left on device").
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& problem);
};
