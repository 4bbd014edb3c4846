#pragma once
// Checks shared by the fuzz targets (tests/fuzz/*.fuzz.cc, built by scripts/fuzz) and by the tests
// that replay their seeds and the inputs that once broke them (FuzzInputsTest.cpp). Each check takes
// the bytes of one file, puts them where the game looks for that file, loads them through the game's
// own code and returns what went wrong, or an empty text when nothing did. Whatever the bytes:
//   - loading never crashes, throws or hangs;
//   - a file the game rejects gives exactly one warning and, for the files in the data folder, is
//     kept aside byte for byte (the player's data is never lost, even when it is damaged);
//   - what the game accepts is what the file says, and survives a write and a fresh read unchanged.
// Plain C++ (no test framework), so that the fuzz targets build without gtest. Main thread only.
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <system_error>

#include "game/frame/LevelScriptable.h"
#include "game/persistence/DataJson.h"
#include "game/persistence/GameData.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"

namespace fuzzcheck {

// A fresh, empty folder for one run's files: under $PACKLINE_FUZZ_SCRATCH when set (scripts/fuzz
// sets it and removes the lot afterwards, even after a crash), else in memory (/dev/shm) where there
// is one, since the preference store flushes every write to the disk.
inline std::filesystem::path MakeScratchFolder() {
    std::error_code error;
    std::filesystem::path base = "/dev/shm";
    if (const char* chosen = std::getenv("PACKLINE_FUZZ_SCRATCH"); chosen != nullptr && *chosen != '\0') {
        base = chosen;
    } else if (!std::filesystem::is_directory(base, error)) {
        base = std::filesystem::temp_directory_path();
    }
    std::string pattern = (base / "packline-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

inline void EmptyFolder(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

inline int Warnings() {
    const auto& lines = Log::Lines();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [](const LogLine& line) { return line.level == LogLevel::Warning; }));
}

// The log so far, for a failure message.
inline std::string LogText() {
    std::string text;
    for (const LogLine& line : Log::Lines()) text += "\n    " + line.text.substr(0, 300);
    return text;
}

// What the check of a rejected file in the data folder requires: one warning, the file gone from its
// place and kept, unchanged, as the first "damaged" copy beside it.
inline std::string CheckKeptAside(const std::filesystem::path& file, std::string_view bytes) {
    if (Warnings() != 1)
        return "a rejected file gave " + std::to_string(Warnings()) + " warnings:" + LogText();
    if (Exists(file)) return "a rejected file was left in place";
    std::filesystem::path aside = file;
    aside += ".damaged-1";
    if (!Exists(aside) || ReadBytes(aside) != bytes) return "the file kept aside is not the original";
    return {};
}

// The preference store: whatever "preferences.json" holds, reading it and setting a value must work.
inline std::string CheckPreferenceStore(const std::filesystem::path& scratch, std::string_view bytes) {
    constexpr const char* PROBE = "FuzzProbe";
    EmptyFolder(scratch);
    DataFolder::Set(scratch);
    const std::filesystem::path file = scratch / "preferences.json";
    WriteBytes(file, bytes);
    Log::Clear();

    const int32_t probe = PlayerPrefs::GetInt(PROBE, 0);
    if (Warnings() == 0) {
        if (!Exists(file) || ReadBytes(file) != bytes) return "an accepted store was changed by reading it";
        // Every value of the two sections reads as what the file says (the last of repeated keys).
        const auto json = nlohmann::json::parse(bytes, nullptr, false);
        if (json.is_discarded() || !json.is_object()) return "a store that is not a JSON object was accepted";
        if (const auto ints = json.find("int"); ints != json.end()) {
            for (const auto& [key, value] : ints->items()) {
                if (!value.is_number_integer())
                    return "the non-integer int value of \"" + key + "\" was accepted";
                const int32_t read = PlayerPrefs::GetInt(key, 0);
                if (std::to_string(read) != value.dump()) {
                    return "int \"" + key + "\" is " + value.dump() + " in the file but reads as " +
                           std::to_string(read);
                }
            }
        }
        if (const auto floats = json.find("float"); floats != json.end()) {
            for (const auto& [key, value] : floats->items()) {
                if (!value.is_number()) return "the non-number float value of \"" + key + "\" was accepted";
                const double number = value.get<double>();
                const float read = PlayerPrefs::GetFloat(key, std::numeric_limits<float>::quiet_NaN());
                const double nearest =
                    std::fabs(number) <= std::numeric_limits<float>::max()
                        ? static_cast<double>(static_cast<float>(number))
                        : std::copysign(static_cast<double>(std::numeric_limits<float>::max()), number);
                if (static_cast<double>(read) != nearest) {
                    return "float \"" + key + "\" is " + value.dump() + " in the file but reads as " +
                           std::to_string(read);
                }
            }
        }
    } else if (std::string problem = CheckKeptAside(file, bytes); !problem.empty()) {
        return problem;
    } else if (probe != 0) {
        return "a rejected store did not start empty";
    }

    Log::Clear();
    const int32_t next = static_cast<int32_t>(static_cast<uint32_t>(probe) + 1u);
    PlayerPrefs::SetInt(PROBE, next);
    if (Warnings() != 0) return "writing the store failed:" + LogText();
    const std::string written = ReadBytes(file);

    PlayerPrefs::Reload();
    if (PlayerPrefs::GetInt(PROBE, 0) != next) return "the value set did not read back";
    if (Warnings() != 0) return "the store as written was rejected when read back:" + LogText();
    // Written again from what was just read, the store must come out the same: a read loses nothing.
    PlayerPrefs::SetInt(PROBE, probe);
    PlayerPrefs::SetInt(PROBE, next);
    if (Warnings() != 0) return "writing the store read back failed:" + LogText();
    if (ReadBytes(file) != written) return "the store changed on a round through its file";
    return {};
}

// The game data file: whatever "GameData.json" holds, reading it and writing the record must work.
inline std::string CheckGameDataFile(const std::filesystem::path& scratch, std::string_view bytes) {
    EmptyFolder(scratch);
    DataFolder::Set(scratch);
    const std::filesystem::path file = scratch / "GameData.json";
    WriteBytes(file, bytes);
    Log::Clear();

    GameData defaults;
    defaults.purchasedProductsIndex = {7, 8};
    const GameData read = DataJson::ReadToJson(defaults);
    // A damaged box style member is warned about and left behind (the plain box is worn), the file
    // staying in use.
    int styleWarnings = 0;
    for (const LogLine& line : Log::Lines()) {
        const bool aboutStyles = line.text.find("\"boxStyle\"") != std::string::npos ||
                                 line.text.find("\"ownedBoxStyles\"") != std::string::npos;
        if (line.level == LogLevel::Warning && aboutStyles) ++styleWarnings;
    }
    if (Warnings() == styleWarnings) {
        if (!Exists(file) || ReadBytes(file) != bytes) return "an accepted file was changed by reading it";
        const auto json = nlohmann::json::parse(bytes, nullptr, false);
        if (json.is_discarded() || !json.is_object()) return "a file that is not a JSON object was accepted";
        const auto list = json.find("purchasedProductsIndex");
        const std::string expected =
            list != json.end() ? list->dump() : nlohmann::json(defaults.purchasedProductsIndex).dump();
        const std::string actual = nlohmann::json(read.purchasedProductsIndex).dump();
        if (actual != expected) return "the file holds " + expected + " but reads as " + actual;
    } else if (styleWarnings > 0) {
        return "a rejected file also warned about its box style:" + LogText();
    } else if (std::string problem = CheckKeptAside(file, bytes); !problem.empty()) {
        return problem;
    } else if (read != defaults) {
        return "a rejected file did not give the record passed in";
    }

    Log::Clear();
    if (!DataJson::WriteToJson(read) || Warnings() != 0) return "writing the record failed:" + LogText();
    const GameData back = DataJson::ReadToJson(GameData{});
    if (Warnings() != 0) return "the file as written was rejected when read back:" + LogText();
    if (back != read) return "the record changed on a round through its file";
    return {};
}

// A level asset: whatever "Levels/Level 1.json" holds, loading it either gives the level it
// describes, one that can be finished, or counts as missing with one warning naming the file.
inline std::string CheckLevelFile(const std::filesystem::path& scratch, std::string_view bytes) {
    EmptyFolder(scratch);
    std::error_code error;
    std::filesystem::create_directory(scratch / "Levels", error);
    const std::filesystem::path file = scratch / "Levels" / "Level 1.json";
    WriteBytes(file, bytes);
    const std::filesystem::path savedRoot = Assets::Root();
    Assets::SetRoot(scratch);
    Log::Clear();

    const std::shared_ptr<const LevelScriptable> level = Assets::Load<LevelScriptable>("Levels/Level 1");
    const int warnings = Warnings();
    const bool named = Log::Contains(LogLevel::Warning, file.string());
    Assets::SetRoot(savedRoot);

    if (!level) {
        if (warnings != 1 || !named)
            return "a rejected level gave no single warning naming its file:" + LogText();
        return {};
    }
    if (warnings != 0) return "an accepted level gave warnings:" + LogText();
    const auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return "a level that is not a JSON object was accepted";
    const auto prefab = json.find("levelPrefab");
    if (prefab == json.end()) return "a level without \"levelPrefab\" was accepted";
    if (level->levelPrefab.Name() != (prefab->is_string() ? prefab->get<std::string>() : std::string())) {
        return "the level's template is not the one the file names";
    }
    const auto orders = json.find("levelOrders");
    if (orders == json.end() || !orders->is_array()) return "a level without a list of orders was accepted";
    if (orders->size() != level->levelOrders.size())
        return "the level has another number of orders than its file";
    if (level->levelOrders.empty())
        return "a level without orders, which can never be finished, was accepted";
    int64_t total = 0;
    for (const LevelOrders& order : level->levelOrders) {
        if (order.orderCount < 1) return "a level with an order of no products was accepted";
        total += order.orderCount;
    }
    if (total > LevelScriptable::MAX_PRODUCT_COUNT)
        return "a level of more products than the box holds was accepted";
    for (size_t i = 0; i < orders->size(); ++i) {
        const auto count = (*orders)[i].find("orderCount");
        if (count == (*orders)[i].end() ||
            count->dump() != std::to_string(level->levelOrders[i].orderCount)) {
            return "order " + std::to_string(i) + " has a count other than its file's";
        }
    }
    return {};
}

// For a fuzz target: runs one input through `check` in a scratch folder kept for the whole run and
// removed at exit. A failed check aborts, which libFuzzer reports together with the input.
template <class Check>
int FuzzOne(const char* target, Check check, const uint8_t* data, size_t size) {
    static const std::filesystem::path scratch = [] {
        Log::SetEcho(false);
        static std::filesystem::path folder = MakeScratchFolder();
        if (folder.empty()) std::abort();
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(folder, error);
        });
        return folder;
    }();
    const std::string problem = check(scratch, std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "%s check failed: %s\n", target, problem.c_str());
        std::abort();
    }
    return 0;
}

}  // namespace fuzzcheck
