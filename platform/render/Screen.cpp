/*
 * Keeps one window size in file-level variables that all callers share; SetSize raises each side
 * to at least 1, so Aspect needs no zero check.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace {
int width = Screen::DEFAULT_WIDTH;
int height = Screen::DEFAULT_HEIGHT;
}  // namespace

int Screen::Width() {
    return width;
}

int Screen::Height() {
    return height;
}

float Screen::Aspect() {
    return static_cast<float>(width) / static_cast<float>(height);
}

void Screen::SetSize(int newWidth, int newHeight) {
    width = std::max(newWidth, 1);
    height = std::max(newHeight, 1);
}
