#pragma once
// A bar whose length is its image's x scale (0 empty, 1 full). It starts each level empty when the
// level has a controller; without one it is left as the scene placed it.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;

class ProgressBar : public Component {
public:
    Ref<Image> progressBar;        // set in the scene
    int32_t collectedObjects = 0;  // nothing in the packing game advances it
    int32_t totalCollectable = 0;  // set in the scene

    // Grows or shrinks the bar to `value`, never past full.
    void SetProgress(float value);

    void Start() override;
};
