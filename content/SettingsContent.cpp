/*
 * Builds the gear button and the settings overlay it opens, with a row per setting, a reset
 * button, a close button and a question before the reset. The SettingsPanel component on the gear
 * is the meeting point: each builder stores the objects it makes in that component's fields, and
 * the component drives them later. The rows come from a table that pairs a caption with a stored
 * preference and an optional action, so a new setting is mostly a new table entry.
 */
#include <functional>
#include <string>

#include "content/MainSceneParts.h"
#include "content/SceneBuilding.h"
#include "content/audio/SoundSwitch.h"
#include "content/look/Pictures.h"
#include "game/persistence/PrefManager.h"
#include "game/screen/SettingSwitch.h"
#include "game/screen/SettingsPanel.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasEdgeAnchor.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace SceneBuilding;

namespace {
const glm::vec4 DIM{0.0f, 0.0f, 0.0f, 0.4f};
const glm::vec4 ROW_BACK{0.96f, 0.90f, 0.82f, 1.0f};

// Layout in canvas units of the 1080 x 1920 reference (origin at the screen's centre, y up).
const glm::vec2 GEAR_POSITION{MainScene::SETTINGS_BUTTON_X, MainScene::TOP_BAR_Y};
const glm::vec2 GEAR_SIZE{110.0f, 110.0f};  // as the other buttons of the top bar
const glm::vec2 PANEL_SIZE{880.0f, 1400.0f};
const glm::vec2 ROW_SIZE{780.0f, 135.0f};
constexpr float FIRST_ROW_Y = 445.0f;
// Rows are 135 units high, so this spacing leaves a gap of 15 between them.
constexpr float ROW_SPACING = 150.0f;
const glm::vec2 TRACK_SIZE{190.0f, 96.0f};
// The track reaches from 170 to 360 in the row, which ends at 390, so 30 units stay free on the
// right.
constexpr float TRACK_X = 265.0f;
constexpr float KNOB_SIZE = 80.0f;
const glm::vec2 QUESTION_SIZE{820.0f, 620.0f};

// Far past the reference screen, so that it dims (and takes the taps of) any taller or wider one.
Button* Dim(Scene& scene, Transform* parent) {
    Image* dim = UiImage(scene, "Dim", parent, {0.0f, 0.0f}, {4000.0f, 6000.0f}, nullptr, DIM);
    // The button makes the dimmed area react to taps; the caller stores it as the "outside" button
    // of the panel it lies behind.
    return dim->gameObject().AddComponent<Button>();
}

SettingSwitch* BuildSwitch(Scene& scene, Transform* panel, float y, const std::string& name,
                           PrefManager::Switch setting, bool available) {
    Image* row = UiImage(scene, name + " Switch", panel, {0.0f, y}, ROW_SIZE,
                         ButtonBackground(ROW_SIZE).get(), ROW_BACK);
    row->gameObject().AddComponent<Button>();
    // An unavailable setting gets a smaller font, because its caption is longer by " (phones
    // only)" and has to fit the same 540 units beside the track.
    Label* caption = UiLabel(scene, "Caption", &row->transform(), {-95.0f, 4.0f}, {540.0f, 110.0f},
                             available ? 56.0f : 48.0f, INK);
    caption->SetHorizontalAlignment(HorizontalAlignment::Left);
    caption->SetText(available ? name : name + " (phones only)");
    Image* track = UiImage(scene, "Track", &row->transform(), {TRACK_X, 0.0f}, TRACK_SIZE,
                           ButtonBackground(TRACK_SIZE).get(), SettingSwitch::OFF_COLOR);
    // The knob is a child of the track, so its offset counts from the track's middle. Track colour
    // and knob position both start in the off state, whatever the stored preference is.
    Image* knob = UiImage(scene, "Knob", &track->transform(), {-SettingSwitch::KNOB_OFFSET, 2.0f},
                          glm::vec2(KNOB_SIZE), GlowDot().get(), WHITE);
    knob->SetSprite(ButtonBackground(glm::vec2(KNOB_SIZE)).get());
    // The switch sits on the row, together with the row's button, so the whole row is the tap
    // target and not just the track.
    SettingSwitch* control = row->gameObject().AddComponent<SettingSwitch>();
    control->setting = setting;
    control->track = track;
    control->knob = &knob->transform();
    control->caption = caption;
    control->available = available;
    return control;
}

// The question before a reset, over the panel: what is lost, and the two answers.
void BuildResetQuestion(Scene& scene, Transform* overlay, SettingsPanel& settings) {
    // As a child of the overlay the question disappears with it. It has its own dim, which also
    // covers the settings panel, so a tap beside the question reaches outsideQuestionButton and
    // not the rows below.
    GameObject* question = UiObject(scene, "Reset Question", overlay, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    settings.resetQuestion = question;
    settings.outsideQuestionButton = Dim(scene, &question->transform());
    GameObject* panel = UiObject(scene, "Panel", &question->transform(), {0.0f, 40.0f}, QUESTION_SIZE);
    UiImage(scene, "Background", &panel->transform(), {0.0f, 0.0f}, QUESTION_SIZE,
            PanelBackground(QUESTION_SIZE).get(), PANEL);
    UiLabel(scene, "Title", &panel->transform(), {0.0f, 205.0f}, {760.0f, 110.0f}, 78.0f, INK)
        ->SetText("Reset progress?");
    Label* text = UiLabel(scene, "Text", &panel->transform(), {0.0f, 35.0f}, {740.0f, 210.0f}, 44.0f, INK);
    // The text is not set here; the label is handed to the settings component. Wrapping keeps a
    // long sentence within the 740 units of width.
    text->SetWordWrap(true);
    settings.resetText = text;
    settings.confirmResetButton = TextButton(scene, "Reset", &panel->transform(), {-190.0f, -190.0f},
                                             {330.0f, 140.0f}, "Reset", RETRY_BUTTON);
    settings.cancelResetButton = TextButton(scene, "Cancel", &panel->transform(), {190.0f, -190.0f},
                                            {330.0f, 140.0f}, "Cancel", ACTION_BUTTON);
}
}  // namespace

void MainScene::BuildSettings(Scene& scene, Transform* canvas) {
    Image* gear = UiImage(scene, "Settings Button", canvas, GEAR_POSITION, GEAR_SIZE,
                          ButtonBackground(GEAR_SIZE).get(), RETRY_BUTTON);
    gear->gameObject().AddComponent<Button>();
    UiImage(scene, "Icon", &gear->transform(), {0.0f, 4.0f}, GEAR_SIZE * 0.8f, GearIcon().get());
    // The position is given for the 1920-unit reference height, where y = 880 is 80 below the top;
    // the anchor ties the button to the top edge on other heights.
    gear->gameObject().AddComponent<CanvasEdgeAnchor>()->SetEdge(CanvasEdgeAnchor::Edge::Top);

    GameObject* overlay = UiObject(scene, "Settings", canvas, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    // Hidden from the start, before the panel's first frame hides it as well.
    overlay->SetActive(false);
    // The component sits on the gear and not on the overlay, because the gear stays active while
    // the overlay is hidden.
    SettingsPanel* settings = gear->gameObject().AddComponent<SettingsPanel>();
    settings->panel = overlay;
    settings->outsideButton = Dim(scene, &overlay->transform());
    GameObject* panel = UiObject(scene, "Panel", &overlay->transform(), {0.0f, 0.0f}, PANEL_SIZE);
    // The panel's own background takes the taps between its rows: only a tap beside it closes it.
    UiImage(scene, "Background", &panel->transform(), {0.0f, 0.0f}, PANEL_SIZE,
            PanelBackground(PANEL_SIZE).get(), PANEL)
        ->gameObject()
        .AddComponent<Button>();
    UiLabel(scene, "Title", &panel->transform(), {0.0f, 595.0f}, {780.0f, 120.0f}, 88.0f, INK)
        ->SetText("Settings");

    // Sound goes through the sound switch, which mutes what already plays; analytics stop at once
    // when turned off and start again from the next start.
    struct Row {
        const char* name;
        PrefManager::Switch setting;
        bool available;
        std::function<void(bool)> onChange;
    };
    // The order here is the order on screen and in settings->switches. Entries with {} hold an
    // empty std::function, which throws when called, so it must be tested before use. Whether
    // vibration is available is read once, while the scene is built.
    const Row rows[] = {
        {"Sound", PrefManager::SOUND, true, [](bool on) { SoundSwitch::Store(on); }},
        {"Vibration", PrefManager::VIBRATION, SettingsPanel::deviceCanVibrate, {}},
        {"Colour symbols", PrefManager::COLOUR_SYMBOLS, true, {}},
        {"Large text", PrefManager::LARGE_TEXT, true, {}},
        {"Reduced motion", PrefManager::REDUCED_MOTION, true, {}},
        {"Analytics", PrefManager::ANALYTICS, true,
         [](bool on) {
             if (!on) Analytics::TurnOff();
         }},
    };
    float y = FIRST_ROW_Y;
    for (const Row& row : rows) {
        SettingSwitch* control =
            BuildSwitch(scene, &panel->transform(), y, row.name, row.setting, row.available);
        // The action is copied into the switch, as this table is gone when the function returns.
        control->onChange = row.onChange;
        settings->switches.emplace_back(control);
        y -= ROW_SPACING;
    }

    // After six rows y is 445 - 6 * 150 = -455, so this button is centred at -465 and ends at
    // -530, just above the close button's top at -540. The close button's place is fixed: a
    // seventh row would push this one to -615, on top of it, unless the spacing or the panel
    // changes too.
    settings->resetButton = TextButton(scene, "Reset Progress", &panel->transform(), {0.0f, y - 10.0f},
                                       {560.0f, 130.0f}, "Reset progress", RETRY_BUTTON);
    settings->closeButton = TextButton(scene, "Close", &panel->transform(), {0.0f, -610.0f}, {440.0f, 140.0f},
                                       "Close", ACTION_BUTTON);
    // Built last, so that the question comes after the panel among the overlay's children and lies
    // over it.
    BuildResetQuestion(scene, &overlay->transform(), *settings);
}
