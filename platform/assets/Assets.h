#pragma once
// Data assets loaded by path. An asset path such as "Levels/Level 7" names the JSON file
// "<root>/Levels/Level 7.json". A type becomes loadable by providing
//     static std::optional<T> FromJson(const nlohmann::json& json, std::string& problem);
// Loaded assets are cached for the whole run (data assets outlive scene loads and never change), and
// so are failures: a file that is not valid JSON, or that FromJson rejects, gives one warning naming
// the file and the problem and then counts as missing.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Assets {
public:
    // The folder holding the asset files; by default the game's own "assets" folder.
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    // Forgets every cached asset (after SetRoot, in tests).
    static void ClearCache();

    // The asset at `path`, or nullptr when there is none or it is not a valid asset of type T.
    // Holders share the asset, so it stays valid even if the cache is cleared.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        auto& cache = Cache<T>();
        const std::string key(path);
        if (auto found = cache.find(key); found != cache.end()) return found->second;
        std::shared_ptr<const T> loaded;
        if (auto json = ReadJson(key)) {
            std::string problem;
            if (std::optional<T> parsed = T::FromJson(*json, problem)) {
                loaded = std::make_shared<const T>(std::move(*parsed));
            } else {
                WarnRejected(key, problem);
            }
        }
        return cache.emplace(key, std::move(loaded)).first->second;
    }

    // Every valid asset of type T directly in `folder`, in file-name order.
    template <class T>
    static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<const T>> found;
        for (const std::string& path : ListFolder(folder)) {
            if (auto asset = Load<T>(path)) found.push_back(std::move(asset));
        }
        return found;
    }

    // Asset paths (without ".json") of the JSON files directly in `folder`, sorted.
    static std::vector<std::string> ListFolder(std::string_view folder);

private:
    template <class T>
    static std::map<std::string, std::shared_ptr<const T>>& Cache() {
        static std::map<std::string, std::shared_ptr<const T>> cache;
        static const bool enrolled = (EnrolCache([] { cache.clear(); }), true);
        (void)enrolled;
        return cache;
    }
    // Parsed JSON of the asset file, or nothing when the file is absent (silently) or unreadable or
    // not JSON (with a warning).
    static std::optional<nlohmann::json> ReadJson(const std::string& path);
    static void WarnRejected(const std::string& path, const std::string& problem);
    static void EnrolCache(std::function<void()> clear);
};
