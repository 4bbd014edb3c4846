/*
 * Maps layer names to numbers through one process-wide table of 32 slots. Looking up an unknown
 * name claims a slot, so the number it gets depends on the order of first lookups.
 */
#include "platform/core/Layers.h"

#include <array>

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> initial{};
        initial[0] = "Default";
        initial[1] = "TransparentFX";
        initial[2] = "Ignore Raycast";
        initial[4] = "Water";
        initial[5] = "UI";
        return initial;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& names = Names();
    for (int i = 0; i < 32; ++i) {
        if (names[i] == name) return i;
    }
    // The first new name gets 8, the next 9; slots below 8 are not handed out.
    for (int i = 8; i < 32; ++i) {
        if (names[i].empty()) {
            names[i] = std::string(name);
            return i;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[layer];
}

uint32_t Layers::Mask(std::string_view name) {
    const int layer = NameToLayer(name);
    // "UI" is layer 5, so its mask is 32; with the table full, a new name gives 0, which selects
    // no layer.
    return layer < 0 ? 0u : (1u << layer);
}
