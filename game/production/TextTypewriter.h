#pragma once
// Writes the level's orders into the orders label, one line per order, letter by letter; when the
// last letter shows it starts the level. During choosing an order's line is struck through while the
// table holds enough products of that order's kind and colour: each order is judged on its own, after
// every pick and every undo, so an undo that takes the count below the order unstrikes it again.
// While the colour symbols are on (ColourSymbols), each line shows its colour's symbol before the
// colour's word; turning them on or off rewrites the lines at once, strikes kept.
#include <cstdint>
#include <string>
#include <vector>

#include "game/util/EnumController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Label;
class Material;
class ProductManager;

struct OrderStrings {
    std::string order;  // the line as shown, possibly wrapped in strike tags
    int32_t orderCount = 0;
    ProductType productType = ProductType::HeadPhone;
    LevelOrderColorType colorType = LevelOrderColorType::Blue;
};

class TextTypewriter : public Component {
public:
    Ref<Transform> orderBackground;  // set in the scene; grows for long lists
    float delay = 0.03f;             // seconds after each step of the reveal; set in the scene
    std::vector<OrderStrings> orders;
    Ref<Label> textComponent;
    Ref<ProductManager> productManager;
    std::string fullText;
    std::string currentText;

    // Orders that fit the background as placed; each further one grows it by ROW_HEIGHT canvas units.
    static constexpr size_t ORDERS_WITHOUT_GROWTH = 4;
    static constexpr float ROW_HEIGHT = 170.0f;
    static constexpr float STRIKE_CHECK_DELAY = 0.05f;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void UpdateFullText();
    Routine AnimateText();
    void ProductChoised(ProductType kind, LevelOrderColorType colour, Material* material);
    void OnUndoChoised(ProductType kind, LevelOrderColorType colour);
    void ScheduleStrikeCheck();
    void StrikeCheck();

    bool symbolsShown_ = false;  // whether the lines carry the colour symbols
    bool revealed_ = false;      // the reveal has shown the whole text
};
