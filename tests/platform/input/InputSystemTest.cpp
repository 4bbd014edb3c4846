/*
 * Plays scripted presses through real engine frames and compares who received them. A
 * ScriptedPointer queues moves, presses and releases, and Run steps frames until they are used up;
 * probes on colliders and listeners on buttons append to one log, which the tests compare. SetUp
 * resets the engine, installs input and physics and builds two cameras and a canvas, so tests with
 * a table of cases call TearDown and SetUp again for each case. Screen positions are in pixels,
 * with y growing upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Pointer.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace {

// Appends "<name> down" / "<name> up" to a shared log.
class PressProbe : public Component {
public:
    PressProbe(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnPointerDown() override { log_.push_back(name_ + " down"); }
    void OnPointerUp() override { log_.push_back(name_ + " up"); }

private:
    // Refers to the fixture's log, so the probes have to be destroyed before the fixture;
    // TearDown's engine reset sees to that.
    std::vector<std::string>& log_;
    std::string name_;
};

// The table scene seen by an unrotated main camera at the origin, and a canvas far away seen by an
// orthographic camera. On the 540 x 960 screen the orthographic camera shows 96 pixels per world unit.
class InputSystemTest : public ::testing::Test {
public:
    // Half of the 540 x 960 screen. The main camera looks straight through this point, and the
    // canvas centre shows here too.
    static constexpr glm::vec2 CENTRE{270.0f, 480.0f};
    // Far off to the side, so that the canvas and the table products do not share a place in the
    // world, although they overlap on the screen.
    static constexpr glm::vec3 CANVAS{100.0f, 0.0f, 0.0f};

    void SetUp() override {
        // The reset comes first, since the systems and objects set up below belong to the engine's
        // fresh state.
        Engine::Reset();
        Pointer::Reset();
        log.clear();
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
        Input::Install();
        Physics::Install();

        main = GameObject::Create("Main Camera")->AddComponent<Camera>();
        main->SetIsMain(true);
        // Leaves out the UI layer, so a world press must pass over objects on it, even those with
        // a collider.
        main->SetCullingMask(Layers::ALL & ~Layers::Mask("UI"));

        GameObject* uiCameraObject = GameObject::Create("UI Camera");
        // Stands 10 units in front of the canvas plane and, unrotated, looks along -z onto it.
        uiCameraObject->transform().SetPosition(CANVAS + glm::vec3(0.0f, 0.0f, 10.0f));
        uiCamera = uiCameraObject->AddComponent<Camera>();
        uiCamera->SetOrthographic(true);
        // The size is half the visible height: 5 units up and 5 down over 960 pixels give 96
        // pixels per unit.
        uiCamera->SetOrthographicSize(5.0f);
        uiCamera->SetCullingMask(Layers::Mask("UI"));

        canvas = GameObject::Create("Canvas");
        canvas->SetLayer(Layers::UI);
        canvas->transform().SetPosition(CANVAS);
    }
    void TearDown() override {
        // The pointer's state is cleared as well, so a press left held by one test or case does
        // not carry into the next.
        Pointer::Reset();
        Engine::Reset();
    }

    // A 2 x 2 x 2 box on the table, `depth` in front of the main camera, under the screen centre.
    GameObject* Product(const std::string& name, float depth = 10.0f) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition({0.0f, 0.0f, -depth});
        object->AddComponent<BoxCollider>()->SetSize({2.0f, 2.0f, 2.0f});
        // The probe sits on the same object as the collider, which is where a hit delivers its
        // press.
        object->AddComponent<PressProbe>(log, name);
        return object;
    }

    // A button of 2 x 2 world units (192 x 192 pixels) centred at `offset` from the canvas centre.
    Button* MakeButton(const std::string& name, glm::vec2 offset = glm::vec2(0.0f),
                       Transform* parent = nullptr) {
        // Without a given parent the button goes directly under the canvas, where creation order
        // is sibling order.
        GameObject* object = GameObject::Create(name, parent != nullptr ? parent : &canvas->transform());
        object->SetLayer(Layers::UI);
        // Set as a world position, so the offset counts from the canvas centre even when the
        // button hangs under another object.
        object->transform().SetPosition(CANVAS + glm::vec3(offset, 0.0f));
        object->AddComponent<RectTransform>()->SetSizeDelta({2.0f, 2.0f});
        auto* button = object->AddComponent<Button>();
        // The name is copied into the listener because the caller's string may be gone by the time
        // of a click. A button logs only its click, unlike a probe, which logs both ends of a
        // press.
        button->AddListener([this, name] { log.push_back(name + " click"); });
        return button;
    }

    // Steps frames until the script is used up and the pointer has no transition waiting, then one
    // more to settle. The limit of 100 frames makes a script that never finishes fail its test
    // instead of hanging it. A press without a release stays held when this returns, so a later
    // Run can go on from there.
    void Run(ScriptedPointer& pointer) {
        for (int i = 0; i < 100 && !(pointer.Done() && !Pointer::HasPendingTransition()); ++i)
            Engine::Frame(1.0f / 60.0f);
        Engine::Frame(1.0f / 60.0f);
    }

    std::vector<std::string> log;
    Camera* main = nullptr;
    Camera* uiCamera = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(InputSystemTest, PressOnColliderGoesToEveryComponentAndItsEndFollowsWherever) {
    GameObject* product = Product("Product");
    product->AddComponent<PressProbe>(log, "Second probe");
    // Must stay silent in both halves of the press, though it sits on the pressed object.
    product->AddComponent<PressProbe>(log, "Disabled probe")->SetEnabled(false);
    GameObject* other = Product("Other");
    other->transform().SetPosition({0.0f, -6.0f, -10.0f});  // below, at the bottom of the screen

    ScriptedPointer pointer;
    // No release is queued, so the press is still held when the log is checked.
    pointer.Press(CENTRE).Wait(2);
    Run(pointer);
    EXPECT_EQ(log, (std::vector<std::string>{"Product down", "Second probe down"}));
    // The object is remembered, not the component, which is why both enabled probes hear of the
    // end as well.
    EXPECT_EQ(Input::System().PressedObject(), product);

    // Released over the other product: the end still goes to the pressed one.
    const glm::vec2 overOther = glm::vec2(main->WorldToScreenPoint({0.0f, -6.0f, -10.0f}));
    pointer.MoveTo(overOther).Release();
    Run(pointer);
    EXPECT_EQ(log, (std::vector<std::string>{"Product down", "Second probe down", "Product up",
                                             "Second probe up"}));
    // The release forgets the pressed object.
    EXPECT_EQ(Input::System().PressedObject(), nullptr);
}

// What a press at the screen centre reaches, depending on what lies under it.
TEST_F(InputSystemTest, WorldPressTakesTheNearestSolidColliderTheMainCameraDraws) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture anything and are handed the
        // fixture instead.
        void (*build)(InputSystemTest&);
        std::vector<std::string> expected;
    };
    // "Far" is built before "Near", so taking the first collider created would give the wrong
    // answer. In the trigger and UI cases the object to skip lies at depth 5, ahead of the
    // expected one at 10, so distance alone would choose wrongly.
    const std::vector<Case> cases = {
        {"nothing under the pointer", [](InputSystemTest&) {}, {}},
        {"nearest of two",
         [](InputSystemTest& t) {
             t.Product("Far", 20.0f);
             t.Product("Near", 5.0f);
         },
         {"Near down", "Near up"}},
        {"a trigger in front is passed through",
         [](InputSystemTest& t) {
             t.Product("Trigger", 5.0f)->GetComponent<BoxCollider>()->SetIsTrigger(true);
             t.Product("Solid", 10.0f);
         },
         {"Solid down", "Solid up"}},
        {"the main camera skips the UI layer",
         [](InputSystemTest& t) {
             t.Product("Flying money", 5.0f)->SetLayer(Layers::UI);
             t.Product("Table product", 10.0f);
         },
         {"Table product down", "Table product up"}},
        {"an inactive object takes no press",
         [](InputSystemTest& t) { t.Product("Hidden", 5.0f)->SetActive(false); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case an empty scene and an empty log. The framework's own SetUp and TearDown
        // still run around the whole test, so this one ends with a scene that the final TearDown
        // clears.
        TearDown();
        SetUp();
        c.build(*this);
        ScriptedPointer pointer;
        pointer.Tap(CENTRE);
        Run(pointer);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(InputSystemTest, NoMainCameraMeansNoWorldPress) {
    Product("Product");
    // The camera still exists and draws; it just no longer counts as the main one that world
    // presses are cast from.
    main->SetIsMain(false);
    ScriptedPointer pointer;
    pointer.Tap(CENTRE);
    Run(pointer);
    EXPECT_TRUE(log.empty());
}

TEST_F(InputSystemTest, ObjectDestroyedDuringThePressGetsNoRelease) {
    GameObject* product = Product("Product");
    ScriptedPointer pointer;
    pointer.Press(CENTRE);
    // Returns with the pointer down and the product remembered as pressed.
    Run(pointer);
    Object::Destroy(product);
    Engine::Frame(1.0f / 60.0f);  // gone at the end of this frame
    // The release comes after the product was freed. It must not reach the old probe, so the log
    // still holds only the first half.
    pointer.Release();
    Run(pointer);
    EXPECT_EQ(log, (std::vector<std::string>{"Product down"}));
}

// The button lies over the world product in the middle of the screen.
TEST_F(InputSystemTest, ButtonsTakePressesBeforeTheWorld) {
    // The button reaches 96 pixels from the centre, so 150 is beyond its edge.
    const glm::vec2 outside = CENTRE + glm::vec2(0.0f, 150.0f);  // off the button, still over the product
    struct Case {
        const char* name;
        // Changes the button before the press; the product beneath stays the same in every case.
        void (*setup)(Button&);
        glm::vec2 release;
        std::vector<std::string> expected;
    };
    // A press belongs to whoever took it at the start. Released outside, the button gives no
    // click, yet the product gets neither a down nor an up. In the later cases the button cannot
    // take the press, so the product gets both ends.
    const std::vector<Case> cases = {
        {"released inside: click, the world sees nothing", [](Button&) {}, CENTRE, {"Button click"}},
        {"released outside: no click, and the world still sees nothing", [](Button&) {}, outside, {}},
        {"not interactable: the press falls through to the world",
         [](Button& b) { b.SetInteractable(false); },
         CENTRE,
         {"Product down", "Product up"}},
        {"disabled component: the same",
         [](Button& b) { b.SetEnabled(false); },
         CENTRE,
         {"Product down", "Product up"}},
        {"inactive object: the same",
         [](Button& b) { b.gameObject().SetActive(false); },
         CENTRE,
         {"Product down", "Product up"}},
        {"on a layer no orthographic camera draws: not pressable",
         [](Button& b) { b.gameObject().SetLayer(Layers::DEFAULT); },
         CENTRE,
         {"Product down", "Product up"}},
        {"no rectangle: not pressable",
         [](Button& b) { Object::Destroy(b.gameObject().GetComponent<RectTransform>()); },
         CENTRE,
         {"Product down", "Product up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // On the screen the product lies under the button, although in the world they are 100
        // units apart.
        Product("Product");
        Button* button = MakeButton("Button");
        c.setup(*button);
        Engine::Frame(1.0f / 60.0f);  // a destroyed rectangle goes at the end of the frame
        ScriptedPointer pointer;
        pointer.Press(CENTRE).MoveTo(c.release).Release();
        Run(pointer);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(InputSystemTest, TopmostButtonTakesThePress) {
    struct Case {
        const char* name;
        void (*build)(InputSystemTest&);
        std::vector<std::string> expected;
    };
    // Within one camera the topmost button is the one drawn last: parents before their children,
    // earlier siblings with all their descendants before later ones. With Panel moved to the end
    // the order is Low, Panel, High, so High wins. Buttons that take no presses are skipped and
    // the search goes on beneath them. Between cameras the drawing order of the cameras decides
    // first.
    const std::vector<Case> cases = {
        {"the later sibling",
         [](InputSystemTest& t) {
             t.MakeButton("First");
             t.MakeButton("Second");
         },
         {"Second click"}},
        {"moved to the front",
         [](InputSystemTest& t) {
             t.MakeButton("First");
             t.MakeButton("Second");
             t.canvas->transform().GetChild(0)->SetAsLastSibling();
         },
         {"First click"}},
        {"a child over its parent, which came later",
         [](InputSystemTest& t) {
             Button* parent = t.MakeButton("Parent");
             t.MakeButton("Child", {}, &parent->transform());
             parent->transform().SetAsFirstSibling();
         },
         {"Child click"}},
        {"a deeper child over a later root's earlier branch",
         [](InputSystemTest& t) {
             GameObject* panel = GameObject::Create("Panel", &t.canvas->transform());
             panel->SetLayer(Layers::UI);
             t.MakeButton("Low");
             t.MakeButton("High", {}, &panel->transform());
             panel->transform().SetAsLastSibling();
         },
         {"High click"}},
        {"a top button that takes no presses lets the one beneath have it",
         [](InputSystemTest& t) {
             t.MakeButton("Beneath");
             t.MakeButton("Top")->SetInteractable(false);
         },
         {"Beneath click"}},
        {"a camera drawn later is on top",
         [](InputSystemTest& t) {
             t.MakeButton("Canvas button");
             GameObject* overlayCamera = GameObject::Create("Overlay Camera");
             overlayCamera->transform().SetPosition({-100.0f, 0.0f, 10.0f});
             auto* camera = overlayCamera->AddComponent<Camera>();
             camera->SetOrthographic(true);
             // The higher depth puts this camera after the UI camera, which keeps its default.
             camera->SetDepth(1.0f);
             const int overlayLayer = Layers::NameToLayer("Overlay");
             // Draws its own layer alone, so the canvas button belongs to the UI camera and the
             // overlay button to this one.
             camera->SetCullingMask(1u << overlayLayer);
             Button* overlay = t.MakeButton("Overlay button");
             overlay->transform().SetParent(nullptr);
             // Placed in front of the overlay camera, far from the canvas; only on the screen do
             // the two buttons cover each other.
             overlay->transform().SetPosition({-100.0f, 0.0f, 0.0f});
             overlay->gameObject().SetLayer(overlayLayer);
             // Puts the button first among the roots. By tree order alone the canvas button would
             // now be on top, so only the camera's depth can make this one win.
             overlay->transform().SetAsFirstSibling();
         },
         {"Overlay button click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.build(*this);
        ScriptedPointer pointer;
        pointer.Tap(CENTRE);
        Run(pointer);
        EXPECT_EQ(log, c.expected);
    }
}

// The rectangle is hit where it shows on the screen, rotated and scaled with its object.
TEST_F(InputSystemTest, ButtonHitFollowsItsRectangleOnScreen) {
    Button* button = MakeButton("Button");
    Transform& t = button->transform();
    t.SetLocalScale({2.0f, 1.0f, 1.0f});    // 4 x 2 world units: 384 x 192 pixels
    t.SetEulerAngles({0.0f, 0.0f, 90.0f});  // turned upright: 192 wide, 384 high
    RectTransform* rect = button->gameObject().GetComponent<RectTransform>();
    // The pivot stays at the object's position, so the rectangle now extends from there instead of
    // around it.
    rect->SetPivot({0.0f, 0.0f});  // turning about the bottom-left corner

    // The pivot sits at the screen centre; turned a quarter to the left, the rectangle spans
    // x from 270 - 192 to 270 and y from 480 to 480 + 384.
    struct Row {
        glm::vec2 screen;
        bool inside;
    };
    // The rectangle covers x 78 to 270 and y 480 to 864. The points (79, 481) and (269, 863) lie
    // one pixel inside opposite corners. (300, 600) would be inside if the turn were ignored,
    // since the unturned rectangle spans x 270 to 654 and y 480 to 672.
    const std::vector<Row> rows = {
        {{200.0f, 600.0f}, true},  {{79.0f, 481.0f}, true},
        {{269.0f, 863.0f}, true},  {{270.0f, 480.0f}, true},  // a corner counts
        {{300.0f, 600.0f}, false}, {{200.0f, 470.0f}, false},
        {{200.0f, 870.0f}, false}, {{70.0f, 600.0f}, false},
    };
    for (const Row& row : rows) {
        // Asks about this one rectangle, without regard to what else lies at the point.
        EXPECT_EQ(InputSystem::Contains(*button, row.screen), row.inside)
            << row.screen.x << ", " << row.screen.y;
    }
    // The search over the scene's buttons must agree with the single test: the button inside its
    // rectangle, null where there is none.
    EXPECT_EQ(InputSystem::ButtonAt({200.0f, 600.0f}), button);
    EXPECT_EQ(InputSystem::ButtonAt({300.0f, 600.0f}), nullptr);

    // With no width the rectangle shrinks to a line through the pivot. The centre was accepted
    // above as a corner, so only the collapse can turn the answer to false.
    t.SetLocalScale({0.0f, 1.0f, 1.0f});
    EXPECT_FALSE(InputSystem::Contains(*button, CENTRE)) << "a collapsed rectangle holds nothing";
}

TEST_F(InputSystemTest, InstallTwiceStepsOnce) {
    // SetUp has installed the system already. A second registration would step the pointer twice
    // per frame.
    Input::Install();
    Product("Product");
    ScriptedPointer pointer;
    pointer.Tap(CENTRE);
    // Exactly one frame, and not Run: a step takes one transition of the tap, so after one step
    // the press is delivered and the release still waits.
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"Product down"})) << "a second step would already have released";
}

}  // namespace
