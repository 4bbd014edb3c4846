#pragma once
// The button components' one way to hear their clicks: `Member` of the listener runs on each click
// while the listener lives (a destroyed listener's click does nothing; the button keeps the handler,
// as a hub slot does).
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/WhileAlive.h"
#include "platform/ui/Button.h"

// Listens to `button`'s clicks; an empty button is left alone.
template <auto Member, class T>
void ListenToClicks(Button* button, T* listener) {
    if (button != nullptr) button->AddListener(WhileAlive<Member>(listener));
}

// Listens to the Button on the listener's own object and returns it. Without one, warns with the
// component's name (`who`) and the object's, and returns nullptr.
template <auto Member, class T>
Button* ListenToOwnButton(T* listener, std::string_view who) {
    Button* button = listener->gameObject().template GetComponent<Button>();
    if (button == nullptr) {
        Log::Warning(std::string(who) + " on '" + listener->gameObject().Name() +
                     "' has no Button to listen to");
        return nullptr;
    }
    ListenToClicks<Member>(button, listener);
    return button;
}
