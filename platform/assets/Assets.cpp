/*
 * Maps asset paths to JSON files under one changeable root and reads them for the typed loaders in
 * the header. Each loader's cache enrols a clearing function here on first use, so ClearCache can
 * empty caches whose types this code never names. A file that is absent, unreadable or malformed
 * ends as an empty result.
 */
#include "platform/assets/Assets.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = PACKLINE_ASSETS_DIR;
    return root;
}
std::vector<std::function<void()>>& CacheClearers() {
    static std::vector<std::function<void()>> clearers;
    return clearers;
}
std::filesystem::path FileOf(std::string_view path) {
    return RootPath() / (std::string(path) + ".json");
}
}  // namespace

void Assets::SetRoot(const std::filesystem::path& root) {
    RootPath() = root;
    // Cache keys are asset paths without the root, so old entries would otherwise answer for the
    // new folder.
    ClearCache();
}

const std::filesystem::path& Assets::Root() {
    return RootPath();
}

void Assets::ClearCache() {
    for (const auto& clear : CacheClearers()) clear();
}

void Assets::EnrolCache(std::function<void()> clear) {
    CacheClearers().push_back(std::move(clear));
}

std::optional<nlohmann::json> Assets::ReadJson(const std::string& path) {
    const std::filesystem::path file = FileOf(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    // Catches a file that did not open; an empty one passes here and fails the parse.
    if (!stream) {
        Log::Warning("Asset file '" + file.string() + "' could not be read; it counts as missing");
        return std::nullopt;
    }
    // With exceptions off, bad text comes back as a discarded value.
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        Log::Warning("Asset file '" + file.string() + "' is not valid JSON; it counts as missing");
        return std::nullopt;
    }
    return json;
}

void Assets::WarnRejected(const std::string& path, const std::string& problem) {
    Log::Warning("Asset file '" + FileOf(path).string() + "' " + problem + "; it counts as missing");
}

std::vector<std::string> Assets::ListFolder(std::string_view folder) {
    std::vector<std::string> paths;
    std::error_code error;
    const std::filesystem::path directory = RootPath() / std::string(folder);
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& file = it->path();
        if (file.extension() != ".json" || !it->is_regular_file(error)) continue;
        paths.push_back(std::string(folder) + "/" + file.stem().string());
    }
    // Directory order is unspecified. Sorting is by character, so "Level 10" comes before "Level
    // 2".
    std::sort(paths.begin(), paths.end());
    return paths;
}
