// The colour symbols in the real scene: the choosers' badges and the products' marks show while the
// switch is on, each in its colour's shape, and follow a change of the switch at once.
#include <gtest/gtest.h>

#include <vector>

#include "content/look/SymbolLooks.h"
#include "game/persistence/PrefManager.h"
#include "game/production/ColourSymbols.h"
#include "game/production/ProductChoiser.h"
#include "game/production/ProductsGroup.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/TutorialController.h"
#include "game/table/GameProduct.h"
#include "game/table/ProductManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/support/GameTest.h"

namespace {
class ColourSymbolMarks : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Two orders whose picks never finish the level: choosing goes on throughout.
        WriteLevel(1, nlohmann::json::array(
                          {{{"colorType", "Green"}, {"productType", "HeadPhone"}, {"orderCount", 6}},
                           {{"colorType", "Yellow"}, {"productType", "HeadPhone"}, {"orderCount", 6}}}));
        PrefManager::ChangeTutorialIndex(static_cast<int32_t>(TutorialStep::Finished));
        LoadMain();
        CanvasManager* canvas = SceneManager::ActiveScene().FindObjectOfType<CanvasManager>();
        ASSERT_NE(canvas, nullptr);
        for (int frame = 0; frame < 1200 && !canvas->productionPanel->ActiveSelf(); ++frame) RunFrames(1);
        ASSERT_TRUE(canvas->productionPanel->ActiveSelf());
        RunFrames(2);
    }

    // The choosers of the group shown now.
    static std::vector<ProductChoiser*> ShownChoosers() {
        std::vector<ProductChoiser*> shown;
        for (ProductChoiser* chooser : SceneManager::ActiveScene().FindObjectsOfType<ProductChoiser>())
            shown.push_back(chooser);
        return shown;
    }
    static GameObject& Badge(const ProductChoiser& chooser) {
        Transform* badge = chooser.transform().Find("Colour Symbol");
        EXPECT_NE(badge, nullptr);
        return badge->gameObject();
    }
    // The badges' parent, with a badge on top and one underneath.
    static GameObject& Marks(const GameProduct& product) {
        Transform* marks = product.transform().Find("Model/Colour Marks");
        EXPECT_NE(marks, nullptr);
        return marks->gameObject();
    }
    static void Pick(LevelOrderColorType colour) {
        for (ProductChoiser* chooser : ShownChoosers()) {
            if (chooser->ColorType() == colour) chooser->productChoiserButton->Click();
        }
    }
    static std::vector<GameProduct*> OnTable() {
        std::vector<GameProduct*> products;
        for (const Ref<GameProduct>& product : ProductManager::Instance()->Products())
            if (product) products.push_back(product.Get());
        return products;
    }
};

TEST_F(ColourSymbolMarks, ChoosersShowTheirColoursShapeWhileTheSwitchIsOn) {
    const std::vector<ProductChoiser*> choosers = ShownChoosers();
    ASSERT_EQ(choosers.size(), ColourSymbols::ROWS.size());
    for (bool on : {false, true, false}) {
        SCOPED_TRACE(on);
        ColourSymbols::Store(on);
        RunFrames(1);
        for (const ProductChoiser* chooser : choosers) {
            GameObject& badge = Badge(*chooser);
            EXPECT_EQ(badge.ActiveSelf(), on);
            EXPECT_EQ(badge.GetComponent<Image>()->GetSprite(), SymbolPicture(chooser->ColorType()).get());
        }
    }
    // A group shown later shows its badges as soon as it appears.
    ColourSymbols::Store(true);
    std::vector<ProductChoiser*> hidden;
    for (ProductChoiser* chooser : SceneManager::ActiveScene().FindObjectsOfType<ProductChoiser>(true))
        if (!chooser->gameObject().ActiveInHierarchy()) hidden.push_back(chooser);
    ASSERT_FALSE(hidden.empty());
    hidden.front()->productsGroup->GroupActive(true);
    RunFrames(1);
    EXPECT_TRUE(Badge(*hidden.front()).ActiveSelf());
}

TEST_F(ColourSymbolMarks, AProductWearsThePickedColoursShapeWhileTheSwitchIsOn) {
    // Picked while off: no mark; on, each product takes its own colour's shape.
    Pick(LevelOrderColorType::Green);
    RunSeconds(0.5f);
    ColourSymbols::Store(true);
    Pick(LevelOrderColorType::Yellow);
    // The pick's product is made before its colour is known: drawn now, it shows no badge rather than
    // another colour's.
    for (const GameProduct* product : OnTable()) {
        if (product->ColorType() != LevelOrderColorType::Yellow) continue;
        const GameObject& marks = Marks(*product);
        for (const MeshRenderer* face : marks.GetComponentsInChildren<MeshRenderer>(true))
            EXPECT_TRUE(!marks.ActiveSelf() || face->GetMesh() == SymbolMesh(LevelOrderColorType::Yellow));
    }
    RunSeconds(0.5f);
    const std::vector<GameProduct*> products = OnTable();
    ASSERT_EQ(products.size(), 2u);
    for (const GameProduct* product : products) {
        SCOPED_TRACE(static_cast<int>(product->ColorType()));
        const GameObject& marks = Marks(*product);
        EXPECT_TRUE(marks.ActiveSelf());
        const std::vector<MeshRenderer*> faces = marks.GetComponentsInChildren<MeshRenderer>(true);
        ASSERT_EQ(faces.size(), 2u);
        for (const MeshRenderer* face : faces) {
            EXPECT_EQ(face->GetMesh(), SymbolMesh(product->ColorType()));
            EXPECT_FALSE(face->CastsShadows());
        }
        // One faces up from the product as it lies, the other down.
        const glm::vec3 up = faces[0]->transform().Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
        const glm::vec3 down = faces[1]->transform().Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
        EXPECT_GT(up.y, 0.9f);
        EXPECT_LT(down.y, -0.9f);
    }
    EXPECT_NE(SymbolMesh(LevelOrderColorType::Green), SymbolMesh(LevelOrderColorType::Yellow));
    ColourSymbols::Store(false);
    RunFrames(1);
    for (const GameProduct* product : products) EXPECT_FALSE(Marks(*product).ActiveSelf());
}
}  // namespace
