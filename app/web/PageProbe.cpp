// What a script on the page needs to play the game by touch as a person would (the browser test
// uses it): what the screen shows, and where on the page the things to touch are, in page pixels
// from the canvas's top-left. It reads the scene and changes nothing.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/bot/SceneQueries.h"
#include "app/web/BrowserCanvas.h"
#include "game/frame/LevelScriptable.h"
#include "game/frame/Managers.h"
#include "game/production/ProductChoiser.h"
#include "game/production/ProductsActiveButton.h"
#include "game/production/ProductsGroup.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/SettingSwitch.h"
#include "game/screen/SettingsPanel.h"
#include "game/table/Box.h"
#include "game/table/GameProduct.h"
#include "game/table/Money.h"
#include "game/table/ProductManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using namespace SceneQueries;
using nlohmann::json;

namespace {
// A missing place becomes JSON null, so a script must check for null before it taps.
json PagePoint(std::optional<glm::vec2> screen) {
    if (!screen) return nullptr;
    const glm::vec2 page = BrowserCanvas::ScreenToPage(*screen);
    return json::array({page.x, page.y});
}

// Callers pass nullptr for a button that does not exist or belongs to a closed panel, so the
// lookup must accept it.
json PageCentre(const Button* button) {
    return PagePoint(ScreenCentre(button));
}

// For things on the table, seen through the main camera; the projected z is dropped, as a tap
// needs only x and y.
json WorldPoint(const glm::vec3& world) {
    Camera* camera = Camera::Main();
    if (camera == nullptr) return nullptr;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    return PagePoint(glm::vec2(screen.x, screen.y));
}

// A UI object's rectangle on the page, [left, top, right, bottom] in page pixels.
json PageRect(const GameObject* object) {
    if (object == nullptr || !object->ActiveInHierarchy()) return nullptr;
    const auto* rect = object->GetComponent<RectTransform>();
    // UI is measured with the orthographic camera that draws the object's layer, not with the main
    // camera.
    const Camera* camera = Camera::OrthographicForLayer(object->Layer());
    if (rect == nullptr || camera == nullptr) return nullptr;
    // Start far outside the page on the wrong sides, so that the first corner replaces both.
    glm::vec2 low(1e9f);
    glm::vec2 high(-1e9f);
    for (const glm::vec3& corner : rect->GetWorldCorners()) {
        // The page's y runs down, so the minimum and maximum are taken after the conversion. On a
        // screen 1000 pixels high at 0.5 page pixels each, corners at y 200 and 600 become 400 and
        // 200: the top is 200.
        const glm::vec2 page = BrowserCanvas::ScreenToPage(glm::vec2(camera->WorldToScreenPoint(corner)));
        low = glm::min(low, page);
        high = glm::max(high, page);
    }
    return json::array({low.x, low.y, high.x, high.y});
}

// One entry per product to pick, in the order of the level's orders.
json Picks(const LevelScriptable& level) {
    json picks = json::array();
    for (const LevelOrders& order : level.LevelOrders()) {
        ProductsGroup* group = GroupOf(order.productType);
        ProductsActiveButton* tab = TabOf(order.productType);
        // The colour's number is the index into the group's chooser list; one beyond the list's
        // end gives no chooser rather than a bad read.
        const auto colour = static_cast<size_t>(order.colorType);
        const ProductChoiser* chooser = group != nullptr && colour < group->productsChoiserList.size()
                                            ? group->productsChoiserList[colour].Get()
                                            : nullptr;
        // A missing tab or chooser still makes an entry, so the number of picks matches the
        // orders.
        const json pick = {{"tab", PageCentre(tab ? tab->groupButton.Get() : nullptr)},
                           {"groupShown", GroupShown(group)},
                           {"chooser", PageCentre(chooser ? chooser->productChoiserButton.Get() : nullptr)}};
        // An order for three of a product adds the same entry three times, one for each pick the
        // player makes.
        for (int n = 0; n < order.orderCount; ++n) picks.push_back(pick);
    }
    return picks;
}

// The label drawn smallest on the page: its text and its glyph height (the font size, from the
// lowest descender to the highest ascender) in page pixels, as the canvas's camera draws it now.
json SmallestLabel() {
    json smallest = nullptr;
    float smallestPixels = 0.0f;
    for (const Canvas* canvas : SceneManager::ActiveScene().FindObjectsOfType<Canvas>()) {
        const Camera* camera = canvas->GetCamera();
        if (camera == nullptr) continue;
        for (const Label* label : canvas->gameObject().GetComponentsInChildren<Label>()) {
            // Hidden and empty labels are skipped, or one that nobody sees could be reported as
            // the smallest.
            if (!label->gameObject().ActiveInHierarchy() || label->VisibleText().empty()) continue;
            const Transform& place = label->transform();
            // Two points in the label's own space, its origin and one font size above it, go
            // through the transform and the camera, so the scale of the label and its parents
            // counts.
            const glm::vec3 foot = camera->WorldToScreenPoint(place.TransformPoint({0.0f, 0.0f, 0.0f}));
            const glm::vec3 top =
                camera->WorldToScreenPoint(place.TransformPoint({0.0f, label->FontSize(), 0.0f}));
            // Points 40 screen pixels apart at 0.5 page pixels each measure 20. Taking the
            // distance rather than the difference in y keeps this right for a rotated label.
            const float pixels =
                glm::length(glm::vec2(top - foot)) * BrowserCanvas::CssPixelsPerScreenPixel();
            // The null check takes the first label whatever its size; of equal sizes the first one
            // found stays.
            if (smallest.is_null() || pixels < smallestPixels) {
                smallestPixels = pixels;
                smallest = {{"text", label->VisibleText()}, {"px", pixels}};
            }
        }
    }
    return smallest;
}

// The settings: the gear, whether the panel is open, and each switch's place, state and whether it
// takes taps on this device.
json Settings(const SettingsPanel& settings) {
    // The gear is looked up even while the panel is shut, since it is what opens it. The close
    // button and the switches get a place only while it is open.
    json state = {{"gear", PageCentre(settings.gameObject().GetComponent<Button>())},
                  {"open", settings.IsOpen()},
                  {"close", PageCentre(settings.IsOpen() ? settings.closeButton.Get() : nullptr)},
                  {"switches", json::object()}};
    for (const Ref<SettingSwitch>& row : settings.switches) {
        if (!row) continue;
        // Keyed by the setting's stored key, so a script finds a switch without depending on the
        // order of the rows.
        state["switches"][row->setting.key] = {
            {"on", row->On()},
            {"available", row->available},
            {"at", PageCentre(settings.IsOpen() ? row->gameObject().GetComponent<Button>() : nullptr)}};
    }
    return state;
}

json Table(ProductManager& table) {
    // These values stand when there is no box, so the script finds the same keys either way.
    json state = {{"boxReady", false},
                  {"drop", nullptr},
                  {"loose", json::array()},
                  {"canTape", false},
                  {"monies", json::array()}};
    const Box* box = table.box.Get();
    if (box != nullptr) {
        // A box still being scaled up does not count: with a default x scale of 2 it is ready
        // above 1.98. The small margin avoids an exact comparison of floats.
        state["boxReady"] = box->gameObject().ActiveInHierarchy() &&
                            box->transform().LocalScale().x > 0.99f * box->defaultScale.x;
        state["drop"] = WorldPoint(FreeDropPlace(*box, table));
        state["canTape"] = box->canTouch;
    }
    // Products already in the box are left out, so the list shrinks as the player packs. Empty
    // references are skipped.
    for (const Ref<GameProduct>& product : table.Products()) {
        if (product && !product->InBox())
            state["loose"].push_back(WorldPoint(product->transform().Position()));
    }
    for (const Ref<Money>& money : table.Monies()) {
        if (money) state["monies"].push_back(WorldPoint(money->transform().Position()));
    }
    return state;
}
}  // namespace

