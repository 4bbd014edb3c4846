#include "app/web/BrowserSettings.h"

#include <emscripten.h>

#include "game/persistence/PrefManager.h"
#include "game/screen/SettingsPanel.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
// The blocks below are JavaScript, which clang-format would break.
// clang-format off
EM_JS(bool, DeviceCanVibrate, (), {
    return typeof navigator.vibrate === "function" && matchMedia("(pointer: coarse)").matches;
});
EM_JS(bool, SystemPrefersReducedMotion, (), {
    return matchMedia("(prefers-reduced-motion: reduce)").matches;
});
// clang-format on
}  // namespace

namespace BrowserSettings {
void Apply() {
    SettingsPanel::deviceCanVibrate = DeviceCanVibrate();
    if (!PlayerPrefs::HasKey(PrefManager::REDUCED_MOTION.key) && SystemPrefersReducedMotion())
        PrefManager::SetOn(PrefManager::REDUCED_MOTION, true);
}
}  // namespace BrowserSettings
