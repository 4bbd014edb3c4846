#include "app/HeadlessRunner.h"

#include <iostream>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

namespace {
constexpr float HEADLESS_FRAME_SECONDS = 1.0f / 60.0f;
}

int RunHeadless(const Options& options) {
    SceneManager::LoadScene(options.scene);
    if (!SceneManager::IsRegistered(options.scene)) return 2;
    // Without --frames a headless run plays ten seconds of game time.
    const long frames = options.frames.value_or(600);
    for (long frame = 0; frame < frames; ++frame) Engine::Frame(HEADLESS_FRAME_SECONDS);
    Engine::Reset();
    return 0;
}
