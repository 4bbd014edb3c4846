#include "platform/analytics/Analytics.h"

#include "platform/core/Log.h"

void Analytics::Start(const std::string& applicationKey, const AnalyticsOptions& options) {
    if (started_) return;  // once per run, as the service allows
    started_ = true;
    hasKey_ = !applicationKey.empty();
    options_ = options;
    if (options.verboseLogging) {
        Log::Info(std::string("Analytics started locally (nothing is sent); application key ") +
                  (hasKey_ ? "configured" : "not configured"));
    }
}

void Analytics::Reset() {
    started_ = false;
    hasKey_ = false;
    options_ = {};
}
