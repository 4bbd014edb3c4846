#pragma once
// The analytics service's start-up. No analytics service is reachable from this build, so the start
// is recorded here and nothing is sent anywhere. The application key is held only to tell whether
// one was configured: it is never logged, shown or written out.
#include <string>

struct AnalyticsOptions {
    bool crashReporting = false;
    bool verboseLogging = false;
    bool inAppMessaging = false;
    bool hasMessageListener = false;
};

class Analytics {
public:
    static void Start(const std::string& applicationKey, const AnalyticsOptions& options);

    static bool Started() { return started_; }
    static bool HasKey() { return hasKey_; }
    static const AnalyticsOptions& Options() { return options_; }
    // Forgets the start (tests).
    static void Reset();

private:
    static inline bool started_ = false;
    static inline bool hasKey_ = false;
    static inline AnalyticsOptions options_{};
};
