#include "app/web/BrowserStorage.h"

#include <emscripten.h>

#include "platform/storage/AtomicFile.h"

namespace {
void (*onReady)() = nullptr;

// IDBFS copies the whole folder each time and two copies must not overlap: a change made while a
// copy runs asks for one more copy after it, however many changes come in the meantime.
EM_JS(void, CopyToBrowserStorage, (), {
    var sync = Module.packlineStorage;
    if (sync.copying) {
        sync.again = true;
        return;
    }
    sync.copying = true;
    var copy = function() {
        FS.syncfs(false, function(error) {
            if (error) console.warn("packline: couldn't save the progress in the browser: " + error);
            if (sync.again) {
                sync.again = false;
                copy();
            } else {
                sync.copying = false;
            }
        });
    };
    copy();
});

EM_JS(void, MountFolder, (const char* folder), {
    var path = UTF8ToString(folder);
    Module.packlineStorage = {copying: false, again: false};
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(error) {
        if (error) console.warn("packline: couldn't read the saved progress: " + error);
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
