#pragma once
// The button of the Runner's end panels: plays the run again. Like leaving a level of the packing
// game it empties the hub and completes every running tween, but it reloads "Runner", not "Main",
// and leaves the saved level alone.
#include "platform/core/Component.h"

class RunnerEndButton : public Component {
public:
    void OnButtonClick();
    // Subscribes OnButtonClick to the Button on the same object.
    void Awake() override;
};
