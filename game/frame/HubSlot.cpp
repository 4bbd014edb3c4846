#include "game/frame/HubSlot.h"

namespace {
std::vector<std::function<void()>>& Clearers() {
    static std::vector<std::function<void()>> clearers;
    return clearers;
}
}  // namespace

void HubSlotRegistry::Enrol(std::function<void()> clear) { Clearers().push_back(std::move(clear)); }

void HubSlotRegistry::ClearAll() {
    for (const auto& clear : Clearers()) clear();
}
