/*
 * Creates the one shared manager on first use and registers it.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Engine.h"

TweenManager& Tweens::Manager() {
    static TweenManager manager;
    return manager;
}

void Tweens::Install() {
    Engine::AddSystem(&Manager());
}
