#pragma once
// Puts back on the table a product that fell off it (dropped past the edge, or knocked out of the
// box): otherwise the level could never be completed. Every physics step, a picked product below
// `fallDepth` is placed above the spawn point again, at rest.
#include "platform/core/Component.h"

class TableEdge : public Component {
public:
    float fallDepth = -1.0f;  // world height below the table top that counts as fallen off

    void FixedUpdate() override;
};
