/*
 * Checks the two production catalogues: one builds a new object from a template at each call, the
 * other hands out shared materials and sprites. Both are plain members of the fixture, filled in
 * SetUp and used without a scene object of their own. A lookup that finds nothing returns null and
 * logs one warning, and it touches neither the scene nor the caller's size.
 */
#include <gtest/gtest.h>

#include "game/production/MaterialManager.h"
#include "game/production/PrefabManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace {
class Catalogs : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // The misses below log warnings on purpose of the check, so the echo is off until
        // TearDown. Clearing the log lets the warning count start from zero.
        Log::SetEcho(false);
        Log::Clear();
        for (const char* name : {"Ring Early", "Ring Late", "Chooser Picture", "Money"}) {
            ObjectTemplate::Register(name, [name](Scene& scene) { return scene.CreateGameObject(name); });
        }
        prefabs_.productPrefabs = {{ProductType::Ring, ObjectTemplate("Ring Early")},
                                   {ProductType::Ring, ObjectTemplate("Ring Late")}};
        prefabs_.uiProductPrefab = ObjectTemplate("Chooser Picture");
        prefabs_.moneyPrefab = ObjectTemplate("Money");
        // The place in the list is the colour number: 0 blue, 1 green, 2 orange, 3 yellow. So 4 is
        // the first number outside.
        for (const char* colour : {"Blue", "Green", "Orange", "Yellow"}) {
            materials_.productMaterials.push_back(std::make_shared<Material>(colour, glm::vec4(1.0f)));
        }
        UIProductSprite rings{ProductType::Ring, {0.8f, 0.6f}, {}};
        for (const char* colour : {"Blue", "Green", "Orange", "Yellow"}) {
            rings.sprites.push_back(std::make_shared<Sprite>(std::string("Ring ") + colour));
        }
        materials_.productSprites = {rings};
    }
    void TearDown() override {
        Engine::Reset();
        Log::SetEcho(true);
    }
    PrefabManager prefabs_;
    MaterialManager materials_;
};
}  // namespace

TEST_F(Catalogs, EarlierEntryOfAKindWinsAndEveryCallMakesANewObject) {
    GameObject* ring = prefabs_.GetProduct(ProductType::Ring);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->Name(), "Ring Early");
    EXPECT_EQ(ring->transform().Parent(), nullptr);
    GameObject* first = prefabs_.GetUIProduct();
    GameObject* second = prefabs_.GetUIProduct();
    EXPECT_NE(first, second);
    EXPECT_EQ(prefabs_.GetMoney()->Name(), "Money");
}

TEST_F(Catalogs, MaterialsAreByColourAndPicturesByKindAndColour) {
    EXPECT_EQ(materials_.GetProductMat(1)->Name(), "Green");
    EXPECT_EQ(materials_.GetProductMat(1), materials_.GetProductMat(1));
    glm::vec2 size(0.0f);
    Sprite* sprite = materials_.GetProductSprite(ProductType::Ring, 2, size);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name(), "Ring Orange");
    EXPECT_EQ(size, glm::vec2(0.8f, 0.6f));
}

TEST_F(Catalogs, LookupsOutsideTheCatalogGiveNothingAndAWarning) {
    // Starting from -1 shows up any write to the size, even one of zero.
    glm::vec2 size(-1.0f);
    EXPECT_EQ(prefabs_.GetProduct(ProductType::Laptop), nullptr);
    EXPECT_EQ(materials_.GetProductMat(4), nullptr);
    EXPECT_EQ(materials_.GetProductMat(-1), nullptr);
    EXPECT_EQ(materials_.GetProductSprite(ProductType::Laptop, 0, size), nullptr);
    EXPECT_EQ(materials_.GetProductSprite(ProductType::Ring, 4, size), nullptr);
    EXPECT_EQ(size, glm::vec2(-1.0f));
    int warnings = 0;
    for (const LogLine& line : Log::Lines()) warnings += line.level == LogLevel::Warning ? 1 : 0;
    // One for each of the five failed lookups above, so a miss is neither silent nor reported
    // twice.
    EXPECT_EQ(warnings, 5);
    EXPECT_EQ(SceneManager::ActiveScene().ObjectCount(), 0u);
}
