/*
 * Stores the kind and colour of the latest pick and sends them out as an undo on a press.
 */
#include "game/production/UndoButton.h"

#include "game/frame/ActionManager.h"
#include "game/util/ButtonListening.h"

void UndoButton::Awake() {
    undoButton = ListenToOwnButton<&UndoButton::OnPressUndoButton>(this, "UndoButton");
    ActionManager::ProductChoised.Connect<&UndoButton::OnProductChoised>(this);
    // Clears the flag that OnPressUndoButton tests before it announces the undo.
    ActionManager::ProductChoisingComplated.Connect(this, [](UndoButton& self) { self.canUndo = false; });
}

void UndoButton::OnProductChoised(ProductType type1, LevelOrderColorType type2, Material*) {
    lastChoisedType = type1;
    lastColorType = type2;
}

void UndoButton::OnPressUndoButton() {
    if (canUndo && !ActionManager::UndoChoised.IsEmpty())
        ActionManager::UndoChoised.Invoke(lastChoisedType, lastColorType);
}
