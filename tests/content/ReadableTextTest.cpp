/*
 * Puts labels with known font sizes under scaled panels on one canvas, plus a label outside it,
 * then runs ReadableText::RaiseSmallLabels once over the scene. Each resulting size is compared
 * with the table row that built the label. Engine::Reset runs before and after the test, so the
 * active scene starts fresh.
 */
#include <gtest/gtest.h>

#include "content/ReadableText.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"

namespace {
class ReadableTextTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};
}  // namespace

TEST_F(ReadableTextTest, RaisesLabelsDrawnBelowTheFloorCountingTheScalesAboveThem) {
    constexpr float FLOOR = ReadableText::MIN_FONT_SIZE;
    struct Case {
        const char* what;
        float fontSize;
        float parentScale;  // of the object between the canvas and the label
        bool active;
        float expected;
    };
    // What counts is font size times panel scale. 50 at scale 0.5 is drawn at 25, so it must grow
    // to 2 * FLOOR; 25 at scale 2 is drawn at 50 and stays. These rows hold only while FLOOR lies
    // between 25 and 50.
    const Case cases[] = {
        {"small", 20.0f, 1.0f, true, FLOOR},
        {"at the floor", FLOOR, 1.0f, true, FLOOR},
        {"large", 60.0f, 1.0f, true, 60.0f},
        {"inside a half-size panel", 50.0f, 0.5f, true, 2.0f * FLOOR},
        {"small but inside a doubled panel", 25.0f, 2.0f, true, 25.0f},
        {"inactive until later", 10.0f, 1.0f, false, FLOOR},
    };
    Scene& scene = SceneManager::ActiveScene();
    GameObject* canvas = scene.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->transform().SetLocalScale(glm::vec3(0.005f));  // the canvas's own scale does not count
    std::vector<Label*> labels;
    for (const Case& row : cases) {
        GameObject* panel = scene.CreateGameObject(row.what);
        panel->transform().SetParent(&canvas->transform(), false);
        panel->transform().SetLocalScale(glm::vec3(row.parentScale));
        GameObject* text = scene.CreateGameObject("Label");
        text->transform().SetParent(&panel->transform(), false);
        Label* label = text->AddComponent<Label>();
        label->SetFontSize(row.fontSize);
        text->SetActive(row.active);
        labels.push_back(label);
    }
    // Has the same size as the inactive row, which is raised, so only the missing canvas explains
    // the difference.
    GameObject* outside = scene.CreateGameObject("Not on a canvas");
    Label* loose = outside->AddComponent<Label>();
    loose->SetFontSize(10.0f);

    ReadableText::RaiseSmallLabels(scene);
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_FLOAT_EQ(labels[i]->FontSize(), cases[i].expected) << cases[i].what;
    }
    EXPECT_FLOAT_EQ(loose->FontSize(), 10.0f) << "a label on no canvas is drawn by nothing";
}
