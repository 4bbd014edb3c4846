#pragma once
// A label that grows with the player's text size (game/screen/TextSize.h): at the large step its font
// is LARGE_FACTOR times the size the scene gave it, but never so large that its ink leaves the area
// it must keep to (a tab's caption stays inside its tab). Follows a change of the step or of the text
// at once. Takes its normal size before its first frame, after the scene has made every label
// readable (ReadableText).
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Component.h"

class LargeCaption : public Component {
public:
    static constexpr float LARGE_FACTOR = 1.25f;

    // The area the ink keeps to, in the label's local canvas units; set in the scene. An empty area
    // sets no limit.
    glm::vec2 fitMin{0.0f};
    glm::vec2 fitMax{0.0f};

    void Start() override;
    void Update() override;

private:
    float normalSize_ = 0.0f;
    bool shownLarge_ = false;
    std::string shownText_;
};
