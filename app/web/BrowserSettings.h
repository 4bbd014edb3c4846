#pragma once
// What the browser tells the settings before the first scene is built: whether this device can
// vibrate (a touch screen whose browser offers vibration), which shows the settings panel's
// vibration switch, and, at a first start (no stored choice), the system's wish for reduced motion
// (`prefers-reduced-motion: reduce`), which turns that setting on. A stored choice always wins.
namespace BrowserSettings {
void Apply();
}  // namespace BrowserSettings
