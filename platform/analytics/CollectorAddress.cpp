/*
 * Checks the configured address and fills in either url or problem, or neither when the text is
 * empty. FromEnvironment passes the variable's text through the same checks.
 */
#include "platform/analytics/CollectorAddress.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

CollectorAddress CollectorAddress::FromText(const std::string& text) {
    CollectorAddress address;
    if (text.empty()) return address;
    const size_t colon = text.find("://");
    std::string scheme = colon == std::string::npos ? std::string() : text.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool blank = std::any_of(text.begin(), text.end(),
                                   [](unsigned char c) { return std::isspace(c) || std::iscntrl(c); });
    if (scheme != "http" && scheme != "https") {
        address.problem = "it must begin with http:// or https://";
    } else if (text.size() == colon + 3 || text[colon + 3] == '/') {
        address.problem = "it names no host";
    } else if (blank) {
        address.problem = "it holds spaces or control characters";
    } else {
        address.url = text;
    }
    return address;
}

CollectorAddress CollectorAddress::FromEnvironment() {
    const char* text = std::getenv(URL_VARIABLE);
    return FromText(text != nullptr ? text : "");
}
