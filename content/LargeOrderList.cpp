/*
 * Switches an order list and its panel between the scene's sizes and fixed larger ones. Start
 * remembers the scene's sizes and applies the current step; Update then compares the step and the
 * typewriter's full text with what was last applied, and calls Apply when a difference matters.
 * Apply works from the remembered or fixed sizes, so switching back and forth adds up no error.
 * For large text a hidden label lays out the full text, and its lowest ink decides the
 * background's height.
 */
#include "content/LargeOrderList.h"

#include <algorithm>

#include "game/production/TextTypewriter.h"
#include "game/screen/TextSize.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

void LargeOrderList::Start() {
    // After the typewriter's own first frame (it stands before this on the object), which has grown
    // the background for a long list.
    const Label* list = gameObject().GetComponent<Label>();
    const RectTransform* listRect = gameObject().GetComponent<RectTransform>();
    RectTransform* back = background.Get();
    // If one part is missing, started_ stays false, so Update never applies remembered sizes that
    // were not read and are still 0.
    if (list == nullptr || listRect == nullptr || back == nullptr) return;
    normalFontSize_ = list->FontSize();
    normalListWidth_ = listRect->SizeDelta().x;
    normalBackgroundWidth_ = back->SizeDelta().x;
    normalBackgroundHeight_ = back->SizeDelta().y;
    started_ = true;
    Apply(TextSize::Large());
}

void LargeOrderList::Update() {
    if (!started_) return;
    const bool large = TextSize::Large();
    const TextTypewriter* writer = typewriter.Get();
    // At the normal step new text changes nothing, as the height is then the remembered one; at
    // the large step it calls for a new measurement.
    if (large == shownLarge_ && (!large || writer == nullptr || writer->fullText == measuredText_)) return;
    Apply(large);
}

void LargeOrderList::Apply(bool large) {
    shownLarge_ = large;
    Label* list = gameObject().GetComponent<Label>();
    RectTransform* listRect = gameObject().GetComponent<RectTransform>();
    RectTransform* back = background.Get();
    if (list == nullptr || listRect == nullptr || back == nullptr) return;
    const float listWidth = large ? LARGE_LIST_WIDTH : normalListWidth_;
    list->SetFontSize(large ? LARGE_FONT_SIZE : normalFontSize_);
    listRect->SetSizeDelta({listWidth, listRect->SizeDelta().y});
    float height = normalBackgroundHeight_;
    Label* scratch = measure.Get();
    const TextTypewriter* writer = typewriter.Get();
    if (large && scratch != nullptr && writer != nullptr) {
        measuredText_ = writer->fullText;
        if (RectTransform* scratchRect = scratch->gameObject().GetComponent<RectTransform>()) {
            // With the list's new width, wrapping and spacing the hidden label breaks its lines as
            // the list will, so this must follow the list's own resizing.
            scratchRect->SetSizeDelta(listRect->SizeDelta());
            scratchRect->SetPivot(listRect->Pivot());
        }
        scratch->SetFontSize(LARGE_FONT_SIZE);
        scratch->SetWordWrap(list->WordWrap());
        scratch->SetLineSpacing(list->LineSpacing());
        scratch->SetHorizontalAlignment(list->GetHorizontalAlignment());
        scratch->SetVerticalAlignment(list->GetVerticalAlignment());
        scratch->SetText(measuredText_);
        // The lowest ink of the whole list, in the background's space: both hang from the panel.
        float lowest = 0.0f;
        bool any = false;
        for (const LabelLine& line : scratch->Layout().lines) {
            for (const LabelGlyph& glyph : line.glyphs) {
                if (glyph.min == glyph.max) continue;
                lowest = any ? std::min(lowest, glyph.min.y) : glyph.min.y;
                any = true;
            }
        }
        if (any) {
            const float listY = listRect->transform().LocalPosition().y;
            const float backTop =
                back->transform().LocalPosition().y + (1.0f - back->Pivot().y) * back->SizeDelta().y;
            // With the background's top at 0, the list at -40 and the lowest ink at -500, the
            // height becomes 0 + 540 + 30 = 570; a normal height of 600 would stay.
            height = std::max(height, backTop - (listY + lowest) + BOTTOM_MARGIN);
        }
    }
    back->SetSizeDelta({large ? LARGE_PANEL_WIDTH : normalBackgroundWidth_, height});
}
