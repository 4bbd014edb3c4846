#pragma once
// How a batch of events reaches the collector: one HTTP POST of a JSON body. The desktop posts with
// libcurl (CurlTransport); the browser front end brings its own over fetch. A transport is used by the
// sending thread only.
#include <string>

struct PostResult {
    bool delivered = false;  // the collector answered with a 2xx status: the batch is acknowledged
    long status = 0;         // the HTTP status, 0 when none came
    std::string reply;       // the body of the answer
    std::string problem;     // why it was not delivered, in a few words; never holds the key
};

class Transport {
public:
    virtual ~Transport() = default;
    // Posts `body` (JSON) to `url`; `key`, when not empty, goes in the request header KEY_HEADER only.
    virtual PostResult Post(const std::string& url, const std::string& key, const std::string& body) = 0;

    static constexpr const char* KEY_HEADER = "X-Packline-Key";
};
