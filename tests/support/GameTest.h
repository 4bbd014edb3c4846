#pragma once
// Fixture for tests that run the game's own components: a fresh engine, an empty hub, a temporary
// data folder, a temporary asset folder the test fills with level files, and the game's content.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "content/Content.h"
#include "game/frame/ActionManager.h"
#include "platform/PlatformSystems.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "tests/support/TempFolder.h"

class GameTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        Engine::Reset();
        ActionManager::ClearActionManagerData();
        // As at launch, whatever ran before in this process: a test plays the same on its own and in a suite.
        Random::InitState(Random::LAUNCH_SEED);
        data_ = std::make_unique<storagetest::TempDataFolder>();
        assets_ = storagetest::MakeTempFolder();
        std::filesystem::create_directories(assets_ / "Levels");
        Assets::SetRoot(assets_);
        InstallPlatformSystems();
        RegisterContent();
    }

    void TearDown() override {
        Engine::Reset();
        ActionManager::ClearActionManagerData();
        Assets::SetRoot(PACKLINE_ASSETS_DIR);
        std::error_code error;
        std::filesystem::remove_all(assets_, error);
        data_.reset();
    }

    // One order of one blue ring: the smallest level that can be finished.
    static nlohmann::json OneOrder() {
        return nlohmann::json::array({{{"colorType", "Blue"}, {"productType", "Ring"}, {"orderCount", 1}}});
    }
    // Writes "Levels/Level N.json" with the given orders (a JSON array) and content template.
    void WriteLevel(int number, const nlohmann::json& orders = OneOrder(),
                    const nlohmann::json& prefab = "Level Content") {
        WriteLevelText(number, nlohmann::json{{"levelPrefab", prefab}, {"levelOrders", orders}}.dump());
    }
    void WriteLevelText(int number, const std::string& text) {
        storagetest::WriteText(assets_ / "Levels" / ("Level " + std::to_string(number) + ".json"), text);
    }
    void WriteLevels(int count) {
        for (int n = 1; n <= count; ++n) {
            const int rings = 1 + (n - 1) % 4;  // levels differ, and each can be finished
            WriteLevel(n, nlohmann::json::array(
                              {{{"colorType", "Blue"}, {"productType", "Ring"}, {"orderCount", rings}}}));
        }
    }

    // Requests "Main" and runs the frame that loads it.
    void LoadMain() {
        SceneManager::LoadScene("Main");
        Engine::Frame(FRAME);
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) Engine::Frame(FRAME);
    }
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / FRAME + 0.5f)); }

    const std::filesystem::path& AssetFolder() const { return assets_; }

private:
    std::unique_ptr<storagetest::TempDataFolder> data_;
    std::filesystem::path assets_;
};
