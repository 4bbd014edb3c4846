#pragma once
// Test helpers for code that keeps files in the data folder: a fresh temporary folder per test that
// is the data folder while the test runs, and small file helpers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

namespace storagetest {

inline std::filesystem::path MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "packline-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    return pattern;
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Names of the entries of a folder, sorted.
inline std::set<std::string> Entries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

inline int WarningCount() {
    const auto& lines = Log::Lines();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [](const LogLine& line) { return line.level == LogLevel::Warning; }));
}

// For the length of a test: a fresh temporary folder is the data folder and the log is clean and
// quiet. Afterwards the folder is removed and the default data folder is back.
class TempDataFolder {
public:
    TempDataFolder() : folder_(MakeTempFolder()) {
        Log::SetEcho(false);
        DataFolder::Set(folder_);
        Log::Clear();
    }
    ~TempDataFolder() {
        DataFolder::Set({});
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
        Log::Clear();
        Log::SetEcho(true);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path PrefsFile() const { return folder_ / "preferences.json"; }

private:
    std::filesystem::path folder_;
};

}  // namespace storagetest
