#pragma once
// The answer to a tap on something the balance cannot pay for (a locked tab, a box style): the thing
// shakes its head and a note says how much money is still missing ("$12.0 more") for a second.
#include <string>

#include "platform/tween/Tween.h"

class GameObject;
class Label;
class Transform;

class ShortOfMoney {
public:
    static constexpr float NOTE_SECONDS = 1.0f;
    // The shake: canvas units to either side at first, dying away over the seconds.
    static constexpr float SHAKE_CANVAS_UNITS = 22.0f;
    static constexpr float SHAKE_SECONDS = 0.4f;
    static constexpr int SHAKE_SWINGS = 4;

    // "$X more", X in the short money text.
    static std::string NoteText(float missing);

    // Shakes `shaken` about `restX` (its local x at rest) and shows `note` with `text` reading
    // NoteText(missing) until NOTE_SECONDS have passed. The tweens carry `tag`; a second call while
    // the first runs starts both again from rest. `note` and `text` may be null.
    static void Show(Transform& shaken, float restX, GameObject* note, Label* text, float missing,
                     const void* tag);
};

// Swings of `shaken`'s local x about `restX` that die away, as a head shakes "no", ending at rest.
// Linear over `seconds`; the caller tags it.
Tween ShakeX(Transform& shaken, float restX, float canvasUnits, float seconds, int swings);
