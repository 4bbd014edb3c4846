/*
 * Turns game events and changes of state into raised cues. Awake and Start connect the handlers to
 * signals and buttons, while Update polls the tutorial, the tabs, the products and the box. Some
 * handlers raise their cue at once; a pick's correctness and the clicks on tabs and styles are
 * only noted, and the next Update judges them once the other listeners have run. The polling
 * methods compare the present state with the one remembered from the frame before, so a cue marks
 * a change and does not repeat while the state lasts.
 */
#include "content/audio/SoundCues.h"

#include <cmath>

#include "content/audio/CuePitch.h"
#include "content/audio/Sounds.h"
#include "game/frame/ActionManager.h"
#include "game/frame/GameManager.h"
#include "game/production/ProductsActiveButton.h"
#include "game/screen/StyleShop.h"
#include "game/screen/TutorialController.h"
#include "game/table/Box.h"
#include "game/table/BoxGeometry.h"
#include "game/table/GameProduct.h"
#include "game/table/ProductManager.h"
#include "game/util/RunExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"

void SoundCues::Awake() {
    ActionManager::ProductChoised.Connect<&SoundCues::OnPick>(this);
    ActionManager::UndoChoised.Connect<&SoundCues::OnUndo>(this);
    ActionManager::SetMoney.Connect<&SoundCues::OnMoney>(this);
    ActionManager::ActiveDragable.Connect<&SoundCues::OnDragable>(this);
    ActionManager::CollectAllMonies.Connect<&SoundCues::OnCollect>(this);
}

void SoundCues::Start() {
    // Without a game manager at this point the win and fail cues stay unconnected; the rest still
    // works.
    if (GameManager* game = GameManager::Instance()) {
        game->GameWin.Connect<&SoundCues::OnWin>(this);
        game->GameFail.Connect<&SoundCues::OnFail>(this);
    }
    for (ProductsActiveButton* tab : gameObject().scene().FindObjectsOfType<ProductsActiveButton>(true)) {
        Button* button = tab->groupButton.Get();
        if (button == nullptr) continue;
        // The tab is held through a Ref and looked up again on the click, so the listener does
        // nothing if the tab has gone by then.
        button->AddListener(WhileAlive(this, [tab = Ref<ProductsActiveButton>(tab)](SoundCues& self) {
            if (ProductsActiveButton* clicked = tab.Get()) self.OnTabClicked(*clicked);
        }));
    }
    WatchStyleClicks();
}

void SoundCues::WatchStyleClicks() {
    StyleShop* shop = gameObject().scene().FindObjectOfType<StyleShop>(true);
    if (shop == nullptr) return;
    for (size_t i = 0; i < shop->swatches.size(); ++i) {
        Button* button = shop->swatches[i].button.Get();
        if (button == nullptr) continue;
        // The swatch's index doubles as the style number that WatchTabs later passes to Owns.
        const auto style = static_cast<int32_t>(i);
        button->AddListener(WhileAlive(this, [shop = Ref<StyleShop>(shop), style](SoundCues& self) {
            self.clickedStyleShop_ = shop;
            self.clickedStyle_ = style;
        }));
    }
}

void SoundCues::Update() {
    WatchTutorial();
    WatchTabs();
    WatchProducts();
    WatchBox();
}

void SoundCues::OnPick(ProductType, LevelOrderColorType, Material*) {
    // Counted before the pitch is taken, since PickPitch numbers picks from 1: with picks_ at 0
    // the first pick plays at 1, the second two semitones higher, about 1.12.
    Sounds::Raise(Cue::Pick, PickPitch(++picks_));
    // The tutorial judges the pick in its own handler, which may run after this one.
    checkWrongPick_ = true;
}

void SoundCues::OnUndo(ProductType, LevelOrderColorType) {
    // Stepping back lets the next pick reuse the pitch of the one undone; the test keeps the count
    // from going negative.
    if (picks_ > 0) --picks_;
    Sounds::Raise(Cue::Undo);
}

void SoundCues::OnMoney(float amount) {
    // The payout adds money; only a purchase takes it away.
    if (amount < 0.0f) Sounds::Raise(Cue::TabBought);
}

void SoundCues::OnDragable(Dragable* dragable) {
    if (dragable != nullptr) Sounds::Raise(Cue::PickUp);
}

void SoundCues::OnCollect() {
    // Every bill tapped raises the collection; the bills fly once.
    if (collected_) return;
    collected_ = true;
    for (int index = 0; index < COIN_COUNT; ++index) {
        const float pitch = CoinPitch(index, COIN_COUNT);
        // The whole run is scheduled here in one go: bill 0 sounds after FIRST_COIN_SECONDS and
        // each later one COIN_STEP_SECONDS after the one before, with its pitch already worked
        // out.
        RunExtension::After(FIRST_COIN_SECONDS + COIN_STEP_SECONDS * static_cast<float>(index),
                            WhileAlive(this, [pitch](SoundCues&) { Sounds::Raise(Cue::Coin, pitch); }));
    }
}

