// Finding the level asset for the saved index, creating its content, totalling its orders.
#include <gtest/gtest.h>

#include "game/frame/LevelController.h"
#include "game/frame/LevelManager.h"
#include "game/frame/LevelScriptable.h"
#include "game/frame/Managers.h"
#include "game/persistence/PrefManager.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/support/GameTest.h"

namespace {
// Fixture for the level loader. Its "Loader" scene holds a Managers object whose levelManager
// points at loader_, so a test writes level files and a saved index, calls Load(), and then
// inspects loader_ directly. loader_ belongs to the fixture and not to the scene, so it outlives
// scene changes within one test and still holds what it loaded before.
class LevelLoading : public GameTest {
protected:
    void SetUp() override {
        // The lambda captures this and runs when the scene is loaded, not when it is registered. A
        // test can therefore change strays_ between two loads and the next scene follows the new
        // value.
        GameTest::SetUp();
        // Each test loads through a loader of its own, so nothing is remembered from earlier tests.
        SceneManager::Register("Loader", [this](Scene& scene) {
            // Strays go in before Managers, so they are already in the scene when the loader is
            // attached to it.
            for (int i = 0; i < strays_; ++i)
                scene.CreateGameObject("stray")->AddComponent<LevelController>();
            scene.CreateGameObject("Managers")->AddComponent<Managers>()->levelManager = &loader_;
        });
    }
    // Enters the scene and runs one frame. The tests expect the level to be chosen and its content
    // created by the end of that frame, so they check nothing in between.
    void Load() {
        SceneManager::LoadScene("Loader");
        Engine::Frame(FRAME);
    }
    // Level files are numbered from 1. The tests compare addresses, not contents, which works
    // because Assets hands the test the same object that the loader received for that path.
    std::shared_ptr<const LevelScriptable> Asset(int number) {
        return Assets::Load<LevelScriptable>("Levels/Level " + std::to_string(number));
    }
    LevelManager loader_;
    int strays_ = 0;
};
}  // namespace

// The index counts from 1, so the wrap is (saved - 1) % count + 1. With 20 assets, 45 gives 44 %
// 20 + 1 = 5, and 40 gives 39 % 20 + 1 = 20. A plain 40 % 20 would give 0, which names no level.
TEST_F(LevelLoading, SavedIndexWrapsAroundPastTheLastAsset) {
    WriteLevels(20);
    const struct {
        int saved;  // 0: never saved
        int loaded;
    } cases[] = {{0, 1}, {7, 7}, {20, 20}, {21, 1}, {40, 20}, {45, 5}};
    for (const auto& c : cases) {
        // Without this the row that saves nothing would read an index left in the store, not the
        // default of 1.
        PlayerPrefs::DeleteAll();
        if (c.saved != 0) PrefManager::SetLevel(c.saved);
        Load();
        EXPECT_EQ(loader_.Level(), Asset(c.loaded).get()) << "saved " << c.saved;
        ASSERT_NE(loader_.LevelController(), nullptr);
        EXPECT_EQ(loader_.LevelController()->ActiveLevelScriptable(), Asset(c.loaded).get());
        EXPECT_EQ(PrefManager::GetLevel(), c.saved == 0 ? 1 : c.saved) << "the saved index never wraps";
    }
}

// The total starts from the value the content already carries and adds each order's count. Level 1
// gives 3 + 2 + 4 = 9; Level 2 uses content that stores 5 and has a single order for one product,
// so it gives 5 + 1 = 6.
TEST_F(LevelLoading, ControllerTotalsTheOrdersOnTopOfTheStoredValue) {
    // This content arrives with a total of its own. A controller that overwrote the field instead
    // of adding to it would end at 1 and fail the last check.
    ObjectTemplate::Register("Stored Five", [](Scene& scene) {
        GameObject* root = scene.CreateGameObject("content");
        root->AddComponent<LevelController>()->totalProductCount = 5;
        return root;
    });
    WriteLevel(
        1, nlohmann::json::array({{{"colorType", "Orange"}, {"productType", "NailPolish"}, {"orderCount", 3}},
                                  {{"colorType", "Blue"}, {"productType", "Ring"}, {"orderCount", 2}},
                                  {{"colorType", "Green"}, {"productType", "Cream"}, {"orderCount", 4}}}));
    WriteLevel(2, OneOrder(), "Stored Five");
    Load();
    EXPECT_EQ(loader_.LevelController()->TotalProductCount(), 9);
    EXPECT_EQ(loader_.Level()->LevelOrders().front(),
              (LevelOrders{LevelOrderColorType::Orange, ProductType::NailPolish, 3}));
    // Two assets exist, so index 2 selects Level 2 without wrapping. The second load also shows
    // that the 9 of the first level is not carried over.
    PrefManager::SetLevel(2);
    Load();
    EXPECT_EQ(loader_.LevelController()->TotalProductCount(), 6);
}

