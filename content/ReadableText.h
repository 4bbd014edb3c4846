#pragma once
// Text a phone player can read: no label of a scene is drawn smaller than MIN_FONT_SIZE canvas units
// (the font size from the lowest descender to the highest ascender), counting the scales of the
// objects between the label and its canvas as the scene builds them. A narrow phone shows the 1080
// reference units across its whole width, so at 360 page pixels wide (the narrowest common phone) a
// canvas unit is a third of a page pixel and the floor is 12.7 page pixels; a wider screen only makes
// text larger.
class Scene;

namespace ReadableText {
inline constexpr float MIN_FONT_SIZE = 38.0f;  // canvas units

// Raises every label below the floor, inactive ones too, to it; call once the scene is built.
void RaiseSmallLabels(Scene& scene);
}  // namespace ReadableText
