#pragma once
// Posts batches with libcurl: http and https only, no redirects followed, short time-outs so that a
// collector that hangs never holds the game's exit for long. libcurl (libcurl.so.4) is loaded at the
// first use, so that a run without a collector maps none of it; without it, posts fail saying so.
#include <memory>

#include "platform/analytics/Transport.h"

class CurlTransport : public Transport {
public:
    // Seconds to connect, and for a whole request.
    static constexpr long CONNECT_SECONDS = 2;
    static constexpr long REQUEST_SECONDS = 4;

    CurlTransport();
    ~CurlTransport() override;
    PostResult Post(const std::string& url, const std::string& key, const std::string& body) override;

    // Loads libcurl and makes its global start, before any thread uses it (the game's thread, once).
    static void GlobalInit();

private:
    void* curl_ = nullptr;  // the easy handle, kept for the connection's reuse
};