// Called by the page's script; returns the state as JSON text. Keys for the HUD, picks, table and
// settings are absent when their object does not exist, so a script must test for them.
extern "C" EMSCRIPTEN_KEEPALIVE const char* packline_probe() {
    // Static, so the returned pointer stays valid after the call; the next probe overwrites the
    // text, so the caller must copy it first.
    static std::string answer;
    json state = {{"scale", BrowserCanvas::CssPixelsPerScreenPixel()},
                  {"time", Time::time()},
                  {"smallestLabel", SmallestLabel()}};
    CanvasManager* hud = CanvasManager::Instance();
    if (hud != nullptr) {
        // A missing label gives an empty string instead of leaving the key out.
        state["level"] = hud->levelText ? hud->levelText->Text() : "";
        state["money"] = hud->moneyText ? hud->moneyText->Text() : "";
        state["ordersPanel"] = PageRect(hud->ordersPanel.Get());
        // An active panel counts as open only once its y scale is almost full, so that a script
        // does not tap buttons that are still moving.
        state["choosing"] = hud->productionPanel && hud->productionPanel->ActiveInHierarchy() &&
                            hud->productionPanel->transform().LocalScale().y > 0.99f;
        state["won"] = PanelOpen(hud->gameWinPanel);
        state["failed"] = PanelOpen(hud->gameFailPanel);
        // Reads "won" back from the state, so it must come after that key is set. The button is
        // offered only for a win, not after a failed level.
        state["next"] = PageCentre(state["won"] ? EndButton(hud->gameWinPanel) : nullptr);
    }
    if (const LevelScriptable* level = Managers::CurrentLevel()) {
        state["picks"] = Picks(*level);
    }
    if (ProductManager* table = ProductManager::Instance()) state["table"] = Table(*table);
    if (const SettingsPanel* settings = SettingsPanel::Instance()) state["settings"] = Settings(*settings);
    answer = state.dump();
    return answer.c_str();
}
