#pragma once
// A clickable UI element. Click listeners run in the order they were added; a listener added while
// the click is being delivered waits for the next click. A button that is not interactable (or not
// active and enabled) ignores clicks. The pointer clicks it when a press begins and ends inside its
// rectangle; tests and bots may call `Click()` directly.
#include <functional>
#include <vector>

#include "platform/core/Component.h"

class Button : public Component {
public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    // Delivers a click as the pointer would; returns whether the button took it.
    bool Click();

private:
    std::vector<Listener> listeners_;
    bool interactable_ = true;
};
