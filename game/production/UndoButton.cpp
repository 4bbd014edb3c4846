#include "game/production/UndoButton.h"

#include "game/frame/ActionManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

void UndoButton::Awake() {
    undoButton = gameObject().GetComponent<Button>();
    Ref<UndoButton> self(this);
    if (Button* button = undoButton.Get()) {
        button->AddListener([self] {
            if (self) self->OnPressUndoButton();
        });
    }
    ActionManager::ProductChoised += [self](ProductType type1, LevelOrderColorType type2, Material* material) {
        if (self) self->OnProductChoised(type1, type2, material);
    };
    ActionManager::ProductChoisingComplated += [self] {
        if (self) self->canUndo = false;
    };
}

void UndoButton::OnProductChoised(ProductType type1, LevelOrderColorType type2, Material*) {
    lastChoisedType = type1;
    lastColorType = type2;
}

void UndoButton::OnPressUndoButton() {
    if (canUndo && !ActionManager::UndoChoised.IsEmpty()) ActionManager::UndoChoised.Invoke(lastChoisedType, lastColorType);
}
