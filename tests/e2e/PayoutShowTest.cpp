// The show around the payout in the real scene, the bot playing: the countdown ring beside the leaving
// box, the "+$N" over the money, the bills' flight into the counter's coin and the counter's pulses,
// the win panel's earnings and confetti, and the fail panel's shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/bot/AutoplayBot.h"
#include "app/bot/SceneQueries.h"
#include "content/look/ConfettiShower.h"
#include "content/look/Pictures.h"
#include "game/persistence/PrefManager.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/TutorialController.h"
#include "game/table/Box.h"
#include "game/table/CountdownController.h"
#include "game/table/Money.h"
#include "game/table/ObjectManager.h"
#include "game/table/PayoutLabel.h"
#include "game/table/ProductManager.h"
#include "game/util/EnumExtension.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameTest.h"

namespace {
// A rectangle on the screen, pixels.
struct ScreenRect {
    // The corners start inverted, so an empty rectangle has min at 1e9 and max at -1e9. The first
    // Add pulls both corners onto its point, and a rectangle that got no points overlaps and
    // contains nothing on a real screen.
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
    void Add(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // The comparisons are strict, so rectangles that only share an edge do not overlap, while
    // Contains counts a point on the edge as inside.
    bool Overlaps(const ScreenRect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // Two opposite corners are enough because both rectangles are aligned to the screen's axes.
    bool Inside(const ScreenRect& outer) const { return outer.Contains(min) && outer.Contains(max); }
};

// Where the meshes below `object` show through the main camera.
ScreenRect MeshesOnScreen(const GameObject& object) {
    ScreenRect rect;
    const Camera& camera = *Camera::Main();
    for (const MeshRenderer* renderer : object.GetComponentsInChildren<MeshRenderer>()) {
        // A renderer without a mesh adds no points. If none has one, the result stays empty and an
        // overlap check against it passes trivially, which is why the ring test also counts the
        // frames that had something to see.
        if (renderer->GetMesh() == nullptr) continue;
        const glm::mat4 matrix = renderer->transform().LocalToWorldMatrix();
        // Every vertex is projected, not the corners of a bounding box, so the rectangle fits the
        // drawn shape tightly and a near miss is not reported as an overlap.
        for (const MeshVertex& vertex : renderer->GetMesh()->Vertices())
            rect.Add(
                glm::vec2(camera.WorldToScreenPoint(glm::vec3(matrix * glm::vec4(vertex.position, 1.0f)))));
    }
    return rect;
}

// Where an interface rectangle shows through the orthographic camera that draws it.
ScreenRect RectOnScreen(const Transform& transform) {
    ScreenRect rect;
    const auto* layout = transform.gameObject().GetComponent<RectTransform>();
    const Camera* camera = Camera::OrthographicForLayer(transform.gameObject().Layer());
    // Without a layout or a drawing camera the empty rectangle goes back, so a Contains or Inside
    // check on it fails instead of crashing.
    if (layout == nullptr || camera == nullptr) return rect;
    // Local coordinates are measured from the pivot: a size of 200 x 100 with pivot (0.5, 0.5)
    // runs from (-100, -50) to (100, 50), and with pivot (0, 0) from (0, 0) to (200, 100).
    const glm::vec2 min = -layout->Pivot() * layout->SizeDelta();
    const glm::vec2 max = min + layout->SizeDelta();
    // All four corners are needed, since a rotated rectangle can have its screen extremes at any
    // of them.
    for (const glm::vec2 corner : {min, max, glm::vec2(min.x, max.y), glm::vec2(max.x, min.y)})
        rect.Add(glm::vec2(camera->WorldToScreenPoint(transform.TransformPoint({corner.x, corner.y, 0.0f}))));
    return rect;
}

// The place in the drawing order of the last camera that draws `layer` (later cameras draw on top).
long LastDrawerOf(int layer) {
    const std::vector<Camera*> cameras = Camera::AllCameras();
    // Stays -1 when no camera draws the layer, which compares as below every real drawer.
    long last = -1;
    for (size_t i = 0; i < cameras.size(); ++i)
        if (cameras[i]->DrawsLayer(layer)) last = static_cast<long>(i);
    return last;
}

class PayoutShow : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Assets::SetRoot(PACKLINE_ASSETS_DIR);
    }
    // Lets the bot play, calling `watch` after every frame, until `done` holds; false on time out.
    template <class Watch, class Done>
    bool Play(AutoplayBot& bot, float seconds, Watch watch, Done done) {
        // Seconds become frames at 60 a second, so 30 s allows 1800 frames.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            // The bot acts first, the engine then runs the frame, and the watcher sees the
            // finished state of that frame.
            bot.BeforeFrame();
            Engine::Frame(FRAME);
            watch();
        }
        // Asked once more, so a condition met in the very last frame still counts as success.
        return done();
    }
    static bool WinOpen() { return SceneQueries::PanelOpen(CanvasManager::Instance()->gameWinPanel); }
};

