/*
 * Builds the order lines, reveals them a character at a time and keeps them in step with the
 * products on the table. Start makes the lines and launches AnimateText, which invokes GameStart
 * when the reveal ends. Picks and undos lead through a short delay to StrikeCheck, while Update
 * watches the colour symbol setting. Both rewrite the lines in `orders` and join them again into
 * fullText, from which the label is filled.
 */
#include "game/production/TextTypewriter.h"

#include <string_view>

#include "game/frame/ActionManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/LevelScriptable.h"
#include "game/frame/Managers.h"
#include "game/production/ColourSymbols.h"
#include "game/table/GameProduct.h"
#include "game/table/ProductManager.h"
#include "game/util/EnumExtension.h"
#include "game/util/RunExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/WhileAlive.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr std::string_view STRIKE_OPEN = "<s>";
constexpr std::string_view STRIKE_CLOSE = "</s>";

// "- 3x Orange Nail Polish", or with the colour's symbol before its word, "- 3x ■ Orange Nail Polish".
std::string OrderLine(const OrderStrings& order, bool symbols) {
    std::string line = "- " + std::to_string(order.orderCount) + "x ";
    if (symbols) line += std::string(ColourSymbols::Of(order.colorType).glyph) + " ";
    return line + EnumExtension::ToDescription(order.colorType) + " " +
           EnumExtension::ToDescription(order.productType);
}

std::string Struck(const std::string& line) {
    return std::string(STRIKE_OPEN) + line + std::string(STRIKE_CLOSE);
}

// Where the character after the one starting at `at` starts (UTF-8: continuation bytes are 10xxxxxx).
size_t NextCharacter(const std::string& text, size_t at) {
    // Moves at least one byte, then past the continuation bytes: from a three-byte symbol starting
    // at 5 it returns 8.
    do {
        ++at;
    } while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0u) == 0x80u);
    return at;
}
}  // namespace

void TextTypewriter::Awake() {
    ActionManager::ProductChoised.Connect<&TextTypewriter::ProductChoised>(this);
    ActionManager::UndoChoised.Connect<&TextTypewriter::OnUndoChoised>(this);
}

void TextTypewriter::Start() {
    productManager = ProductManager::Instance();
    textComponent = gameObject().GetComponent<Label>();
    symbolsShown_ = ColourSymbols::StoredOn();
    if (const LevelScriptable* level = Managers::CurrentLevel()) {
        RectTransform* background =
            orderBackground ? orderBackground->gameObject().GetComponent<RectTransform>() : nullptr;
        const auto& levelOrders = level->LevelOrders();
        for (size_t i = 0; i < levelOrders.size(); ++i) {
            const LevelOrders& order = levelOrders[i];
            OrderStrings entry{"", order.orderCount, order.productType, order.colorType};
            // The line is built from the entry's count, kind and colour, so those are filled in
            // first.
            entry.order = OrderLine(entry, symbolsShown_);
            orders.push_back(entry);
            // A list of six orders gets here for i = 4 and i = 5, which adds 340 units to the
            // height.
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
    // One step a character: a symbol's several bytes show together.
    for (size_t shown = 0;; shown = NextCharacter(fullText, shown)) {
        // The first step shows an empty text. If Update shortens the text during the reveal,
        // substr stops at its end.
        currentText = fullText.substr(0, shown);
        if (Label* label = textComponent.Get()) label->SetText(currentText);
        co_await WaitForSeconds{delay};
        // Tested after the wait, so the full text stands for one delay before the level starts; an
        // empty list also waits once.
        if (shown >= fullText.size()) break;
    }
    revealed_ = true;
    // CanvasManager answers GameStart by bringing in the production panel and the buttons.
    GameManager* manager = GameManager::Instance();
    if (manager != nullptr && !manager->GameStart.IsEmpty()) manager->GameStart.Invoke();
}

void TextTypewriter::Update() {
    const bool symbols = ColourSymbols::StoredOn();
    if (symbols == symbolsShown_) return;
    symbolsShown_ = symbols;
    for (OrderStrings& entry : orders) {
        // The opening tag is the record that a line is struck. A plain line starts with a dash, so
        // the two cannot be confused.
        const bool struck = entry.order.starts_with(STRIKE_OPEN);
        entry.order = struck ? Struck(OrderLine(entry, symbols)) : OrderLine(entry, symbols);
    }
    UpdateFullText();
    // While the reveal runs, its next step shows the new text.
    if (!revealed_) return;
    if (Label* label = textComponent.Get()) label->SetText(fullText);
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

// Counts the table afresh for every order and keeps no running total, so a pick and an undo need
// no separate handling.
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
        const std::string line = OrderLine(entry, symbolsShown_);
        // With an order of 3, the third matching product strikes the line, and an undo back to 2
        // gives the plain line again.
        const std::string shown = count >= entry.orderCount ? Struck(line) : line;
        changed = changed || shown != entry.order;
        entry.order = shown;
    }
    // A check that alters no line leaves the label alone.
    if (!changed) return;
    UpdateFullText();
    if (Label* label = textComponent.Get()) label->SetText(fullText);
}
