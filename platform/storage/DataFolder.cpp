#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
constexpr const char* FOLDER_NAME = "packline";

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

void DataFolder::Set(const std::filesystem::path& path) {
    overridePath = path;
    ensuredPath.clear();
    PlayerPrefs::Reload();
}
