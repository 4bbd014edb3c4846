#pragma once
// The file layer of the game data: one record as pretty-printed JSON in the data folder, at
// "<data folder>/GameData.json". Writes are atomic (a crash leaves the old or the new file). A file
// that cannot be used is moved aside with a warning, never overwritten without a copy, and the record
// passed in is returned instead.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

class DataJson {
public:
    // T provides ToJson(const T&) and FromJson(json, defaults, problem), found by argument lookup.
    template <class T>
    static void WriteToJson(const T& data) {
        AtomicFile::Write(GetFilePath(dataName), ToJson(data).dump(4) + "\n");
    }

    // The record in the file, or `data` itself when there is no usable file.
    template <class T>
    static T ReadToJson(const T& data) {
        const std::filesystem::path path = GetFilePath(dataName);
        std::error_code error;
        if (!std::filesystem::exists(path, error)) {
            Log::Warning("Data Couldnt Found");
            return data;
        }
        const auto text = AtomicFile::Read(path);
        if (!text) {
            AtomicFile::MoveAside(path, "could not be read");
            return data;
        }
        const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded()) {
            AtomicFile::MoveAside(path, "is not valid JSON");
            return data;
        }
        std::string problem;
        if (auto parsed = FromJson(json, data, problem)) return *parsed;
        AtomicFile::MoveAside(path, problem);
        return data;
    }

private:
    static constexpr std::string_view dataName = "GameData";

    static std::filesystem::path GetFilePath(std::string_view fileName) {
        return DataFolder::Path() / (std::string(fileName) + ".json");
    }
};
