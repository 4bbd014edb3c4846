#include <gtest/gtest.h>

#include "app/window/PointerMapping.h"

// SDL counts from the top-left, y down; screen points count from the bottom-left, y up.
TEST(PointerMappingTest, WindowPointsBecomeBottomUpDrawablePixels) {
    struct Row {
        glm::vec2 window;
        glm::ivec2 windowSize;
        glm::ivec2 drawableSize;
        glm::vec2 expected;
    };
    const Row rows[] = {
        {{0, 0}, {540, 960}, {540, 960}, {0.5f, 959.5f}},           // top-left point
        {{539, 959}, {540, 960}, {540, 960}, {539.5f, 0.5f}},       // bottom-right point
        {{100, 200}, {540, 960}, {1080, 1920}, {201.0f, 1519.0f}},  // a high-density screen: 2 pixels a point
    };
    for (const Row& row : rows) {
        const glm::vec2 p = MouseToScreen(row.window.x, row.window.y, row.windowSize, row.drawableSize);
        EXPECT_FLOAT_EQ(p.x, row.expected.x);
        EXPECT_FLOAT_EQ(p.y, row.expected.y);
    }
    const glm::vec2 touch = TouchToScreen(0.25f, 0.1f, {540, 960});
    EXPECT_FLOAT_EQ(touch.x, 135.0f);
    EXPECT_FLOAT_EQ(touch.y, 864.0f);
}
