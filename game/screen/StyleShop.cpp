/*
 * Sells and applies box styles, where a swatch's index in the list is also its style number. Awake
 * wires the taps, Start fetches the shared game data and hides the row, and the win decides
 * whether the row appears. A tap goes through Choose, which buys the style first if it is not
 * owned, then records it as worn, passes the data on for saving and redraws the swatches.
 * Ownership and the worn style are read from the game data, so Choose does nothing without it.
 */
#include "game/screen/StyleShop.h"

#include <algorithm>

#include "game/frame/ActionManager.h"
#include "game/frame/GameManager.h"
#include "game/persistence/BoxStyles.h"
#include "game/persistence/GameData.h"
#include "game/persistence/PrefManager.h"
#include "game/production/ProductsActiveButton.h"
#include "game/util/EnumExtension.h"
#include "game/util/ShortOfMoney.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/WhileAlive.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {
// A bought or chosen swatch pops: from this much of its size back to it.
constexpr float POP_FROM = 0.8f;
constexpr float POP_SECONDS = 0.25f;
// The note stands this far above the swatch it answers, canvas units.
constexpr float NOTE_ABOVE = 150.0f;
}  // namespace

void StyleShop::Awake() {
    restX_.clear();
    for (size_t i = 0; i < swatches.size(); ++i) {
        Button* button = swatches[i].button.Get();
        // A missing button still gets an entry, so that restX_ keeps the same indexes as swatches.
        restX_.push_back(button ? button->transform().LocalPosition().x : 0.0f);
        if (button == nullptr) continue;
        const auto style = static_cast<int32_t>(i);
        button->AddListener(WhileAlive(this, [style](StyleShop& self) { self.Choose(style); }));
    }
}

void StyleShop::Start() {
    gameData = ActionManager::GameData.IsEmpty() ? nullptr : ActionManager::GameData.Invoke();
    if (row) row->SetActive(false);
    if (moreMoneyNote) moreMoneyNote->SetActive(false);
    if (GameManager* game = GameManager::Instance()) game->GameWin.Connect<&StyleShop::OnGameWin>(this);
    ShowSwatches();
}

bool StyleShop::AllTabsBought() const {
    const std::vector<ProductsActiveButton*> tabs =
        gameObject().scene().FindObjectsOfType<ProductsActiveButton>(true);
    // The empty check is needed because all_of is true for an empty list, which would show the row
    // in a scene without tabs.
    return !tabs.empty() && std::all_of(tabs.begin(), tabs.end(), [](const ProductsActiveButton* tab) {
        return tab->purchasedProduct;
    });
}

bool StyleShop::Owns(int32_t style) const {
    if (style == BoxStyles::PLAIN) return true;
    // Until the game data is there, the preference store answers instead.
    return gameData ? BoxStyles::Owns(*gameData, style) : PrefManager::IsBoxStyleOwned(style);
}

int32_t StyleShop::WornStyle() const {
    return gameData ? BoxStyles::Worn(*gameData, static_cast<int32_t>(swatches.size())) : BoxStyles::PLAIN;
}

void StyleShop::OnGameWin() {
    // Decided at the win rather than at the start, so a tab bought during this level counts.
    if (row) row->SetActive(AllTabsBought());
    ShowSwatches();
}

void StyleShop::Choose(int32_t style) {
    if (style < 0 || style >= static_cast<int32_t>(swatches.size()) || !gameData) return;
    const Swatch& swatch = swatches[static_cast<size_t>(style)];
    if (!Owns(style)) {
        const float balance = PrefManager::GetMoney();
        // A balance equal to the price is enough. With 120 against a price of 200 the tap is
        // refused and the note is given the missing 80.
        if (balance < swatch.price) {
            if (Button* button = swatch.button.Get()) {
                if (GameObject* note = moreMoneyNote.Get()) {
                    glm::vec3 place = button->transform().LocalPosition();
                    // The resting x is used because the button may be in the middle of a shake
                    // from an earlier tap, and its current x would put the note off centre.
                    place.x = restX_[static_cast<size_t>(style)];
                    place.y += NOTE_ABOVE;
                    note->transform().SetLocalPosition(place);
                }
                ShortOfMoney::Show(button->transform(), restX_[static_cast<size_t>(style)],
                                   moreMoneyNote.Get(), moreMoneyText.Get(), swatch.price - balance,
                                   &shortOfMoneyTag_);
            }
            return;
        }
        {
            // The money spent and the style it bought reach the disk together or not at all.
            PrefManager::Commit purchase;
            // The hub takes a change, not a new balance, hence the negative price.
            if (!ActionManager::SetMoney.IsEmpty()) ActionManager::SetMoney.Invoke(-swatch.price);
            PrefManager::SetBoxStyleOwned(style);
        }
        auto& owned = gameData->ownedBoxStyles;
        if (std::find(owned.begin(), owned.end(), style) == owned.end()) owned.push_back(style);
    }
    // A style already owned comes straight here, so switching between owned styles costs nothing.
    // For a purchase, the commit's scope has ended by now, before the game data is passed on.
    gameData->boxStyle = style;
    if (!ActionManager::UpdateData.IsEmpty()) ActionManager::UpdateData.Invoke(gameData);
    ShowSwatches();
    if (Button* button = swatch.button.Get()) {
        Tweens::Kill(this);
        // A second tap can land while this swatch is still popping. Full size is restored first,
        // since the pop grows back to the size it finds and would otherwise leave the swatch
        // smaller.
        button->transform().SetLocalScale(glm::vec3(1.0f));
        Tweens::ScaleFrom(button->transform(), POP_FROM, POP_SECONDS).SetEase(Ease::OutBack).SetId(this);
    }
}

void StyleShop::ShowSwatches() {
    const int32_t worn = WornStyle();
    for (size_t i = 0; i < swatches.size(); ++i) {
        const Swatch& swatch = swatches[i];
        const auto style = static_cast<int32_t>(i);
        if (Label* caption = swatch.caption.Get()) {
            // Worn is tested before owned, because the worn style is normally owned too and would
            // otherwise read "Use".
            caption->SetText(style == worn ? WEARING
                             : Owns(style) ? OWNED
                                           : EnumExtension::ToMoney(swatch.price));
        }
        if (GameObject* mark = swatch.chosenMark.Get()) mark->SetActive(style == worn);
    }
}
