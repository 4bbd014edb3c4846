#pragma once
// The window's drawable size in pixels. Screen points are pixels with the origin at the bottom-left
// corner and y up. The front end sets the size when the window opens or is resized; headless runs
// keep the portrait default.
class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 540;   // pixels
    static constexpr int DEFAULT_HEIGHT = 960;  // pixels

    static int Width();
    static int Height();
    // Width over height.
    static float Aspect();
    // Sizes below one pixel (a minimised window) count as one pixel, so projections stay finite.
    static void SetSize(int width, int height);
};
