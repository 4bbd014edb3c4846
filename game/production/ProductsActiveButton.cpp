#include "game/production/ProductsActiveButton.h"

#include <algorithm>

#include "game/frame/ActionManager.h"
#include "game/persistence/GameData.h"
#include "game/persistence/PrefManager.h"
#include "game/util/ButtonListening.h"
#include "game/util/EnumExtension.h"
#include "game/util/Motion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float GROW_SECONDS = 0.25f;
constexpr float SHRINK_SECONDS = 0.1f;

RectTransform* RectOf(const Ref<Image>& image) {
    return image ? image->gameObject().GetComponent<RectTransform>() : nullptr;
}

bool Lists(const GameData& data, int index) {
    const auto& list = data.purchasedProductsIndex;
    return std::find(list.begin(), list.end(), index) != list.end();
}
}  // namespace

int ProductsActiveButton::Index() const {
    return transform().GetSiblingIndex();
}

void ProductsActiveButton::Awake() {
    groupButton = gameObject().GetComponent<Button>();
    groupImage = gameObject().GetComponentInChildren<Image>();
    groupNameText = gameObject().GetComponentInChildren<Label>();
    if (RectTransform* rect = RectOf(groupImage)) defaultSizeImage = rect->SizeDelta();
    SetSettings();
    ListenToClicks<&ProductsActiveButton::ChangeActiveGroup>(groupButton.Get(), this);
    ActionManager::OnDataReaded.Connect<&ProductsActiveButton::OnDataReaded>(this);
    ActionManager::ChangeActiveGroup.Connect<&ProductsActiveButton::OnActiveGroupChanged>(this);
}

void ProductsActiveButton::Start() {
    gameData = ActionManager::GameData.IsEmpty() ? nullptr : ActionManager::GameData.Invoke();
}

void ProductsActiveButton::SetSettings() {
    if (purchasedProduct) {
        if (Label* caption = groupNameText.Get())
            caption->SetText(EnumExtension::ToDescription(productGroupType));
        if (lockSprite) lockSprite->SetActive(false);
        if (Image* image = groupImage.Get()) image->SetSprite(openSprite);
    } else {
        if (Label* caption = groupNameText.Get()) caption->SetText(EnumExtension::ToMoney(openPrice));
        if (lockSprite) lockSprite->SetActive(true);
        if (Image* image = groupImage.Get()) image->SetSprite(closeSprite);
    }
    if (Index() == 0) Grow();
}

void ProductsActiveButton::SetButtonSize(RectTransform& rect, glm::vec2 size, Ease ease, float time) {
    Tweens::Size(rect, size, time).SetEase(ease);
}

void ProductsActiveButton::Grow() {
    if (RectTransform* rect = RectOf(groupImage)) {
        SetButtonSize(*rect, defaultSizeImage + glm::vec2(SELECTED_GROWTH), Motion::PopIn(), GROW_SECONDS);
    }
}

void ProductsActiveButton::ReturnDefaultSize() {
    if (RectTransform* rect = RectOf(groupImage))
        SetButtonSize(*rect, defaultSizeImage, Ease::OutQuad, SHRINK_SECONDS);
}

void ProductsActiveButton::OnDataReaded(const std::shared_ptr<GameData>& data) {
    if (!data) return;
    const int index = Index();
    const bool listed = Lists(*data, index);
    if (purchasedProduct) {
        if (!listed) data->purchasedProductsIndex.push_back(index);
    } else if (listed || PrefManager::IsTabUnlocked(index)) {
        // Either record is enough: the preference store holds the purchase whole with its money, the
        // game data file may be behind it (a failed write) or hold tabs of a save from before the
        // store kept them.
        if (!listed) data->purchasedProductsIndex.push_back(index);
        PrefManager::SetTabUnlocked(index);
        purchasedProduct = true;
        SetSettings();
    }
    if (!ActionManager::UpdateData.IsEmpty()) ActionManager::UpdateData.Invoke(data);
}

void ProductsActiveButton::ChangeActiveGroup() {
    if (!purchasedProduct) {
        // The balance is stored at every change, so a second quick purchase sees what the first left.
        if (PrefManager::GetMoney() < openPrice) return;
        {
            // The money spent and the tab it bought reach the disk together or not at all.
            PrefManager::Commit purchase;
            if (!ActionManager::SetMoney.IsEmpty()) ActionManager::SetMoney.Invoke(-openPrice);
            PrefManager::SetTabUnlocked(Index());
        }
        purchasedProduct = true;
        if (gameData) {
            if (!Lists(*gameData, Index())) gameData->purchasedProductsIndex.push_back(Index());
            if (!ActionManager::UpdateData.IsEmpty()) ActionManager::UpdateData.Invoke(gameData);
        } else {
            Log::Warning("No game data to record the purchase of the " +
                         EnumExtension::ToDescription(productGroupType) + " tab in");
        }
        SetSettings();
    }
    if (!ActionManager::ChangeActiveGroup.IsEmpty())
        ActionManager::ChangeActiveGroup.Invoke(productGroupType);
    Grow();
}

void ProductsActiveButton::OnActiveGroupChanged(ProductType productType) {
    if (productType == productGroupType) return;
    RectTransform* rect = RectOf(groupImage);
    if (rect != nullptr && rect->SizeDelta().x > defaultSizeImage.x + 1.0f) ReturnDefaultSize();
}
