/*
 * Goes through the labels under each canvas and raises font sizes that would be drawn too small.
 */
#include "content/ReadableText.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"

void ReadableText::RaiseSmallLabels(Scene& scene) {
    for (const Canvas* canvas : scene.FindObjectsOfType<Canvas>(true)) {
        const float canvasScale = canvas->transform().LossyScale().y;
        // Skips a flattened canvas, as its scale is the divisor below.
        if (canvasScale <= 0.0f) continue;
        for (Label* label : canvas->gameObject().GetComponentsInChildren<Label>(true)) {
            // A label inside a shrunk object is drawn smaller than its font size says.
            const float scale = label->transform().LossyScale().y / canvasScale;
            if (scale <= 0.0f) continue;
            // At scale 0.5 the floor is 38 / 0.5 = 76, drawn as 38; a larger font stays.
            label->SetFontSize(std::max(label->FontSize(), MIN_FONT_SIZE / scale));
        }
    }
}
