#pragma once
// The "reduced motion" setting as the animations read it: with it on, the interface's own movements
// calm down (panels and buttons pop in without overshoot, the tutorial hand stops pulsing, the fail
// panel does not shake, the choosers do not squash, the confetti and the camera moves are shorter).
// Only animations read it, never a rule of the game: the choosing check, the countdown, the tape and
// every timing that play depends on are the same either way. Read anew at each animation's start, so
// a change in the settings panel shows from the next one on.
#include "platform/tween/Ease.h"

class Motion {
public:
    // How much of its time a shortened animation keeps.
    static constexpr float SHORTENED = 0.4f;

    static bool Reduced();
    // OutBack's springy overshoot for a pop-in, or OutQuad, which stops where it is going.
    static Ease PopIn();
    // InBack's wind-up for a fold-away, or InQuad.
    static Ease FoldAway();
    // The seconds of an animation that reduced motion shortens.
    static float Shortened(float seconds);
};
