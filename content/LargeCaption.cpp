#include "content/LargeCaption.h"

#include <algorithm>

#include "game/screen/TextSize.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"

void LargeCaption::Start() {
    if (const Label* label = gameObject().GetComponent<Label>()) normalSize_ = label->FontSize();
    shownText_.clear();
    shownLarge_ = false;
    Update();
}

void LargeCaption::Update() {
    Label* label = gameObject().GetComponent<Label>();
    if (label == nullptr || normalSize_ <= 0.0f) return;
    const bool large = TextSize::Large();
    if (large == shownLarge_ && label->Text() == shownText_) return;
    shownLarge_ = large;
    shownText_ = label->Text();
    label->SetFontSize(normalSize_);
    if (!large) return;
    float size = normalSize_ * LARGE_FACTOR;
    if (fitMax.x > fitMin.x && fitMax.y > fitMin.y) {
        // Laid out round the middle of its rectangle, the ink grows in proportion to the font size:
        // the largest size is the one at which its first side reaches the area's edge.
        glm::vec2 inkMin(0.0f);
        glm::vec2 inkMax(0.0f);
        bool any = false;
        for (const LabelLine& line : label->Layout().lines) {
            for (const LabelGlyph& glyph : line.glyphs) {
                if (glyph.min == glyph.max) continue;
                inkMin = any ? glm::min(inkMin, glyph.min) : glyph.min;
                inkMax = any ? glm::max(inkMax, glyph.max) : glyph.max;
                any = true;
            }
        }
        if (any) {
            const auto limit = [&](float ink, float edge) {
                // A side that never reaches the edge sets no limit; one already past it stops growth.
                return ink * edge <= 0.0f ? size : normalSize_ * edge / ink;
            };
            size = std::min({size, limit(inkMin.x, fitMin.x), limit(inkMax.x, fitMax.x),
                             limit(inkMin.y, fitMin.y), limit(inkMax.y, fitMax.y)});
        }
    }
    label->SetFontSize(std::max(size, normalSize_));
}
