#pragma once
// The file layer of the game data: one record as pretty-printed JSON in the data folder, at
// "<data folder>/GameData.json". Writes are atomic (a crash leaves the old or the new file); a write
// that fails (a folder that is read-only or full) logs a warning and leaves the file as it was. A file
// that cannot be used is moved aside with a warning, never overwritten without a copy, and the record
// passed in is returned instead. When the move itself fails, the next writes try it again first and
// write nothing until the damaged file is out of the way. Main thread only.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/RecordFile.h"

class DataJson {
public:
    // T provides ToJson(const T&) and FromJson(json, defaults, problem), found by argument lookup.
    // Whether the file now holds `data`: false after a failed write (already logged), so that a
    // caller that skips unchanged records knows the next write must still go to the disk.
    template <class T>
    static bool WriteToJson(const T& data) {
        const std::filesystem::path path = GetFilePath(dataName);
        if (!file.ReadyToWrite(path)) return false;
        return AtomicFile::Write(path, ToJson(data).dump(4) + "\n");
    }

    // The record in the file, or `data` itself when there is no usable file. A damaged file is moved
    // aside and the record comes from its previous generation when that one is usable.
    template <class T>
    static T ReadToJson(const T& data) {
        const std::filesystem::path path = GetFilePath(dataName);
        std::error_code error;
        if (!std::filesystem::exists(path, error)) {
            file = RecordFile();
            Log::Warning("Data Couldnt Found");
            return data;
        }
        // Only a text that was taken, the file's or its previous generation's, leaves a record here.
        std::optional<T> record;
        const auto parse = [&](const std::string& text) -> std::string {
            const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
            if (json.is_discarded()) return "is not valid JSON";
            std::string problem;
            record = FromJson(json, data, problem);
            if (record) return {};
            return problem.empty() ? "is not a record of this kind" : problem;
        };
        file.Read(path, parse);
        return record.value_or(data);
    }

private:
    static constexpr std::string_view dataName = "GameData";

    // Keeps a damaged file from being written over before it is moved aside.
    static inline RecordFile file;

    static std::filesystem::path GetFilePath(std::string_view fileName) {
        return DataFolder::Path() / (std::string(fileName) + ".json");
    }
};
