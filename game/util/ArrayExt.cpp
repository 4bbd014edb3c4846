/*
 * Remaps through a 0 to 1 fraction, which stays 0 for an empty input range and so avoids dividing
 * by zero.
 */
#include "game/util/ArrayExt.h"

#include <algorithm>

float ArrayExt::Remap(float value, float inputMin, float inputMax, float outputMin, float outputMax) {
    float t = 0.0f;
    if (inputMin != inputMax) t = std::clamp((value - inputMin) / (inputMax - inputMin), 0.0f, 1.0f);
    return outputMin + (outputMax - outputMin) * t;
}
