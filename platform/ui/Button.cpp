#include "platform/ui/Button.h"

bool Button::Click() {
    if (!interactable_ || !IsActiveAndEnabled() || IsRemoving()) return false;
    // Copy first: a listener may add listeners, or destroy or reload the scene around this button.
    const std::vector<Listener> current = listeners_;
    for (const Listener& listener : current) {
        if (listener) listener();
    }
    return true;
}
