/*
 * Loads libcurl at run time into a table of function pointers and makes blocking HTTP posts
 * through it. The table is built once and shared by all transports, while a transport holds one
 * easy handle that it reuses from post to post. A failure to load or start is kept as text in the
 * table, and Post hands it on as the result's problem. Post sets the handle up afresh, performs
 * the request, then judges the transfer first and the HTTP status second.
 */
#include "platform/analytics/CurlTransport.h"

#ifndef __EMSCRIPTEN__
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>

namespace {
// libcurl is loaded when the first post is made ready, not linked: a game with no collector
// configured (most runs) maps none of it or of its TLS libraries, and starts as fast as without it.
struct CurlLibrary {
    bool loaded = false;
    std::string problem;
    // The decltype expressions take the types from curl's header without evaluating them, so they
    // create no reference for the linker to resolve. The pointers stay null until Load fills them;
    // check loaded before calling through them.
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_reset) easyReset = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;

    // The local static is initialised once, even when several threads arrive together. A failed
    // load is kept too: later calls get the same problem text and do not try again.
    static const CurlLibrary& Get() {
        static const CurlLibrary library = Load();
        return library;
    }

private:
    template <class Function>
    static bool Find(void* handle, const char* name, Function& function) {
        function = reinterpret_cast<Function>(::dlsym(handle, name));
        return function != nullptr;
    }

    static CurlLibrary Load() {
        CurlLibrary library;
        // RTLD_NOW resolves the library's symbols here, so a missing dependency shows up as a load
        // failure and not in the middle of a post. The handle is not closed, because the pointers
        // must stay valid for the rest of the process.
        void* handle = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = ::dlerror();
            library.problem =
                std::string("libcurl could not be loaded (") + (why ? why : "libcurl.so.4") + ")";
            return library;
        }
        // The chain stops at the first name not found and leaves the later pointers null, so
        // loaded is true only when all of them are set.
        library.loaded = Find(handle, "curl_global_init", library.globalInit) &&
                         Find(handle, "curl_easy_init", library.easyInit) &&
                         Find(handle, "curl_easy_cleanup", library.easyCleanup) &&
                         Find(handle, "curl_easy_reset", library.easyReset) &&
                         Find(handle, "curl_easy_setopt", library.easySetopt) &&
                         Find(handle, "curl_easy_perform", library.easyPerform) &&
                         Find(handle, "curl_easy_getinfo", library.easyGetinfo) &&
                         Find(handle, "curl_easy_strerror", library.easyStrerror) &&
                         Find(handle, "curl_slist_append", library.slistAppend) &&
                         Find(handle, "curl_slist_free_all", library.slistFreeAll);
        if (!library.loaded) library.problem = "libcurl lacks a function the game needs";
        // The global start runs only after all lookups succeeded, and its failure clears loaded,
        // so that no easy handle is made from a library that did not start.
        if (library.loaded && library.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            library.loaded = false;
            library.problem = "libcurl could not start";
        }
        return library;
    }
};

// libcurl may call this several times for one reply, so the pieces are appended; data has no
// terminating zero. Returning a number other than the bytes handed over would make libcurl abort
// the transfer: a piece of 1 x 1200 bytes must return 1200.
size_t AppendReply(char* data, size_t size, size_t count, void* reply) {
    static_cast<std::string*>(reply)->append(data, size * count);
    return size * count;
}
}  // namespace

// The result is not reported here; when loading failed, the handle stays null and Post says why.
void CurlTransport::GlobalInit() {
    CurlLibrary::Get();
}

CurlTransport::CurlTransport() {
    const CurlLibrary& curl = CurlLibrary::Get();
    if (curl.loaded) curl_ = curl.easyInit();
}

CurlTransport::~CurlTransport() {
    if (curl_ != nullptr) CurlLibrary::Get().easyCleanup(static_cast<CURL*>(curl_));
}

// Blocks until the request ends or times out. The easy handle must not be used by two threads at
// once, so calls on one transport must not overlap.
PostResult CurlTransport::Post(const std::string& url, const std::string& key, const std::string& body) {
    const CurlLibrary& library = CurlLibrary::Get();
    PostResult result;
    CURL* curl = static_cast<CURL*>(curl_);
    if (curl == nullptr) {
        // A null handle has two causes: the library is loaded but gave no handle, or it never
        // became usable and left its own text.
        result.problem = library.loaded ? "libcurl could not start" : library.problem;
        return result;
    }
    // Clears the options of the previous post but keeps live connections, so the next request to
    // the same host can reuse one.
    library.easyReset(curl);
    curl_slist* headers = library.slistAppend(nullptr, "Content-Type: application/json");
    std::string keyHeader;
    if (!key.empty()) {
        keyHeader = std::string(KEY_HEADER) + ": " + key;
        headers = library.slistAppend(headers, keyHeader.c_str());
    }
    library.easySetopt(curl, CURLOPT_URL, url.c_str());
    library.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    library.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    library.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);  // a thread of its own: no alarm signals
    library.easySetopt(curl, CURLOPT_CONNECTTIMEOUT, CONNECT_SECONDS);
    library.easySetopt(curl, CURLOPT_TIMEOUT, REQUEST_SECONDS);
    library.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps this pointer without copying the bytes, so body must stay unchanged until the
    // perform call returns. The explicit size below spares it from looking for a terminating zero.
    library.easySetopt(curl, CURLOPT_POSTFIELDS, body.data());
    library.easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    library.easySetopt(curl, CURLOPT_WRITEFUNCTION, AppendReply);
    library.easySetopt(curl, CURLOPT_WRITEDATA, &result.reply);
    const CURLcode code = library.easyPerform(curl);
    library.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    // The handle refers to the list without owning it, so the reference is taken away before the
    // list is freed.
    library.easySetopt(curl, CURLOPT_HTTPHEADER, nullptr);
    library.slistFreeAll(headers);
    std::fill(keyHeader.begin(), keyHeader.end(), '\0');
    // An HTTP error is still a completed transfer for libcurl, hence the separate status check. A
    // 204 counts as delivered; a 302 does not, since redirects are not followed, and neither does
    // a 500.
    if (code != CURLE_OK) {
        result.problem = library.easyStrerror(code);
    } else if (result.status < 200 || result.status > 299) {
        result.problem = "the collector answered with status " + std::to_string(result.status);
    } else {
        result.delivered = true;
    }
    return result;
}
#endif
