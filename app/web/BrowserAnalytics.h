#pragma once
// Analytics in the browser: the same client, queue and events as on the desktop, the queue in the
// IndexedDB-backed data folder, the batches posted with the page's fetch from the game's thread
// (there are no threads here). The collector's address comes from the environment variable
// PACKLINE_ANALYTICS_URL as on the desktop; a page sets it in its Module's preRun (ENV). An
// uncaught error or an abort of the module writes the desktop's crash report (signal 0, the error,
// the level and the last few events from the queue, the JavaScript stack) into the data folder, queued as a
// `crash` event at the next start. A hidden page posts what is queued.
namespace BrowserAnalytics {
// Once the data folder is mounted, before the scene "Main" is loaded.
void Start();
}  // namespace BrowserAnalytics
