#pragma once
// Where picks land on the table: a small grid of spots around the product manager's spawn point, in
// the strip of table that the first camera view shows between the production panel and the place
// where the box grows, so that every pick is seen landing and none lies on another. A pick takes the
// first spot that no product on the table holds; a product holds its spot while it flies there and
// while it lies near it, so an undo or a drag frees the spot again. Once every spot is held, picks
// go round the spots again, a little to the side.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Ref.h"

class GameProduct;

class PickSpots {
public:
    // Offsets from the spawn point, world units, in the order picks take them: the front row from
    // the middle outwards, then the row behind it in the gaps.
    std::vector<glm::vec3> offsets;

    // A product within this distance (world units, along the table) of its spot still holds it.
    static constexpr float HOLD_RADIUS = 0.3f;
    // Where picks go round again, they land this far beside the spot, world units along x.
    static constexpr float ROUND_SHIFT = 0.15f;

    // The game's layout, for the table and cameras of the scene "Main" (TableContent, CamerasContent).
    static PickSpots Default();

    // The offset of spot `index`; past the last spot, the spots again, shifted by ROUND_SHIFT a round.
    glm::vec3 Offset(int index) const;
    // The first spot held by no product of `products` (empty entries and products in the box hold
    // none); `origin` is the spawn point's world position.
    int FirstFree(const std::vector<Ref<GameProduct>>& products, const glm::vec3& origin) const;
};
