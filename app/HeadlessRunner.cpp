#include "app/HeadlessRunner.h"

#include <cmath>

#include "app/bot/AutoplayBot.h"
#include "app/bot/Monkey.h"
#include "content/audio/Sounds.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

namespace {
constexpr float HEADLESS_FRAME_SECONDS = 1.0f / 60.0f;
// Without --frames a plain headless run plays ten seconds of game time.
constexpr long DEFAULT_FRAMES = 600;

int RunBot(const Options& options) {
    AutoplayBot bot(*options.autoplay, options.wrongLevels);
    const long limit = options.frames.value_or(-1);
    for (long frame = 0; !bot.Done() && frame != limit; ++frame) {
        bot.BeforeFrame();
        Engine::Frame(HEADLESS_FRAME_SECONDS);
    }
    return bot.Finish(options.report);
}

int RunMonkey(const Options& options) {
    Monkey monkey(options.seed);
    const long frames = std::lround(static_cast<double>(*options.monkey) / HEADLESS_FRAME_SECONDS);
    for (long frame = 0; frame < frames; ++frame) {
        monkey.BeforeFrame();
        Engine::Frame(HEADLESS_FRAME_SECONDS);
        monkey.AfterFrame();
    }
    return monkey.Finish();
}
}  // namespace

int RunHeadless(const Options& options) {
    // No output: the cues are only recorded, and only for a report (a long run that nobody reads would
    // otherwise hold every level's cues).
    const SoundsRunning sounds({.openDevice = false, .record = !options.report.empty(), .device = {}});
    SceneManager::LoadScene(options.scene);
    if (!SceneManager::IsRegistered(options.scene)) return 2;
    int exitCode = 0;
    if (options.autoplay) {
        exitCode = RunBot(options);
    } else if (options.monkey) {
        exitCode = RunMonkey(options);
    } else {
        const long frames = options.frames.value_or(DEFAULT_FRAMES);
        for (long frame = 0; frame < frames; ++frame) Engine::Frame(HEADLESS_FRAME_SECONDS);
    }
    Engine::Reset();
    return exitCode;
}
