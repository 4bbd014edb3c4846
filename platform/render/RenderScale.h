#pragma once
// How finely the 3D picture is drawn: a fraction of the drawable's resolution along each axis. The
// renderer draws the main scene at that size and stretches it over the screen; the 2D interface
// (the orthographic camera's picture, text above all) is always drawn at the full resolution.
//
// The scale is at most the cap: no more than `pixelBudget` pixels, and no more than `maxDensity`
// scene pixels a point (a window point or a page's CSS pixel), whichever is smaller; a phone at 3x
// would otherwise draw nine times the pixels of a 1x screen for a picture few can tell apart. It
// starts at the cap and follows the measured frame times: when most of a second's frames are over
// the frame budget, or when two seconds running (or the second after a step up) more than one frame
// in twenty-five misses it by half again (a refresh missed on a display with vsync: a stutter the
// most frames hide), it steps down (to no less than `floorDensity` pixels a point), and when most
// have clear headroom, it steps back up. A display's vsync hides headroom (every frame takes the
// refresh interval), so a second way up is a probe: after `probeAfter` seconds within the budget
// the scale tries a step up. A step up that the very next second takes back doubles the wait
// before any further step up (from twice `probeAfter` to `maxProbeAfter`), so a scale that fits
// just below a step settles there with a probe a minute at most. At most one step a second.
//
// Pure: frame times and sizes in, a scale out; the front ends feed it (through the renderer).
#include <glm/glm.hpp>
#include <optional>

class RenderScale {
public:
    struct Policy {
        double pixelBudget = 1.3e6;       // pixels of the 3D picture at most
        float maxDensity = 2.0f;          // scene pixels a point at most
        float floorDensity = 0.5f;        // scene pixels a point at the least, when stepping down
        double frameBudget = 1.0 / 60.0;  // seconds
        // A frame counts as over the budget beyond budget x this: a display's refresh jitters around
        // the budget, and a missed refresh doubles the interval.
        double overBudget = 1.1;
        // A frame beyond budget x this misses by far; more than `missedShare` of them in two windows
        // running step down too.
        double missedBy = 1.5;
        double missedShare = 0.04;
        double headroom = 0.7;        // a frame under budget x this has room for a step up
        double window = 1.0;          // seconds of frames judged together; no two steps come closer
        float step = 0.84f;           // the scale's factor a step down (0.7 of the pixels)
        double probeAfter = 4.0;      // seconds within the budget before a step up is tried anyway
        double maxProbeAfter = 60.0;  // seconds: the longest wait after failed steps up
    };

    explicit RenderScale(Policy policy);
    RenderScale() : RenderScale(Policy{}) {}

    // Device pixels a point: a window's drawable over its size, a page's devicePixelRatio.
    void SetPixelDensity(float pixelsPerPoint);
    // The drawable's size in pixels (the renderer passes the screen's every frame).
    void SetDrawableSize(int width, int height);
    // A fixed scale (0.1 to 1: 1 is the drawable's full resolution) instead of the policy, or none.
    void Pin(std::optional<float> scale);
    std::optional<float> Pinned() const { return pinned_; }
    // One frame's measured time, seconds. Intervals over half a second (a paused page, a dragged
    // window) and values that are not a time are ignored.
    void AddFrame(double seconds);

    // The scale now, and the 3D picture's size at the drawable's size.
    float Scale() const;
    glm::ivec2 SceneSize() const;
    // The bounds the policy keeps to at this size and density.
    float Cap() const;
    float Floor() const;
    // Steps taken so far (down and up): for tests and the benchmark's report.
    int Steps() const { return steps_; }

    static constexpr float MIN_PINNED = 0.1f;

private:
    void StepTo(float scale, bool up);
    void ResetWindow();

    Policy policy_;
    float density_ = 1.0f;
    glm::ivec2 size_{1, 1};
    std::optional<float> pinned_;
    float scale_ = 1.0f;  // as last chosen; read through the bounds of the present size
    bool atCap_ = true;   // follows the cap while nothing has stepped down
    double windowSeconds_ = 0.0;
    int frames_ = 0;
    int overFrames_ = 0;
    int missedFrames_ = 0;
    bool missedBefore_ = false;  // the last window had too many of them
    int roomyFrames_ = 0;
    double quietSeconds_ = 0.0;  // since the last step
    double upWait_ = 0.0;        // seconds of quiet a step up needs (grows after failed steps up)
    bool justSteppedUp_ = false;
    int steps_ = 0;
};
