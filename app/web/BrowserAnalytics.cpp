/*
 * Connects the shared analytics client to the page. Start creates the run with PostThroughFetch as
 * its way to post and installs the JavaScript crash handlers. A post's callback waits in `waiting`
 * under an id while fetch runs; the answer comes back through packline_analytics_answered, which
 * copies the reply off Module and calls that callback. Crashes take another path: the handlers
 * write a text report into the data folder themselves, without calling the C++ client.
 */
#include "app/web/BrowserAnalytics.h"

#include <emscripten.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/analytics/AnalyticsRun.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/CrashReporter.h"
#include "platform/storage/DataFolder.h"

namespace {
// At namespace scope, so that the run outlives Start, which returns at once.
std::unique_ptr<AnalyticsRun> run;
std::map<int, std::function<void(const PostResult&)>> waiting;  // posts by id, until answered
int nextPost = 0;

// The blocks below are JavaScript, which clang-format would break (=== into == =).
// clang-format off
// The fetch bridge: posts, then hands the answer back through packline_analytics_answered, the
// reply's text waiting on Module until it is copied.
EM_JS(void, FetchPost, (int id, const char* url, const char* key, const char* body), {
    var headers = {"Content-Type" : "application/json"};
    var keyText = UTF8ToString(key);
    if (keyText) headers["X-Packline-Key"] = keyText;
    var answer = function(ok, status, text) {
        // Must be set before the call below, which reads it through ReplyBytes and CopyReply
        // before it returns; the next answer overwrites it.
        Module.packlineAnalyticsReply = text;
        Module["_packline_analytics_answered"](id, ok ? 1 : 0, status);
    };
    fetch(UTF8ToString(url), {method : "POST", headers : headers, body : UTF8ToString(body)})
        .then(function(response) {
            // fetch also resolves for HTTP errors: a 500 arrives here with ok false, status 500
            // and its body. A request that gets no response ends in the catch, with status 0.
            return response.text().then(function(text) { answer(response.ok, response.status, text); });
        })
        .catch(function(error) { answer(false, 0, "fetch failed: " + String(error && error.message || error)); });
});
// Counts UTF-8 bytes without the terminating zero, while the size given to CopyReply must include
// it.
EM_JS(int, ReplyBytes, (), { return lengthBytesUTF8(Module.packlineAnalyticsReply || ""); });
EM_JS(void, CopyReply, (char* out, int size), { stringToUTF8(Module.packlineAnalyticsReply || "", out, size); });

// An uncaught error or an abort writes the crash report the next start reads, once.
EM_JS(void, WatchForCrashes, (const char* path, const char* queue, const char* version), {
    var reportPath = UTF8ToString(path);
    var queuePath = UTF8ToString(queue);
    var versionText = UTF8ToString(version);
    var written = false;
    var report = function(kind, message, stack) {
        // One failure can raise more than one of the events below; the first report is kept.
        if (written) return;
        written = true;
        var whole = function(line) { return line.trim() !== ""; };
        var frames = String(stack || "").split("\n").filter(whole);
        // The last few events and the level, from the queue, as the desktop's handler keeps them.
        var events = [];
        // With ten events queued, the fifth to the tenth are kept. A queue file that cannot be
        // read leaves the list empty, and the report is still written.
        try {
            events = FS.readFile(queuePath, {encoding : "utf8"}).split("\n").filter(whole).slice(-6);
        } catch (error) {
        }
        var level = 0;
        // The latest level_start among the kept events wins; without one the level stays 0. A line
        // that is not valid JSON is skipped.
        events.forEach(function(line) {
            try {
                var event = JSON.parse(line);
                if (event.event === "level_start") level = event.level;
            } catch (error) {
            }
        });
        // The format is one item per line, so line breaks in the message become spaces.
        var text = "signal 0\nversion " + versionText + "\nplatform web\nlevel " + level + "\nerror " +
                   (kind + ": " + message).split("\n").join(" ") + "\n" +
                   events.map(function(line) { return "event " + line + "\n"; }).join("") + "backtrace\n" +
                   frames.map(function(line) { return line + "\n"; }).join("") + "end\n";
        // FS.writeFile changes only the folder in memory, so the copy to IndexedDB has to be
        // requested here.
        try {
            FS.writeFile(reportPath, text);
            if (Module.packlineStorage) Module.packlineStorage.copy();
        } catch (error) {
            console.error("packline: the crash report could not be written: " + error);
        }
    };
    window.addEventListener("error", function(event) {
        report("uncaught error", event.message, event.error && event.error.stack);
    });
    window.addEventListener("unhandledrejection", function(event) {
        report("unhandled rejection", String(event.reason), event.reason && event.reason.stack);
    });
    var onAbort = Module.onAbort;
    Module.onAbort = function(what) {
        report("abort", String(what), new Error().stack);
        if (onAbort) onAbort(what);
    };
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") Module["_packline_analytics_flush"]();
    });
});

// clang-format on

void PostThroughFetch(const std::string& url, const std::string& key, const std::string& body,
                      std::function<void(const PostResult&)> done) {
    const int id = ++nextPost;
    waiting[id] = std::move(done);
    // The C strings need to live only through this call: FetchPost turns them into JavaScript
    // strings before it returns.
    FetchPost(id, url.c_str(), key.c_str(), body.c_str());
}
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void packline_analytics_answered(int id, int ok, int status) {
    const auto found = waiting.find(id);
    // An id is answered once; a repeated or unknown one is ignored.
    if (found == waiting.end()) return;
    const std::function<void(const PostResult&)> done = std::move(found->second);
    waiting.erase(found);
    PostResult result;
    result.delivered = ok != 0;
    result.status = status;
    result.reply.resize(static_cast<size_t>(ReplyBytes()));
    // One byte more for the terminating zero: a reply of 5 bytes needs a buffer of 6.
    std::string buffer(result.reply.size() + 1, '\0');
    CopyReply(buffer.data(), static_cast<int>(buffer.size()));
    result.reply.assign(buffer.c_str());
    if (!result.delivered) {
        // Status 0 means there was no HTTP answer, and the reply then holds the bridge's own
        // "fetch failed" text.
        result.problem =
            status != 0 ? "the collector answered with status " + std::to_string(status) : result.reply;
    }
    done(result);
}

EMSCRIPTEN_KEEPALIVE void packline_analytics_flush() {
    Analytics::Flush();
}
}

void BrowserAnalytics::Start() {
    run = std::make_unique<AnalyticsRun>(Options{}, [](AnalyticsSettings& settings) {
        settings.pagePost = PostThroughFetch;
        WatchForCrashes((settings.folder / CrashReporter::FILE_NAME).c_str(),
                        (settings.folder / EventQueue::FILE_NAME).c_str(), settings.version.c_str());
    });
}
