#pragma once
// The analytics of one run of the game, set up by main() once the data folder is locked and the
// content registered, and stopped when the run ends (the scope of this object).
//
// Analytics are on unless the run is given --no-analytics or the preference "Analytics" is 0; off,
// the queue and any crash report are removed from the data folder and nothing is recorded or sent.
// On, the events of play are recorded from beside the scene "Main" (GameFlowEvents) and sent to the
// collector named by PACKLINE_ANALYTICS_URL, when it names one. The game's start-up component starts
// the client; this object ends it: a level still in play is quit, the session ends, the last events
// are sent if they can be.
//
// For tests only: PACKLINE_TEST_ANALYTICS_QUEUE_BYTES sets a smaller bound for the queue.
#include <functional>

#include "app/CommandLine.h"

struct AnalyticsSettings;

class AnalyticsRun {
public:
    static constexpr const char* QUEUE_BYTES_VARIABLE = "PACKLINE_TEST_ANALYTICS_QUEUE_BYTES";

    // `adjust` changes the settings before they are applied (the browser's page posts for it).
    explicit AnalyticsRun(const Options& options, const std::function<void(AnalyticsSettings&)>& adjust = {});
    ~AnalyticsRun();
    AnalyticsRun(const AnalyticsRun&) = delete;
    AnalyticsRun& operator=(const AnalyticsRun&) = delete;
};
