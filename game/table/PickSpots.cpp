#include "game/table/PickSpots.h"

#include "game/table/GameProduct.h"
#include "platform/core/Transform.h"

namespace {
// The first view shows the table between the panel's top and the box's front flap in a strip about
// 0.6 deep (world z -0.4 to -1.0 with the spawn point at z -0.5); the undo button covers the right
// end of the front row.
constexpr float FRONT_ROW_Z = -0.05f;
constexpr float BACK_ROW_Z = -0.42f;
constexpr float SPACING = 0.6f;  // between neighbours in a row, world units: a product and a gap
}  // namespace

PickSpots PickSpots::Default() {
    PickSpots spots;
    for (const float column : {0.0f, -1.0f, 1.0f, -2.0f, 1.6f, -2.6f})
        spots.offsets.push_back({column * SPACING, 0.0f, FRONT_ROW_Z});
    for (const float column : {-0.5f, 0.5f, -1.5f, 1.5f, -2.4f, 2.1f})
        spots.offsets.push_back({column * SPACING, 0.0f, BACK_ROW_Z});
    return spots;
}

glm::vec3 PickSpots::Offset(int index) const {
    if (offsets.empty() || index < 0) return glm::vec3(0.0f);
    const int count = static_cast<int>(offsets.size());
    const int round = index / count;
    return offsets[static_cast<size_t>(index % count)] +
           glm::vec3(ROUND_SHIFT * static_cast<float>(round), 0, 0);
}

int PickSpots::FirstFree(const std::vector<Ref<GameProduct>>& products, const glm::vec3& origin) const {
    auto held = [&](int index) {
        const glm::vec3 spot = origin + Offset(index);
        for (const Ref<GameProduct>& entry : products) {
            const GameProduct* product = entry.Get();
            if (product == nullptr || product->InBox() || product->tableSpot != index) continue;
            if (product->Flying()) return true;
            const glm::vec3 at = product->transform().Position();
            if (glm::distance(glm::vec2(at.x, at.z), glm::vec2(spot.x, spot.z)) <= HOLD_RADIUS) return true;
        }
        return false;
    };
    int index = 0;
    while (held(index)) ++index;
    return index;
}
