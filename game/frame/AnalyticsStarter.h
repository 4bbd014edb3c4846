#pragma once
// Starts the analytics service before its first frame: crash reporting on, the most verbose logging,
// in-app messaging on without a listener. The application key is a setting, not part of the build:
// the scene fills `analyticsKey` from the environment variable PACKLINE_ANALYTICS_KEY.
#include <string>

#include "platform/core/Component.h"

class AnalyticsStarter : public Component {
public:
    std::string analyticsKey;  // set in the scene

    static constexpr const char* KEY_VARIABLE = "PACKLINE_ANALYTICS_KEY";
    // The configured key, or empty.
    static std::string ConfiguredKey();

    void Start() override;
};
