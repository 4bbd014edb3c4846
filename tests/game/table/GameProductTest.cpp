#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/table/Dragable.h"
#include "platform/input/ScriptedPointer.h"
#include "tests/support/TableScene.h"

namespace {
using GameProductTest = TableScene;

GameObject* HandedOut(ParticleManager& pool, ParticleType type) {
    for (const UsingParticles& record : pool.actives) {
        if (record.poolType == type && !record.list.empty()) return record.list.back().Get();
    }
    return nullptr;
}
}  // namespace

TEST_F(GameProductTest, PicksLandAroundTheSpawnPointAndPopInAsDraggableBodies) {
    BuildTable({Order("Orange", "NailPolish", 1)});
    const ProductType kinds[] = {ProductType::NailPolish, ProductType::Ring, ProductType::Lipstick};
    const LevelOrderColorType colours[] = {LevelOrderColorType::Blue, LevelOrderColorType::Green,
                                           LevelOrderColorType::Orange, LevelOrderColorType::Yellow};
    std::vector<Ref<GameProduct>> picked;
    for (int i = 0; i < 40; ++i) {
        const ProductType kind = kinds[i % 3];
        const LevelOrderColorType colour = colours[i % 4];
        GameProduct* product = Pick(kind, colour);
        ASSERT_NE(product, nullptr);
        picked.emplace_back(product);

        // Without a production panel there is no chooser to fly from: the pick appears on its spot,
        // the first one no earlier pick holds (they all lie where they landed).
        EXPECT_EQ(product->tableSpot, i);
        const glm::vec3 offset = product->transform().Position() - SPAWN - manager->pickSpots.Offset(i);
        EXPECT_LE(std::abs(offset.x), 0.04f);
        EXPECT_LE(std::abs(offset.z), 0.04f);
        EXPECT_FLOAT_EQ(offset.y, 0.0f);
        EXPECT_FALSE(product->Flying());
        EXPECT_EQ(product->transform().LocalScale(), glm::vec3(0.0f)) << "the pop-in starts from nothing";
        EXPECT_EQ(product->ProductType(), kind);
        EXPECT_EQ(product->ColorType(), colour);
        EXPECT_EQ(product->gameObject().GetComponentInChildren<MeshRenderer>()->GetMaterial(),
                  &MaterialFor(colour));
        for (Transform* child : product->transform().Children())
            EXPECT_EQ(child->gameObject().Layer(), Layers::DEFAULT);
        ASSERT_TRUE(product->productBody);
        EXPECT_FALSE(product->productBody->IsKinematic());
        EXPECT_TRUE(product->dragable);
    }
    EXPECT_EQ(manager->Products().size(), 40u);

    RunSeconds(0.35f);
    for (const Ref<GameProduct>& product : picked) {
        ASSERT_TRUE(product);
        EXPECT_EQ(product->transform().LocalScale(), glm::vec3(PRODUCT_SIZE));
        EXPECT_EQ(product->transform().Parent(), &manager->transform());
        ASSERT_TRUE(product->glowParticle) << "no glow after the pop-in";
        EXPECT_EQ(product->glowParticle->transform().Parent(), &product->transform());
        EXPECT_TRUE(product->glowParticle->ActiveInHierarchy());
    }
}

TEST_F(GameProductTest, SparkGoesBackToThePoolHalfASecondAfterThePickEvenWhenThePickIsUndone) {
    BuildTable({Order("Orange", "NailPolish", 1)});
    const float pickedAt = Time::time();
    Pick(ProductType::NailPolish, LevelOrderColorType::Orange);
    GameObject* spark = HandedOut(*particles, ParticleType::ObjectChoised);
    ASSERT_NE(spark, nullptr);
    Ref<GameObject> sparkRef(spark);
    ASSERT_TRUE(manager->RemoveProduct(ProductType::NailPolish, LevelOrderColorType::Orange));

    float returnedAt = -1.0f;
    for (int frame = 0; frame < 60 && returnedAt < 0.0f; ++frame) {
        Engine::Frame(FRAME);
        ASSERT_TRUE(sparkRef) << "the spark went down with the product";
        if (!spark->ActiveSelf()) returnedAt = Time::time();
    }
    ASSERT_GE(returnedAt, 0.0f);
    EXPECT_NEAR(returnedAt - pickedAt, 0.5f, 1.5f * FRAME);
    EXPECT_EQ(HandedOut(*particles, ParticleType::ObjectChoised), nullptr);
    EXPECT_TRUE(manager->Products().empty());
}

