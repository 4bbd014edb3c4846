#include "game/production/TextTypewriter.h"

#include "game/frame/ActionManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/LevelScriptable.h"
#include "game/frame/Managers.h"
#include "game/table/GameProduct.h"
#include "game/table/ProductManager.h"
#include "game/util/EnumExtension.h"
#include "game/util/RunExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/WhileAlive.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {
// "- 3x Orange Nail Polish"
std::string OrderLine(const OrderStrings& order) {
    return "- " + std::to_string(order.orderCount) + "x " + EnumExtension::ToDescription(order.colorType) +
           " " + EnumExtension::ToDescription(order.productType);
}
}  // namespace

void TextTypewriter::Awake() {
    ActionManager::ProductChoised.Connect<&TextTypewriter::ProductChoised>(this);
    ActionManager::UndoChoised.Connect<&TextTypewriter::OnUndoChoised>(this);
}

void TextTypewriter::Start() {
    productManager = ProductManager::Instance();
    textComponent = gameObject().GetComponent<Label>();
    if (const LevelScriptable* level = Managers::CurrentLevel()) {
        RectTransform* background =
            orderBackground ? orderBackground->gameObject().GetComponent<RectTransform>() : nullptr;
        const auto& levelOrders = level->LevelOrders();
        for (size_t i = 0; i < levelOrders.size(); ++i) {
            const LevelOrders& order = levelOrders[i];
            OrderStrings entry{"", order.orderCount, order.productType, order.colorType};
            entry.order = OrderLine(entry);
            orders.push_back(entry);
            if (i >= ORDERS_WITHOUT_GROWTH && background != nullptr) {
                background->SetSizeDelta(background->SizeDelta() + glm::vec2(0.0f, ROW_HEIGHT));
            }
        }
    }
    UpdateFullText();
    StartRoutine(AnimateText());
}

void TextTypewriter::UpdateFullText() {
    fullText.clear();
    for (const OrderStrings& entry : orders) fullText += entry.order + "\n";
}

Routine TextTypewriter::AnimateText() {
    for (size_t shown = 0;; ++shown) {
        if (shown > fullText.size()) {
            GameManager* manager = GameManager::Instance();
            if (manager != nullptr && !manager->GameStart.IsEmpty()) manager->GameStart.Invoke();
            co_return;
        }
        currentText = fullText.substr(0, shown);
        if (Label* label = textComponent.Get()) label->SetText(currentText);
        co_await WaitForSeconds{delay};
    }
}

void TextTypewriter::ProductChoised(ProductType, LevelOrderColorType, Material*) {
    ScheduleStrikeCheck();
}

void TextTypewriter::OnUndoChoised(ProductType, LevelOrderColorType) {
    ScheduleStrikeCheck();
}

void TextTypewriter::ScheduleStrikeCheck() {
    // Later, so that every handler of the pick or the undo has put or taken its product.
    RunExtension::After(STRIKE_CHECK_DELAY, WhileAlive<&TextTypewriter::StrikeCheck>(this));
}

void TextTypewriter::StrikeCheck() {
    ProductManager* manager = productManager.Get();
    if (manager == nullptr) return;
    bool changed = false;
    for (OrderStrings& entry : orders) {
        int count = 0;
        for (const Ref<GameProduct>& product : manager->Products()) {
            if (product && product->ProductType() == entry.productType &&
                product->ColorType() == entry.colorType)
                ++count;
        }
        const std::string line = OrderLine(entry);
        const std::string shown = count >= entry.orderCount ? "<s>" + line + "</s>" : line;
        changed = changed || shown != entry.order;
        entry.order = shown;
    }
    if (!changed) return;
    UpdateFullText();
    if (Label* label = textComponent.Get()) label->SetText(fullText);
}
