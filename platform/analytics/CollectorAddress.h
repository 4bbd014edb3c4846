#pragma once
// The collector's address as configured (PACKLINE_ANALYTICS_URL): only http:// and https://
// addresses with a host are taken. Anything else is refused with a reason that never repeats the
// address itself, which may carry a user name and password.
#include <string>

struct CollectorAddress {
    std::string url;      // the address to post to, empty when refused or not configured
    std::string problem;  // why it was refused, empty when taken or not configured

    static constexpr const char* URL_VARIABLE = "PACKLINE_ANALYTICS_URL";

    static CollectorAddress FromText(const std::string& text);
    // From the environment variable; not configured when unset or empty.
    static CollectorAddress FromEnvironment();
};