// Held products are not packed: a product counts once it rests in the box free, however it got there,
// and only once; a counted product stays where it was counted.
TEST_F(GameProductTest, AProductCountsOnceItRestsInTheBoxFreeAndIsThenFixedThere) {
    BuildTable({Order("Blue", "Ring", 1), Order("Orange", "NailPolish", 1)});
    GameProduct* ring = Pick(ProductType::Ring, LevelOrderColorType::Blue);
    Pick(ProductType::NailPolish, LevelOrderColorType::Orange);
    RunSeconds(1.0f);
    OpenBox();
    ScriptedPointer pointer;
    auto runScript = [&] {
        while (!pointer.Done()) Engine::Frame(FRAME);
        RunSeconds(1.0f);
    };

    // Carried into the box and held there: not counted while held.
    pointer.Press(ScreenOf(ring->transform().Position()));
    pointer.MoveTo(ScreenOf(BOX_POSITION)).Wait(60);
    Engine::Frame(FRAME);
    ASSERT_TRUE(ring->dragable->CanDrag()) << "the press did not pick the ring up";
    while (!pointer.Done()) Engine::Frame(FRAME);
    EXPECT_NEAR(ring->transform().Position().x, BOX_POSITION.x, 0.05f)
        << "the ring was not carried over the box";
    EXPECT_EQ(manager->inBoxProductCount, 0);
    GameObject* glow = ring->glowParticle.Get();
    ASSERT_NE(glow, nullptr);

    // Let go inside it: counted once it has come to rest, and its glow goes back.
    pointer.Release();
    runScript();
    EXPECT_EQ(manager->inBoxProductCount, 1);
    EXPECT_TRUE(ring->InBox());
    EXPECT_FALSE(ring->glowParticle);
    EXPECT_FALSE(glow->ActiveSelf()) << "the glow was not returned to the pool";
    EXPECT_NE(glow->transform().Parent(), &ring->transform());

    // Fixed there: a drag out of the box does not pick it up, and it is never counted twice.
    const glm::vec3 counted = ring->transform().Position();
    EXPECT_FALSE(ring->productBody) << "a counted product keeps a body that can move it";
    pointer.Drag(ScreenOf(counted), ScreenOf({1.5f, 0.0f, -1.0f}), 30).Wait(60);
    runScript();
    EXPECT_FALSE(ring->dragable->CanDrag());
    EXPECT_LT(glm::distance(ring->transform().Position(), counted), 1e-3f);
    EXPECT_EQ(manager->inBoxProductCount, 1);
    EXPECT_EQ(box->products.size(), 1u);
    EXPECT_TRUE(fails.empty());
}

namespace {
struct RestCase {
    const char* name;
    // Run before every frame of half a second; `frame` counts from 0.
    std::function<void(GameProduct&, int frame)> beforeFrame;
    bool rests;
};
void PrintTo(const RestCase& row, std::ostream* out) {
    *out << row.name;
}

const std::vector<RestCase> REST_CASES = {
    {"LyingStill", [](GameProduct&, int) {}, true},
    // Wedged between fixed products, a body can shake for good without going anywhere.
    {"JitteringInPlace",
     [](GameProduct& product, int frame) {
         product.productBody->SetVelocity({frame % 2 == 0 ? 0.5f : -0.5f, 0.0f, 0.0f});
     },
     true},
    {"SlidingAcrossTheTable",
     [](GameProduct& product, int) {
         product.productBody->SetVelocity({0.4f, 0.0f, 0.0f});
     },
     false},
    {"Held", [](GameProduct& product, int) { product.productBody->SetIsKinematic(true); }, false},
};

class ProductRest : public TableScene, public ::testing::WithParamInterface<RestCase> {};
}  // namespace

TEST_P(ProductRest, AFreeProductRestsOnceItStaysPut) {
    BuildTable({Order("Orange", "NailPolish", 1)});
    GameProduct* product = Pick(ProductType::NailPolish, LevelOrderColorType::Orange);
    RunSeconds(1.0f);
    ASSERT_TRUE(product->IsResting()) << "it never settled on the table";

    // Lifted and let go: from the first physics step up there on, it does not rest on the way down,
    // however slowly it starts (a frame may pass without a step).
    product->transform().SetPosition(product->transform().Position() + glm::vec3(0.0f, 1.0f, 0.0f));
    product->productBody->SetVelocity(glm::vec3(0.0f));
    for (int frame = 0; frame < 20; ++frame) {
        Engine::Frame(FRAME);
        if (frame > 0) {
            EXPECT_FALSE(product->IsResting()) << "frame " << frame << " of the fall";
        }
    }
    RunSeconds(1.0f);

    for (int frame = 0; frame < 30; ++frame) {
        GetParam().beforeFrame(*product, frame);
        Engine::Frame(FRAME);
    }
    EXPECT_EQ(product->IsResting(), GetParam().rests);
}

INSTANTIATE_TEST_SUITE_P(GameProduct, ProductRest, ::testing::ValuesIn(REST_CASES),
                         [](const ::testing::TestParamInfo<RestCase>& info) {
                             return std::string(info.param.name);
                         });
