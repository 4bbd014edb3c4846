#pragma once
// Named layers, as numbers 0..31. "Default" is 0 and "UI" is 5; other names get free numbers from 8
// on when first asked for. A layer mask has bit (1 << layer) set for each layer it takes in.
#include <cstdint>
#include <string>
#include <string_view>

class Layers {
public:
    static constexpr int DEFAULT = 0;
    static constexpr int UI = 5;

    // The layer of that name, registering it when new; -1 when all 32 layers are taken.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static uint32_t Mask(std::string_view name);
    static constexpr uint32_t ALL = 0xffffffffu;
};
