#pragma once
// The data folder in a browser: an in-memory folder backed by the browser's IndexedDB (Emscripten's
// IDBFS). What was saved before is read in once at start; after that every change to a file of the
// folder is copied back at once, so progress survives a reload and a closed tab.
//
// The page's script sees the copying as `Module.packlineStorage`: `copying` is true while a copy runs,
// and `flush()` gives a promise that settles once everything the folder holds is in IndexedDB (the
// page waits for it before another tab may take the game).
namespace BrowserStorage {
// Where the game's data folder lives inside the page's file system.
constexpr const char* FOLDER = "/packline";

// Mounts the folder and fills it from the browser's storage, then calls `ready` (also when the storage
// cannot be read: the page says so in its console and play goes on with a fresh folder).
void Mount(void (*ready)());
}  // namespace BrowserStorage
