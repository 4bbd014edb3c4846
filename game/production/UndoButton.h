#pragma once
// Takes the latest pick back: remembers the kind and colour of the most recent pick and announces
// them on the hub when pressed. The remembered pick stays, so each press takes one more back. Once
// choosing is complete a press announces nothing: the products are the box's now (the button is
// still folding away for a moment).
#include "game/util/EnumController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;
class Material;

class UndoButton : public Component {
public:
    Ref<Button> undoButton;
    ProductType lastChoisedType = ProductType::HeadPhone;
    LevelOrderColorType lastColorType = LevelOrderColorType::Blue;
    bool canUndo = true;

    void Awake() override;

private:
    void OnProductChoised(ProductType type1, LevelOrderColorType type2, Material* material);
    void OnPressUndoButton();
};
