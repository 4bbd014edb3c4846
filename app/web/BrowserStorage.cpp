#include "app/web/BrowserStorage.h"

#include <emscripten.h>

#include "platform/storage/AtomicFile.h"

namespace {
void (*onReady)() = nullptr;

EM_JS(void, CopyToBrowserStorage, (), { Module.packlineStorage.copy(); });

EM_JS(void, MountFolder, (const char* folder), {
    var path = UTF8ToString(folder);
    var sync = {ready : false, copying : false, again : false, settled : []};
    // IDBFS copies the whole folder each time and two copies must not overlap: a change made while a
    // copy runs asks for one more copy after it, however many changes come in the meantime.
    sync.copy = function() {
        if (sync.copying) {
            sync.again = true;
            return;
        }
        sync.copying = true;
        FS.syncfs(
            false, function(error) {
                if (error) console.warn("packline: couldn't save the progress in the browser: " + error);
                sync.copying = false;
                if (sync.again) {
                    sync.again = false;
                    sync.copy();
                    return;
                }
                var settled = sync.settled;
                sync.settled = [];
                settled.forEach(function(done) { done(); });
            });
    };
    // A promise that settles once everything the folder holds now is in IndexedDB: after the copy
    // under way, if any, one more copy. Before the saved progress has been read in, the folder holds
    // nothing of this page's own and is not copied (that would erase what is stored).
    sync.flush = function() {
        if (!sync.ready) return Promise.resolve();
        return new Promise(function(done) {
            sync.settled.push(done);
            sync.copy();
        });
    };
    Module.packlineStorage = sync;
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(
        true, function(error) {
            if (error) console.warn("packline: couldn't read the saved progress: " + error);
            sync.ready = true;
            Module.ccall("packline_storage_ready", null, [], []);
        });
});
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void packline_storage_ready() {
    if (onReady != nullptr) onReady();
}

void BrowserStorage::Mount(void (*ready)()) {
    onReady = ready;
    AtomicFile::SetChangedHook([] { CopyToBrowserStorage(); });
    MountFolder(FOLDER);
}
