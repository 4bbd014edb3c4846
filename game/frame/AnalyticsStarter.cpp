/*
 * Hands the analytics service the scene's key with fixed options.
 */
#include "game/frame/AnalyticsStarter.h"

#include <cstdlib>

#include "platform/analytics/Analytics.h"

std::string AnalyticsStarter::ConfiguredKey() {
    const char* key = std::getenv(KEY_VARIABLE);
    // getenv gives null for an unset variable, which must not reach std::string.
    return key != nullptr ? key : "";
}

void AnalyticsStarter::Start() {
    AnalyticsOptions options;
    options.crashReporting = true;
    options.verboseLogging = true;
    options.inAppMessaging = true;
    options.hasMessageListener = false;
    Analytics::Start(analyticsKey, options);
}
