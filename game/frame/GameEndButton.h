#pragma once
#include "platform/core/Component.h"

// The button of an end panel: advances to the next level or plays the same one again.
class GameEndButton : public Component {
public:
    enum class ButtonType : int { Next = 0, Retry = 1 };

    ButtonType buttonType = ButtonType::Next;  // set in the scene

    void OnButtonClick();
    // Subscribes OnButtonClick to the Button on the same object.
    void Awake() override;
};
