#pragma once
// A text label over its object's `RectTransform` (without one it draws nothing), in one font from a
// `FontAtlas` (DejaVu Sans unless set otherwise), tinted with one colour.
//
// Layout: lines break at '\n' and, with word wrap on, before a word that would cross the rectangle's
// right edge (a word wider than the rectangle breaks between letters). The space a line breaks at is
// not drawn. Each line is aligned left, centred or right inside the rectangle (trailing spaces do not
// count); the block of lines sits at the top, middle or bottom. Text that does not fit overflows.
// The font size is the distance from the lowest descender to the highest ascender, canvas units;
// lines are `LineSpacing()` times the font's natural line height apart.
//
// Rich text: "<s>" and "</s>" strike text through. They nest as a depth counter: text is struck while
// more "<s>" than "</s>" precede it, and a "</s>" with no open "<s>" does nothing. Both tags are never
// drawn; every other '<' is plain text. A strike is a thin bar through the middle of the x-height, in
// the text colour, one bar for each run of struck characters on a line.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/UiMesh.h"
#include "platform/ui/FontAtlas.h"

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

// Where a laid-out character went, in the rectangle's local space (canvas units around the pivot).
struct LabelGlyph {
    char32_t codepoint = 0;
    bool struck = false;
    float penX = 0.0f;     // left of the character's cell on the baseline
    float advance = 0.0f;  // the cell's width, kerning to the next character not included
    glm::vec2 min{0.0f};   // ink box; empty (min == max) for a space
    glm::vec2 max{0.0f};
};

struct LabelStrike {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

struct LabelLine {
    float baseline = 0.0f;  // y of the baseline
    float width = 0.0f;     // without trailing spaces
    std::vector<LabelGlyph> glyphs;
    std::vector<LabelStrike> strikes;
};

struct LabelLayout {
    std::vector<LabelLine> lines;
};

class Label : public Component, public UiDrawable {
public:
    // UTF-8, with rich-text tags.
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // The text as shown: the tags taken out.
    std::string VisibleText() const;

    float FontSize() const { return fontSize_; }
    void SetFontSize(float canvasUnits) { fontSize_ = canvasUnits; }
    // RGBA, 0..1; the text and its strikes.
    glm::vec4 Color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }

    HorizontalAlignment GetHorizontalAlignment() const { return horizontal_; }
    void SetHorizontalAlignment(HorizontalAlignment alignment) { horizontal_ = alignment; }
    VerticalAlignment GetVerticalAlignment() const { return vertical_; }
    void SetVerticalAlignment(VerticalAlignment alignment) { vertical_ = alignment; }

    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap) { wordWrap_ = wrap; }
    // Multiple of the font's natural line height.
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }

    // The font in use: the one set, else `FontAtlas::Default()`.
    std::shared_ptr<FontAtlas> Font() const { return font_ ? font_ : FontAtlas::Default(); }
    void SetFont(std::shared_ptr<FontAtlas> font) { font_ = std::move(font); }

    // Lines, glyph boxes and strike bars as drawn; no lines when there is no text, no rectangle or
    // no font.
    LabelLayout Layout() const;

    // Nothing when the component is disabled, or as for an empty layout.
    void BuildMesh(std::vector<UiBatch>& out) const override;

private:
    // Everything the layout depends on; the layout is rebuilt only when one of them changes.
    struct LayoutKey {
        std::string text;
        float fontSize = 0.0f;
        float lineSpacing = 0.0f;
        bool wordWrap = false;
        HorizontalAlignment horizontal = HorizontalAlignment::Left;
        VerticalAlignment vertical = VerticalAlignment::Top;
        glm::vec2 size{0.0f};
        glm::vec2 pivot{0.0f};
        const FontAtlas* font = nullptr;
        bool operator==(const LayoutKey&) const = default;
    };

    const LabelLayout& CachedLayout() const;

    std::string text_;
    float fontSize_ = 36.0f;
    glm::vec4 color_{1.0f};
    HorizontalAlignment horizontal_ = HorizontalAlignment::Left;
    VerticalAlignment vertical_ = VerticalAlignment::Top;
    bool wordWrap_ = true;
    float lineSpacing_ = 1.0f;
    std::shared_ptr<FontAtlas> font_;  // nullptr: the default font

    mutable bool cacheValid_ = false;
    mutable LayoutKey cacheKey_;
    mutable LabelLayout cache_;
};