// LevelControllers found in the scene before the level is created are removed and reported in one
// message with their number. Only the content made by the loader may remain.
TEST_F(LevelLoading, StrayLevelContentIsDestroyedAndCounted) {
    WriteLevels(1);
    strays_ = 2;
    Load();
    EXPECT_EQ(Log::Count(LogLevel::Info, "2 levels deleted!"), 1);
    EXPECT_EQ(SceneManager::ActiveScene().FindObjectsOfType<LevelController>().size(), 1u);
    // A count of one is not enough: the survivor has to be the controller the loader holds, not a
    // stray that was spared.
    EXPECT_EQ(SceneManager::ActiveScene().FindObjectOfType<LevelController>(), loader_.LevelController());

    // The first load's message has to go, or the search below would still find it. With no strays
    // nothing is deleted, and the loader is expected to stay silent rather than report zero.
    Log::Clear();
    strays_ = 0;
    Load();
    EXPECT_FALSE(Log::Contains(LogLevel::Info, "levels deleted!"));
}

// Each row replaces Level 2 with a damaged or unplayable file. The loader has to warn about that
// file once, state the reason, and go on as if the file did not exist.
TEST_F(LevelLoading, MalformedLevelFileIsNamedOnceAndCountsAsMissing) {
    // The totals are checked across all orders: 7 + 6 = 13 is refused just like a single 13. Twice
    // 2147483647 would wrap to -2 in 32 bits and slip under an upper limit, and
    // 18446744073709551615 read as a signed 64-bit number would be -1, so both must be recognised
    // as too large before any narrowing.
    const struct {
        const char* text;
        // Text that must appear in the warning, so that a file refused for a different reason
        // fails the row.
        const char* problem;
    } cases[] = {
        {"{ not json", "not valid JSON"},
        {R"({"levelOrders": []})", "levelPrefab"},
        {R"({"levelPrefab": "Level Content"})", "levelOrders"},
        {R"({"levelPrefab": "Level Content", "levelOrders": [{"colorType": "Purple", "productType": "Ring", "orderCount": 1}]})",
         "Purple"},
        {R"({"levelPrefab": "Level Content", "levelOrders": [{"colorType": "Blue", "productType": "Ring", "orderCount": -2}]})",
         "orderCount"},
        {R"({"levelPrefab": "Level Content", "levelOrders": [{"colorType": "Blue", "productType": "Ring", "orderCount": 1.5}]})",
         "orderCount"},
        // Levels that could never be finished.
        {R"({"levelPrefab": "Level Content", "levelOrders": []})", "no orders"},
        {R"({"levelPrefab": null, "levelOrders": []})", "no orders"},
        {R"({"levelPrefab": "Level Content", "levelOrders": [{"colorType": "Blue", "productType": "Ring", "orderCount": 0}]})",
         "below 1"},
        {R"({"levelPrefab": "Level Content", "levelOrders": [{"colorType": "Blue", "productType": "Ring", "orderCount": 1},
             {"colorType": "Green", "productType": "Cream", "orderCount": 0}]})",
         "below 1"},
        {R"({"levelPrefab": "Level Content", "levelOrders": [{"colorType": "Blue", "productType": "Ring", "orderCount": 13}]})",
         "more products than the box holds"},
        {R"({"levelPrefab": "Level Content", "levelOrders": [{"colorType": "Blue", "productType": "Ring", "orderCount": 7},
             {"colorType": "Green", "productType": "Cream", "orderCount": 6}]})",
         "more products than the box holds"},
        // Counts whose sum overflows a 32-bit total, and one beyond every signed integer.
        {R"({"levelPrefab": "Level Content", "levelOrders": [{"colorType": "Blue", "productType": "Ring", "orderCount": 2147483647},
             {"colorType": "Green", "productType": "Cream", "orderCount": 2147483647}]})",
         "more products than the box holds"},
        {R"({"levelPrefab": "Level Content", "levelOrders": [{"colorType": "Blue", "productType": "Ring", "orderCount": 18446744073709551615}]})",
         "more products than the box holds"},
    };
    for (const auto& c : cases) {
        // The rows reuse the same paths. A cached asset from the row before would hide the new
        // file text, and its warning would not appear again.
        Assets::ClearCache();
        Log::Clear();
        // Writes three good files first, then damages the middle one. Level 1 is therefore sound
        // in each row and can serve as the fallback.
        WriteLevels(3);
        WriteLevelText(2, c.text);
        PrefManager::SetLevel(2);
        Load();
        // Counting the lines, instead of only searching for one, also catches a file that is
        // parsed and reported twice during a single load.
        int warningsNamingTheFile = 0;
        for (const LogLine& line : Log::Lines()) {
            if (line.level == LogLevel::Warning && line.text.find("Level 2.json") != std::string::npos) {
                ++warningsNamingTheFile;
                EXPECT_NE(line.text.find(c.problem), std::string::npos) << line.text;
            }
        }
        EXPECT_EQ(warningsNamingTheFile, 1) << c.text;
        // Two valid assets: index 2 wraps onto the damaged one, so Level 1 is played instead.
        EXPECT_EQ(loader_.Level(), Asset(1).get()) << c.text;
    }
}

