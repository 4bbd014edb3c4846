#pragma once
#include "platform/core/Component.h"

// Starts the level. Its OnButtonPressed is bound to the button's click by the scene.
class StartButton : public Component {
public:
    // Raises GameStart, then hides the button.
    void OnButtonPressed();
};
