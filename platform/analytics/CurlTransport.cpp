#include "platform/analytics/CurlTransport.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <algorithm>

namespace {
size_t AppendReply(char* data, size_t size, size_t count, void* reply) {
    static_cast<std::string*>(reply)->append(data, size * count);
    return size * count;
}
}  // namespace

void CurlTransport::GlobalInit() {
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)done;
}

CurlTransport::CurlTransport() : curl_(curl_easy_init()) {}

CurlTransport::~CurlTransport() {
    if (curl_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

PostResult CurlTransport::Post(const std::string& url, const std::string& key, const std::string& body) {
    PostResult result;
    CURL* curl = static_cast<CURL*>(curl_);
    if (curl == nullptr) {
        result.problem = "libcurl could not start";
        return result;
    }
    curl_easy_reset(curl);
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    std::string keyHeader;
    if (!key.empty()) {
        keyHeader = std::string(KEY_HEADER) + ": " + key;
        headers = curl_slist_append(headers, keyHeader.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // a thread of its own: no alarm signals
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, CONNECT_SECONDS);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, REQUEST_SECONDS);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendReply);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.reply);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);
    std::fill(keyHeader.begin(), keyHeader.end(), '\0');
    if (code != CURLE_OK) {
        result.problem = curl_easy_strerror(code);
    } else if (result.status < 200 || result.status > 299) {
        result.problem = "the collector answered with status " + std::to_string(result.status);
    } else {
        result.delivered = true;
    }
    return result;
}
#endif
