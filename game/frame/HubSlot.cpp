/*
 * Keeps the list of enrolled slots and empties them together.
 */
#include "game/frame/HubSlot.h"

namespace {
std::vector<HubSlotEntry>& Entries() {
    // Built on first use, so slots enrolling during static initialisation find it ready.
    static std::vector<HubSlotEntry> entries;
    return entries;
}
}  // namespace

void HubSlotRegistry::Enrol(std::string_view name, HubSlotBase& slot) {
    Entries().emplace_back(name, slot);
}

const std::vector<HubSlotEntry>& HubSlotRegistry::Slots() {
    return Entries();
}

void HubSlotRegistry::ClearAll() {
    for (const HubSlotEntry& entry : Entries()) entry.slot_->Clear();
}
