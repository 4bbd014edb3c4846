#pragma once
// The file layer of the game data: one record as pretty-printed JSON in the data folder, at
// "<data folder>/GameData.json". Writes are atomic (a crash leaves the old or the new file); a write
// that fails (a folder that is read-only or full) logs a warning and leaves the file as it was. A file
// that cannot be used is moved aside with a warning, never overwritten without a copy, and the record
// passed in is returned instead. When the move itself fails, the next writes try it again first and
// write nothing until the damaged file is out of the way. Main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

class DataJson {
public:
    // T provides ToJson(const T&) and FromJson(json, defaults, problem), found by argument lookup.
    // Whether the file now holds `data`: false after a failed write (already logged), so that a
    // caller that skips unchanged records knows the next write must still go to the disk.
    template <class T>
    static bool WriteToJson(const T& data) {
        const std::filesystem::path path = GetFilePath(dataName);
        if (!KeepDamagedFile(path)) return false;
        return AtomicFile::Write(path, ToJson(data).dump(4) + "\n");
    }

    // The record in the file, or `data` itself when there is no usable file. A damaged file is moved
    // aside and the record comes from its previous generation when that one is usable.
    template <class T>
    static T ReadToJson(const T& data) {
        const std::filesystem::path path = GetFilePath(dataName);
        damagedFile.clear();
        std::error_code error;
        if (!std::filesystem::exists(path, error)) {
            Log::Warning("Data Couldnt Found");
            return data;
        }
        std::string problem;
        if (auto record = ReadRecord(path, data, problem)) return *record;
        MoveAside(path, problem);
        const std::filesystem::path previous = AtomicFile::PreviousOf(path);
        if (std::filesystem::exists(previous, error)) {
            std::string previousProblem;
            if (auto record = ReadRecord(previous, data, previousProblem)) {
                Log::Warning("Recovered " + path.string() + " from its previous generation " + previous.string());
                return *record;
            }
        }
        return data;
    }

private:
    static constexpr std::string_view dataName = "GameData";

    // The record in the file at `path`, or nothing with `problem` saying what is wrong.
    template <class T>
    static std::optional<T> ReadRecord(const std::filesystem::path& path, const T& defaults, std::string& problem) {
        const auto text = AtomicFile::Read(path);
        if (!text) {
            problem = AtomicFile::WhyUnreadable(path);
            return std::nullopt;
        }
        const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded()) {
            problem = "is not valid JSON";
            return std::nullopt;
        }
        return FromJson(json, defaults, problem);
    }

    // The damaged file the last read could not move aside, and what is wrong with it.
    static inline std::filesystem::path damagedFile;
    static inline std::string damage;

    static void MoveAside(const std::filesystem::path& path, std::string_view problem) {
        if (AtomicFile::MoveAside(path, problem).empty()) {
            damagedFile = path;
            damage = problem;
        }
    }

    // False while a damaged file that could not be moved aside still stands at `path`.
    static bool KeepDamagedFile(const std::filesystem::path& path) {
        if (damagedFile.empty() || damagedFile != path) return true;
        std::error_code error;
        if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found ||
            !AtomicFile::MoveAside(path, damage).empty()) {
            damagedFile.clear();
            return true;
        }
        return false;
    }

    static std::filesystem::path GetFilePath(std::string_view fileName) {
        return DataFolder::Path() / (std::string(fileName) + ".json");
    }
};