// The window's portrait and a tall phone's screen: the ring and the box must stay apart on both.
class CountdownRingPlace : public PayoutShow, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        PayoutShow::SetUp();
        // The size is set before the test body calls LoadMain, so the scene loads on the screen
        // under test.
        Screen::SetSize(GetParam().x, GetParam().y);
    }
    void TearDown() override {
        // The screen size is static state, so it goes back to the default for the tests that
        // follow.
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
        PayoutShow::TearDown();
    }
};
INSTANTIATE_TEST_SUITE_P(Screens, CountdownRingPlace,
                         ::testing::Values(glm::ivec2(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT),
                                           glm::ivec2(1170, 2532)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             // Test names may hold only letters, digits and underscores, hence an
                             // "x" between the sizes, as in 1170x2532.
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

TEST_P(CountdownRingPlace, TheCountdownRingStaysBesideTheLeavingBoxWithADeliveryTruckInIt) {
    LoadMain();
    bool counting = false;
    bool paid = false;
    ActionManager::OrderComplated += [&] { counting = true; };
    ActionManager::GiveTheMoney += [&] { paid = true; };
    AutoplayBot bot(1);
    Box* box = ProductManager::Instance()->box.Get();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->label);
    const auto timers = SceneManager::ActiveScene().FindObjectsOfType<CountdownController>(true);
    ASSERT_EQ(timers.size(), 1u);
    // The timer's parent holds the whole display, ring and truck together, so its rectangle is
    // what must keep clear of the box.
    Transform& display = *timers[0]->parent;

    int framesSeen = 0;
    int labelFrames = 0;
    const ScreenRect screen{{0.0f, 0.0f},
                            {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}};
    ASSERT_TRUE(Play(
        bot, 30.0f,
        [&] {
            // Only frames between the completed order and the money are judged, and only while the
            // display is active.
            if (!counting || paid || !display.gameObject().ActiveInHierarchy()) return;
            ++framesSeen;
            const ScreenRect ring = RectOnScreen(display);
            const ScreenRect label = MeshesOnScreen(box->label->gameObject());
            // A label outside the screen cannot meet the ring, so only frames where it is at least
            // partly visible count as evidence.
            if (label.Overlaps(screen)) ++labelFrames;
            EXPECT_FALSE(ring.Overlaps(label))
                << "the ring covers the box's label at " << Time::time() << " s";
            EXPECT_FALSE(ring.Overlaps(MeshesOnScreen(box->gameObject())))
                << "the ring covers the box at " << Time::time() << " s";
        },
        [&] { return paid; }));
    // More than 60 frames, a second of play, must have been checked; otherwise the expectations in
    // the watcher could pass by hardly running.
    EXPECT_GT(framesSeen, 60);
    EXPECT_GT(labelFrames, 10) << "the label was hardly on screen: the check saw little";

    // A truck inside the ring, drawn in front of it.
    const Image* truck = nullptr;
    // The truck is recognised by the identity of its sprite, so the icon function has to hand out
    // the same object that the display uses.
    for (const Image* image : display.gameObject().GetComponentsInChildren<Image>())
        if (image->GetSprite() == DeliveryTruckIcon().get()) truck = image;
    ASSERT_NE(truck, nullptr);
    EXPECT_TRUE(RectOnScreen(truck->transform()).Inside(RectOnScreen(display)));
    // A higher sibling index is drawn later and so on top; the two indices can be compared only
    // under a common parent.
    EXPECT_GT(truck->transform().GetSiblingIndex(), timers[0]->filledImage->transform().GetSiblingIndex());
}

TEST_F(PayoutShow, BillsFlyFaceOnIntoTheCoinTheCounterPulsesOnEachArrivalAndEndsOnTheBalance) {
    LoadMain();
    std::vector<float> payouts;
    // Negative means the money has not dropped yet; the handler replaces it with the time of the
    // drop.
    float dropped = -1.0f;
    ActionManager::SetMoney += [&](float amount) { payouts.push_back(amount); };
    ActionManager::GiveTheMoney += [&] { dropped = Time::time(); };
    AutoplayBot bot(1);
    ProductManager& table = *ProductManager::Instance();
    CanvasManager& hud = *CanvasManager::Instance();
    Transform& counter = *hud.GetMoneyArea();
    const Transform* coin = counter.Find("Coin");
    ASSERT_NE(coin, nullptr);
    const Camera& ortho = *ObjectManager::Instance()->OrthoCamera();
    // A camera looks along its own negative z axis, so turning that axis by the camera's rotation
    // gives the viewing direction in the world.
    const glm::vec3 cameraForward =
        glm::normalize(ortho.transform().Rotation()) * glm::vec3(0.0f, 0.0f, -1.0f);
    const float counterScale = counter.LocalScale().x;
    const auto labels = SceneManager::ActiveScene().FindObjectsOfType<PayoutLabel>(true);
    ASSERT_EQ(labels.size(), 1u);
    const Label& payoutText = *labels[0]->gameObject().GetComponentInChildren<Label>(true);

    // While the table is played, the interface takes one camera pass, the counter's own camera is off.
    const size_t cameraPasses = Camera::AllCameras().size();

    // Holds for each bill the time it was first seen on the interface layer. The frame numbers of
    // arrivals and pulses go into sets, so two bills landing in one frame would leave fewer
    // entries than bills and fail the count at the end.
    std::map<const Money*, float> tookOff;
    std::set<long> arrivalFrames;
    std::set<long> pulseFrames;
    float lastScale = counterScale;
    int faceChecks = 0;
    bool labelChecked = false;
    ASSERT_TRUE(Play(
        bot, 30.0f,
        [&] {
            const float now = Time::time();
            if (dropped >= 0.0f && !labelChecked && now > dropped + PayoutLabel::POP_SECONDS &&
                labels[0]->gameObject().ActiveInHierarchy()) {
                // Risen over the middle of the pile, showing what the level is about to pay.
                labelChecked = true;
                const glm::vec3 pile =
                    Camera::Main()->WorldToScreenPoint(Money::PileCentre(*table.spawnPoint));
                const ScreenRect shown = RectOnScreen(labels[0]->transform());
                // Screen y grows upwards, so the label's lower edge must be higher than the pile's
                // centre.
                EXPECT_GT(shown.min.y, pile.y);
                // The point takes the label's own middle height, which leaves only the horizontal
                // question: the pile's centre must lie within the label's width.
                EXPECT_TRUE(shown.Contains({pile.x, 0.5f * (shown.min.y + shown.max.y)}));
            }
            for (const Ref<Money>& entry : table.Monies()) {
                const Money* money = entry.Get();
                // A bill's move to the interface layer is what marks its take-off; bills still on
                // the table are skipped.
                if (money == nullptr || money->gameObject().Layer() != Layers::UI) continue;
                // try_emplace stores the time only on the first sighting and returns the stored
                // one afterwards: a bill first seen at 12.0 s has a since of 0 then and of 0.5 at
                // 12.5 s.
                const float since = now - tookOff.try_emplace(money, now).first->second;
                const Transform& bill = money->transform();
                if (since >= Money::FACE_CAMERA_SECONDS && since < 1.0f) {
                    // The bill's face is its local y axis. Facing the camera squarely gives a dot
                    // product of -1 with the viewing direction, and a leaning bill comes closer to
                    // 0. With a lean of 20 degrees, the extra degree of tolerance would put the
                    // limit at -cos 21°, about -0.934.
                    const glm::vec3 face = glm::normalize(bill.Rotation()) * glm::vec3(0.0f, 1.0f, 0.0f);
                    EXPECT_LT(glm::dot(face, cameraForward),
                              -std::cos(glm::radians(Money::FACE_LEAN_DEGREES + 1.0f)))
                        << "a bill flies edge-on " << since << " s after take-off";
                    ++faceChecks;
                }
                // The flight starts in the frame of the take-off and takes 1 s of tween time, so it ends in
                // the frame one frame short of 1 s after the take-off was seen.
                if (since >= 1.0f - FRAME - 1e-4f && since < 1.0f - 1e-4f) {
                    // The window is one frame wide with both edges shifted by the same small
                    // margin, so rounding does not let a bill land in two frames or in none.
                    arrivalFrames.insert(Time::frameCount());
                    EXPECT_LT(LastDrawerOf(coin->gameObject().Layer()),
                              LastDrawerOf(bill.gameObject().Layer()))
                        << "the bill is drawn under the coin";
                    EXPECT_NEAR(bill.Position().x, coin->Position().x, 1e-3f);
                    EXPECT_NEAR(bill.Position().y, coin->Position().y, 1e-3f);
                }
            }
            const float scale = counter.LocalScale().x;
            // A pulse is a frame in which the counter grew. As these frames must equal the
            // arrivals, each pulse has to jump up within one frame and then only shrink; growth
            // spread over several frames would add extra entries.
            if (scale > lastScale + 1e-4f) pulseFrames.insert(Time::frameCount());
            lastScale = scale;
        },
        WinOpen));
    EXPECT_TRUE(labelChecked) << "the +$N label never showed over the pile";
    EXPECT_EQ(cameraPasses, 2u) << "the table's camera and the interface's";
    EXPECT_EQ(tookOff.size(), static_cast<size_t>(ProductManager::MONEY_COUNT));
    // An average of more than 30 checked frames for each bill, so the facing test covers a real
    // part of the flight.
    EXPECT_GT(faceChecks, ProductManager::MONEY_COUNT * 30);
    EXPECT_EQ(arrivalFrames.size(), static_cast<size_t>(ProductManager::MONEY_COUNT));
    EXPECT_EQ(pulseFrames, arrivalFrames) << "one pulse for each arrival, in its frame";
    // Play stops when the win panel opens, so the last pulse must have died down by then.
    EXPECT_FLOAT_EQ(counter.LocalScale().x, counterScale) << "the pulses settle back";

    ASSERT_EQ(payouts.size(), 1u);
    EXPECT_EQ(payoutText.Text(), "+" + EnumExtension::ToMoney(payouts[0]));
    EXPECT_EQ(hud.moneyText->Text(), EnumExtension::ToMoney(PrefManager::GetMoney()));
    EXPECT_EQ(hud.earnedText->Text(), "+" + EnumExtension::ToMoney(payouts[0]));
}

TEST_F(PayoutShow, ConfettiFallsBehindTheWinPanelsText) {
    LoadMain();
    AutoplayBot bot(1);
    ASSERT_TRUE(Play(
        bot, 30.0f, [] {}, WinOpen));
    GameObject& panel = *CanvasManager::Instance()->gameWinPanel;
    const auto showers = panel.GetComponentsInChildren<ConfettiShower>();
    ASSERT_EQ(showers.size(), 1u) << "the confetti is not in the win panel";

    // The canvas draws in tree order, later on top: every piece comes before every word of the panel.
    std::vector<const Component*> order;
    // The lambda receives itself as an argument in order to recurse, and needs the explicit void
    // because its return type cannot be deduced while it is calling itself. An object's components
    // are listed before those of its children, and the children in sibling order.
    auto walk = [&](auto&& self, const GameObject& object) -> void {
        for (const auto& component : object.Components()) order.push_back(component.get());
        for (const Transform* child : object.transform().Children()) self(self, child->gameObject());
    };
    walk(walk, panel);
    auto position = [&](const Component* component) {
        // A component missing from the list gets the list's size, a position after all others, so
        // a piece that was not found fails the comparison with the words.
        return std::find(order.begin(), order.end(), component) - order.begin();
    };
    const auto words = panel.GetComponentsInChildren<Label>();
    ASSERT_GE(words.size(), 3u);  // the title, the earnings and the button's caption
    const auto pieces = showers[0]->gameObject().GetComponentsInChildren<Image>();
    ASSERT_FALSE(pieces.empty());
    for (const Image* piece : pieces)
        for (const Label* word : words) EXPECT_LT(position(piece), position(word)) << word->Text();
    EXPECT_GT(position(pieces.front()), position(panel.GetComponentsInChildren<Image>().front()))
        << "the panel's background hides the confetti";

    // And the pieces do pass behind the title.
    const Label* title = panel.transform().Find("Title")->gameObject().GetComponent<Label>();
    const ScreenRect titleRect = RectOnScreen(title->transform());
    bool behindTitle = false;
    // Up to 180 frames, 3 s, run without the bot, so it does not press anything on the panel while
    // the pieces fall.
    for (int frame = 0; frame < 180 && !behindTitle; ++frame) {
        Engine::Frame(FRAME);
        for (const Image* piece : pieces) {
            // Disabled pieces are not drawn and do not count; for the others the position, not the
            // whole rectangle, must lie within the title.
            if (piece->Enabled() &&
                titleRect.Contains(glm::vec2(Camera::OrthographicForLayer(Layers::UI)
                                                 ->WorldToScreenPoint(piece->transform().Position()))))
                behindTitle = true;
        }
    }
    EXPECT_TRUE(behindTitle);
}

TEST_F(PayoutShow, TheFailPanelShakesInAndComesToRestWhereItStands) {
    // The tutorial step and the level are stored before LoadMain, so that the scene starts from
    // them.
    TutorialController::StoreStep(TutorialStep::Finished);
    PrefManager::SetLevel(2);
    LoadMain();
    AutoplayBot bot(1, 1);
    GameObject& panel = *CanvasManager::Instance()->gameFailPanel;
    // Read before play begins, so the shake cannot have moved the panel yet.
    const float rest = panel.transform().LocalPosition().x;
    ASSERT_TRUE(Play(
        bot, 60.0f, [] {}, [&] { return panel.ActiveInHierarchy(); }));
    // Both extremes start at the resting place and widen as the panel swings.
    float left = rest;
    float right = rest;
    // The 40 frames, two thirds of a second, have to cover the whole shake, because the position
    // is compared with the resting place straight afterwards.
    for (int frame = 0; frame < 40 && panel.ActiveInHierarchy(); ++frame) {
        Engine::Frame(FRAME);
        left = std::min(left, panel.transform().LocalPosition().x);
        right = std::max(right, panel.transform().LocalPosition().x);
    }
    // The panel must swing to both sides by more than 0.3 of the shake's size: for a size of 10
    // units, beyond 3 to the left and 3 to the right.
    EXPECT_LT(left, rest - 0.3f * CanvasManager::SHAKE_CANVAS_UNITS);
    EXPECT_GT(right, rest + 0.3f * CanvasManager::SHAKE_CANVAS_UNITS);
    EXPECT_FLOAT_EQ(panel.transform().LocalPosition().x, rest);
    EXPECT_NEAR(panel.transform().LocalScale().x, 1.0f, 1e-5f);
}
}  // namespace
