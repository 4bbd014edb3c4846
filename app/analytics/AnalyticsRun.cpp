/*
 * Decides whether this run has analytics, gathers the client's settings from the options,
 * preferences and environment, and registers a scene builder that adds the event listener. When
 * analytics are off it erases the stored data and registers nothing. Destruction closes the level
 * in play and then stops the client.
 */
#include "app/analytics/AnalyticsRun.h"

#include <cstdlib>

#include "app/analytics/GameFlowEvents.h"
#include "content/MainScene.h"
#include "game/persistence/PrefManager.h"
#include "game/persistence/StringUtil.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/CollectorAddress.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/DataFolder.h"

namespace {
size_t QueueBytes() {
    const char* text = std::getenv(AnalyticsRun::QUEUE_BYTES_VARIABLE);
    // atol gives 0 for text that is no number, so that, zero and negative values fall back to the
    // default size.
    const long bytes = text != nullptr ? std::atol(text) : 0;
    return bytes > 0 ? static_cast<size_t>(bytes) : EventQueue::DEFAULT_MAX_BYTES;
}
}  // namespace

AnalyticsRun::AnalyticsRun(const Options& options, const std::function<void(AnalyticsSettings&)>& adjust) {
    AnalyticsSettings settings;
    settings.folder = DataFolder::Path();
    settings.enabled = !options.noAnalytics && PrefManager::IsAnalyticsOn();
    if (!settings.enabled) {
        Analytics::Erase(settings.folder);
        return;
    }
    const char* url = std::getenv(CollectorAddress::URL_VARIABLE);
    settings.collectorUrl = url != nullptr ? url : "";
    settings.maxQueueBytes = QueueBytes();
    settings.version = PACKLINE_VERSION;
#ifdef __EMSCRIPTEN__
    settings.platform = "web";
#else
    settings.platform = "linux";
#endif
    // Runs after the defaults are filled in, so it can override them, and before they are moved
    // away.
    if (adjust) adjust(settings);
    Analytics::Configure(std::move(settings));
    SceneManager::Register(StringUtil::SCENE_NAME, [](Scene& scene) {
        BuildMainScene(scene);
        GameFlowEvents::AddTo(scene);
    });
}

AnalyticsRun::~AnalyticsRun() {
    // Must precede Stop, so that the quit event is recorded before the client ends.
    GameFlowEvents::EndOfRun();
    Analytics::Stop();
}
