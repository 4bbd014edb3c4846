#pragma once
// Takes the latest pick back: remembers the kind and colour of the most recent pick and announces
// them on the hub when pressed. The remembered pick stays, so each press takes one more back.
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

    void Awake() override;

private:
    void OnProductChoised(ProductType type1, LevelOrderColorType type2, Material* material);
    void OnPressUndoButton();
};
