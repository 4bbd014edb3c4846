#pragma once
// The order list at the player's text size (game/screen/TextSize.h). At the large step the list's font
// is LARGE_FONT_SIZE and the orders panel widens to LARGE_PANEL_WIDTH, so that an order's line still
// fits on one line; the panel's background grows downward when the whole list (measured before the
// reveal has typed it) would reach past its bottom. At the normal step the list and the panel are as
// the scene and the order list made them. Follows a change of the step at once.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Label;
class RectTransform;
class TextTypewriter;

class LargeOrderList : public Component {
public:
    static constexpr float LARGE_FONT_SIZE = 64.0f;      // canvas units (the scene's is 50)
    static constexpr float LARGE_PANEL_WIDTH = 1040.0f;  // canvas units: the reference width less a rim
    static constexpr float LARGE_LIST_WIDTH = 960.0f;    // canvas units
    static constexpr float BOTTOM_MARGIN = 30.0f;        // canvas units from the last line's ink down

    // Set in the scene: the list's typewriter (on this object), the panel's background and a hidden
    // label, beside the list, that measures the whole text.
    Ref<TextTypewriter> typewriter;
    Ref<RectTransform> background;
    Ref<Label> measure;

    void Start() override;
    void Update() override;

private:
    void Apply(bool large);

    float normalFontSize_ = 0.0f;
    float normalListWidth_ = 0.0f;
    float normalBackgroundWidth_ = 0.0f;
    float normalBackgroundHeight_ = 0.0f;
    bool started_ = false;
    bool shownLarge_ = false;
    std::string measuredText_;
};
