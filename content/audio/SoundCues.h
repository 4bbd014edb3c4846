#pragma once
// Raises the game's sound cues from beside the game components: it listens to the hub's events and the
// game manager's, and where the game has no event for a moment (a product coming to rest on the
// table, dropping into the box, the box closing, the tape being pulled, the label shown) it looks
// each frame at what the components already show. The components never know it is there.
#include <cstdint>
#include <string>
#include <vector>

#include "content/audio/TapeRip.h"
#include "game/util/EnumController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Dragable;
class GameProduct;
class Material;
class ProductsActiveButton;
class StyleShop;

class SoundCues : public Component {
public:
    // Seconds from the collection to the first bill reaching the counter, and between two bills.
    static constexpr float FIRST_COIN_SECONDS = 1.0f;
    static constexpr float COIN_STEP_SECONDS = 0.05f;
    static constexpr int COIN_COUNT = 20;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct WatchedProduct {
        Ref<GameProduct> product;
        bool resting = false;
        bool inBox = false;
    };

    void OnPick(ProductType type, LevelOrderColorType color, Material* material);
    void OnUndo(ProductType type, LevelOrderColorType color);
    void OnMoney(float amount);
    void OnDragable(Dragable* dragable);
    void OnCollect();
    void OnWin();
    void OnFail();
    void OnTabClicked(ProductsActiveButton& tab);
    void WatchStyleClicks();

    void WatchTutorial();
    void WatchTabs();
    void WatchProducts();
    void WatchBox();

    int picks_ = 0;
    Ref<ProductsActiveButton> clickedTab_;  // a tab clicked this frame, judged once its own click ran
    Ref<StyleShop> clickedStyleShop_;       // the shop of a box style clicked this frame, and the style
    int32_t clickedStyle_ = 0;
    bool checkWrongPick_ = false;  // a pick came: the tutorial has judged it by the next frame
    bool collected_ = false;
    bool boxClosed_ = false;
    bool labelShown_ = false;
    bool tapeHeld_ = false;  // the tape could be pulled last frame
    std::string boxOpenState_;
    TapeRip tapeRip_;
    std::vector<WatchedProduct> products_;
};