void SoundCues::OnWin() {
    Sounds::Raise(Cue::Win);
}

void SoundCues::OnFail() {
    Sounds::Raise(Cue::Fail);
}

void SoundCues::OnTabClicked(ProductsActiveButton& tab) {
    // The tab's own click may come after this one: it is judged in this frame's update.
    clickedTab_ = &tab;
}

void SoundCues::WatchTabs() {
    ProductsActiveButton* tab = clickedTab_.Get();
    // Cleared as soon as it is read, so a click is judged once and gives at most one knock.
    clickedTab_ = nullptr;
    // A purchase made by this click has already set purchasedProduct, so only a tab that is still
    // locked knocks.
    if (tab != nullptr && !tab->purchasedProduct) Sounds::Raise(Cue::TabLocked);
    // A box style the balance could not pay for answers as a locked tab does.
    StyleShop* shop = clickedStyleShop_.Get();
    clickedStyleShop_ = nullptr;
    if (shop != nullptr && !shop->Owns(clickedStyle_)) Sounds::Raise(Cue::TabLocked);
}

void SoundCues::WatchTutorial() {
    if (!checkWrongPick_) return;
    // Dropped before the tutorial is looked up, so a pick made without an active tutorial is not
    // judged in some later frame.
    checkWrongPick_ = false;
    const TutorialController* tutorial = TutorialController::Instance();
    if (tutorial == nullptr || !tutorial->gameObject().ActiveInHierarchy() || tutorial->picks.empty()) return;
    if (!tutorial->picks.back().right) Sounds::Raise(Cue::WrongPick);
}

void SoundCues::WatchProducts() {
    ProductManager* manager = ProductManager::Instance();
    if (manager == nullptr) return;
    // Products leave the manager's list once they are in the box: keep watching the ones seen.
    for (const Ref<GameProduct>& seen : manager->Products()) {
        if (!seen) continue;
        bool known = false;
        for (const WatchedProduct& watched : products_) known = known || watched.product.Get() == seen.Get();
        // A new entry starts with the product's present state, so one first seen already resting
        // or boxed makes no sound for it.
        if (!known) products_.push_back({seen, seen->IsResting(), seen->InBox()});
    }
    const Box* box = manager->box.Get();
    for (WatchedProduct& watched : products_) {
        GameProduct* product = watched.product.Get();
        if (product == nullptr) continue;
        const bool resting = product->IsResting();
        const bool inBox = product->InBox();
        if (inBox && !watched.inBox) Sounds::Raise(Cue::Drop);
        if (resting && !watched.resting && !inBox) {
            // A product that comes to rest inside the box is a drop, counted a moment later.
            bool overBox = false;
            if (box != nullptr) {
                // Only x and z are compared, so a product at any height above the box's footprint
                // counts as over it and its landing stays silent; Drop follows when InBox turns
                // true.
                const glm::vec3 offset = product->transform().Position() - box->transform().Position();
                const glm::vec3 half = 0.5f * BoxGeometry::SIZE * box->defaultScale;
                overBox = std::abs(offset.x) < half.x && std::abs(offset.z) < half.z;
            }
            if (!overBox) Sounds::Raise(Cue::Land);
        }
        // Stored after both tests, which need the previous frame's values to see a change.
        watched.resting = resting;
        watched.inBox = inBox;
    }
}

void SoundCues::WatchBox() {
    ProductManager* manager = ProductManager::Instance();
    Box* box = manager ? manager->box.Get() : nullptr;
    if (box == nullptr) return;
    if (const Animator* animator = box->boxAnimator.Get()) {
        // The first state seen is taken as the open one, and the first departure from it as the
        // closing; boxClosed_ then keeps later states silent.
        if (boxOpenState_.empty()) boxOpenState_ = animator->CurrentState();
        if (!boxClosed_ && animator->CurrentState() != boxOpenState_) {
            boxClosed_ = true;
            Sounds::Raise(Cue::BoxClose);
        }
    }
    if (box->canTouch) {
        // tapeHeld_ still holds the last frame's canTouch here, so the rip is reset only in the
        // first frame of a touchable spell and then follows the tape head without a break.
        if (!tapeHeld_) tapeRip_.Reset();
        if (const Transform* head = box->tape.Get())
            tapeRip_.Follow(TapeRip::Progress(head->LocalPosition().x));
    }
    tapeHeld_ = box->canTouch;
    const Transform* label = box->label.Get();
    const bool labelShown = label != nullptr && label->gameObject().ActiveInHierarchy();
    // Sounds on the frame the label turns active; if it is hidden and shown again, the stamp
    // sounds again.
    if (labelShown && !labelShown_) Sounds::Raise(Cue::Stamp);
    labelShown_ = labelShown;
}
