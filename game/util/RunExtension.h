#pragma once
// Runs an action once, after a delay in seconds of game time. The wait is hosted by the scene's
// Managers and dropped with the scene. The action never runs inside After itself.
#include <functional>

class RunExtension {
public:
    // Without a live Managers there is nothing to host the wait: the request is dropped with a warning.
    static RunExtension After(float aDelay, std::function<void()> aAction);
};