// An index below 1 and an index whose file is absent end the same way: Level 1 is played and a
// warning says so.
TEST_F(LevelLoading, UnusableIndexOrGapFallsBackToLevelOneWithAWarning) {
    WriteLevel(1);
    WriteLevel(2);
    WriteLevel(4);
    // Three files exist, so 3 gives (3 - 1) % 3 + 1 = 3. The result is used as the number in the
    // file name, not as a position in the list of files; otherwise 3 would pick Level 4.
    const int cases[] = {0, -4, 3};  // below 1, below 1, wraps onto the gap at 3
    for (int saved : cases) {
        Log::Clear();
        // Here 0 is really stored, unlike in the wrap test, where 0 stands for nothing saved and
        // the default of 1 applies without a fallback.
        PrefManager::SetLevel(saved);
        Load();
        EXPECT_EQ(loader_.Level(), Asset(1).get()) << saved;
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, "loading Level 1")) << saved;
    }
}

// Covers failures that leave nothing to play: no files, no usable content, or content without a
// LevelController. No row ever succeeds, so the previous level that is kept is the initial null.
TEST_F(LevelLoading, NoLevelUsableLeavesThePreviousLevelAndWarns) {
    ObjectTemplate::Register("No Controller", [](Scene& scene) { return scene.CreateGameObject("bare"); });
    const struct {
        const char* prefab;  // nullptr: no level files at all
        const char* warning;
    } cases[] = {
        {nullptr, "Any LevelScriptable Couldnt Found On Resources"},
        {"", "Prefab couldnt found on LevelScriptable, Level cant create"},
        {"Never Registered", "Prefab couldnt found on LevelScriptable, Level cant create"},
        {"No Controller", "has no LevelController"},
    };
    for (const auto& c : cases) {
        Assets::ClearCache();
        Log::Clear();
        // Deleting the folder removes the file of the row before, and recreating it leaves an
        // empty but existing folder for the row that writes no level.
        std::filesystem::remove_all(AssetFolder() / "Levels");
        std::filesystem::create_directories(AssetFolder() / "Levels");
        if (c.prefab != nullptr) {
            if (*c.prefab == '\0')
                WriteLevel(1, OneOrder(), nullptr);
            else
                WriteLevel(1, OneOrder(), c.prefab);
        }
        Load();
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, c.warning)) << c.warning;
        EXPECT_EQ(loader_.Level(), nullptr);
        // Extra frames give content that was created and then rejected time to be destroyed before
        // the objects are counted.
        RunFrames(2);
        EXPECT_EQ(SceneManager::ActiveScene().FindObjectOfType<LevelController>(), nullptr);
        EXPECT_EQ(SceneManager::ActiveScene().ObjectCount(), 1u);  // only Managers; no half-made content
    }
}

// Managers::CurrentLevel and CurrentLevelController have to go through the live Managers instance
// and its levelManager, and return null when either is absent. After the first row loader_ still
// holds Level 2, so a null in the later rows cannot come from an empty loader.
TEST_F(LevelLoading, CurrentLevelIsReadThroughTheClaimedManagersAndIsEmptyWithoutOne) {
    WriteLevels(2);
    PrefManager::SetLevel(2);
    // This Managers has no levelManager assigned, which tests the second link of the chain while
    // the instance itself exists.
    SceneManager::Register(
        "No Loader", [](Scene& scene) { scene.CreateGameObject("Managers")->AddComponent<Managers>(); });
    const struct {
        const char* scene;
        bool destroyManagers;
        bool level;  // whether the loaded level shows
    } cases[] = {{"Loader", false, true}, {"Loader", true, false}, {"No Loader", false, false}};
    for (const auto& c : cases) {
        SceneManager::LoadScene(c.scene);
        Engine::Frame(FRAME);
        if (c.destroyManagers) {
            Object::Destroy(Managers::Instance());
            // The frame after Destroy lets the removal take effect before the instance is asked
            // for again.
            Engine::Frame(FRAME);
        }
        EXPECT_EQ(Managers::CurrentLevel(), c.level ? Asset(2).get() : nullptr)
            << c.scene << c.destroyManagers;
        EXPECT_EQ(Managers::CurrentLevelController(), c.level ? loader_.LevelController() : nullptr)
            << c.scene << c.destroyManagers;
        // The comparison above would also pass if both sides were null, so a row with a level
        // checks separately that a controller is there.
        if (c.level) {
            EXPECT_NE(Managers::CurrentLevelController(), nullptr);
        }
    }
}
