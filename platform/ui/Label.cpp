/*
 * Turns tagged UTF-8 text into placed glyphs and strike bars, then into alpha-only batches that
 * sample the font atlas. CachedLayout strips tags, decodes, wraps and aligns in the rectangle's
 * local space, and starts over only when its key of inputs differs. BuildMesh reads that layout
 * and applies colour, transform and texture coordinates on each call, so changing those needs no
 * new layout. The layout has to come before the atlas texture is fetched, because measuring text
 * can rasterise new glyphs and make the atlas taller.
 */
#include "platform/ui/Label.h"

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float STRIKE_THICKNESS = 0.06f;  // of the font size
constexpr std::string_view OPEN_STRIKE = "<s>";
constexpr std::string_view CLOSE_STRIKE = "</s>";

// Carries the strike state with the character, since the tags are gone before lines are wrapped.
struct RichChar {
    char32_t codepoint;
    bool struck;
};

// Decodes one UTF-8 sequence at `at` and moves past it; a malformed byte reads as U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& at) {
    // The caller must ensure `at` is inside the text.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t value = 0;
    if ((lead & 0xe0) == 0xc0) {
        extra = 1;
        value = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        extra = 2;
        value = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return U'\uFFFD';
    }
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so it starts the next character: C3 41 reads as
        // U+FFFD and then 'A'.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xc0) != 0x80) return U'\uFFFD';
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (static_cast<unsigned char>(text[at++]) & 0x3f);
    }
    return value;
}

// Takes the tags out of `text`; with `struck`, also notes for each byte left whether it is struck.
// Tags are plain ASCII, so they can never sit inside a multi-byte character.
std::string StripTags(std::string_view text, std::vector<bool>* struck) {
    std::string visible;
    int depth = 0;
    size_t at = 0;
    while (at < text.size()) {
        // substr shortens at the end of the text, so a tag cut off there fails to match and stays
        // visible.
        if (text.substr(at, OPEN_STRIKE.size()) == OPEN_STRIKE) {
            ++depth;
            at += OPEN_STRIKE.size();
        } else if (text.substr(at, CLOSE_STRIKE.size()) == CLOSE_STRIKE) {
            // Stopping at zero keeps a stray closing tag from cancelling a later opening one:
            // "</s><s>a" still strikes the 'a'.
            if (depth > 0) --depth;
            at += CLOSE_STRIKE.size();
        } else {
            visible.push_back(text[at++]);
            if (struck) struck->push_back(depth > 0);
        }
    }
    return visible;
}

// The visible characters with their strike state.
std::vector<RichChar> ParseRichText(std::string_view text) {
    std::vector<bool> struck;
    const std::string visible = StripTags(text, &struck);
    std::vector<RichChar> chars;
    size_t at = 0;
    while (at < visible.size()) {
        // Read before decoding moves `at`; the first byte's flag stands for the whole character.
        const bool isStruck = struck[at];
        chars.push_back({DecodeUtf8(visible, at), isStruck});
    }
    return chars;
}

// '\n' is rejected here too, so a caller that needs line breaks has to exempt it.
bool IsShown(char32_t c) {
    return c >= 0x20 && c != 0x7f;
}

// Splits one hard line into wrapped lines: [begin, end) ranges of `chars`.
std::vector<std::pair<size_t, size_t>> WrapLine(const std::vector<RichChar>& chars, size_t begin, size_t end,
                                                bool wrap, float maxWidth, FontAtlas& font, float scale) {
    std::vector<std::pair<size_t, size_t>> lines;
    size_t start = begin;
    // Each pass emits one line. An empty range still yields one empty line, which is how blank
    // lines keep their height. The font must be loaded, because the glyph pointer is used
    // unchecked.
    while (true) {
        float pen = 0.0f;
        char32_t previous = 0;
        size_t lastSpace = end;  // none yet
        size_t i = start;
        for (; i < end; ++i) {
            const char32_t c = chars[i].codepoint;
            const FontGlyph* glyph = font.Glyph(c);
            const float advance = (glyph->advance + (previous ? font.Kerning(previous, c) : 0.0f)) * scale;
            // A space never forces a break, so it may hang past the edge. Requiring i > start puts
            // at least one character on each line, so the loop advances even when a single letter
            // is wider than the rectangle.
            if (wrap && c != U' ' && i > start && pen + advance > maxWidth) break;
            if (c == U' ') lastSpace = i;
            pen += advance;
            previous = c;
        }
        if (i == end) {
            lines.emplace_back(start, end);
            return lines;
        }
        // With letters and spaces 10 wide and a limit of 50, "abc defg" overflows at 'e'; the line
        // becomes "abc" and the next starts at 'd'. In a row of spaces only the last is dropped.
        if (lastSpace != end) {
            lines.emplace_back(start, lastSpace);
            start = lastSpace + 1;
        } else {
            lines.emplace_back(start, i);
            start = i;
        }
    }
}
}  // namespace

std::string Label::VisibleText() const {
    return StripTags(text_, nullptr);
}

LabelLayout Label::Layout() const {
    return CachedLayout();
}

const LabelLayout& Label::CachedLayout() const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    const std::shared_ptr<FontAtlas> font = Font();
    LayoutKey key{text_,
                  fontSize_,
                  lineSpacing_,
                  wordWrap_,
                  horizontal_,
                  vertical_,
                  rect ? rect->SizeDelta() : glm::vec2(0.0f),
                  rect ? rect->Pivot() : glm::vec2(0.0f),
                  font.get()};
    if (cacheValid_ && key == cacheKey_) return cache_;
    // Stored before the early return below, so an empty result is cached as well.
    cacheKey_ = std::move(key);
    cacheValid_ = true;
    cache_.lines.clear();
    if (rect == nullptr || !font->Loaded() || text_.empty()) return cache_;

    const glm::vec2 min = -rect->Pivot() * rect->SizeDelta();
    const glm::vec2 max = (glm::vec2(1.0f) - rect->Pivot()) * rect->SizeDelta();
    // At font size 32 the scale is 0.5, so a 40 pixel advance takes 20 canvas units.
    const float scale = fontSize_ / static_cast<float>(FontAtlas::PIXEL_HEIGHT);

    std::vector<RichChar> chars = ParseRichText(text_);
    // Characters the font has no use for (control codes) take no room; '\n' ends a line.
    std::erase_if(chars, [](const RichChar& c) { return c.codepoint != U'\n' && !IsShown(c.codepoint); });

    // These ranges index `chars`, so it must not gain or lose elements from here on.
    std::vector<std::pair<size_t, size_t>> ranges;
    size_t lineStart = 0;
    // Runs one step past the end to close the last line; "a\n" therefore gives "a" and an empty
    // line. At least one range always results, which the size() - 1 below relies on.
    for (size_t i = 0; i <= chars.size(); ++i) {
        if (i == chars.size() || chars[i].codepoint == U'\n') {
            for (const auto& range : WrapLine(chars, lineStart, i, wordWrap_, max.x - min.x, *font, scale)) {
                ranges.push_back(range);
            }
            lineStart = i + 1;
        }
    }

    const float ascent = font->Ascent() * scale;
    const float descent = font->Descent() * scale;
    const float lineHeight = (font->Ascent() - font->Descent() + font->LineGap()) * scale * lineSpacing_;
    const float blockHeight = static_cast<float>(ranges.size() - 1) * lineHeight + (ascent - descent);
    // With ascent 30, descent -10 and line height 40, three lines make a block of 120. Centred in
    // a rectangle from 0 to 200 its top is at 160, so the first baseline is 130.
    float firstBaseline = max.y - ascent;
    if (vertical_ == VerticalAlignment::Middle)
        firstBaseline = 0.5f * (min.y + max.y) + 0.5f * blockHeight - ascent;
    if (vertical_ == VerticalAlignment::Bottom) firstBaseline = min.y + blockHeight - ascent;

    const float strikeY = font->XHeight() * scale * 0.5f;
    const float strikeHalf = 0.5f * STRIKE_THICKNESS * fontSize_;

    for (size_t n = 0; n < ranges.size(); ++n) {
        LabelLine line;
        line.baseline = firstBaseline - static_cast<float>(n) * lineHeight;

        float pen = 0.0f;
        char32_t previous = 0;
        for (size_t i = ranges[n].first; i < ranges[n].second; ++i) {
            const RichChar& c = chars[i];
            const FontGlyph* glyph = font->Glyph(c.codepoint);
            // Kerning moves the pen before the glyph is placed, the same sum WrapLine used to
            // choose the breaks.
            if (previous) pen += font->Kerning(previous, c.codepoint) * scale;
            LabelGlyph placed;
            placed.codepoint = c.codepoint;
            placed.struck = c.struck;
            placed.penX = pen;
            placed.advance = glyph->advance * scale;
            if (glyph->atlasSize.x > 0) {
                placed.min = glm::vec2(pen, line.baseline) + glyph->boxMin * scale;
                placed.max = glm::vec2(pen, line.baseline) + glyph->boxMax * scale;
            } else {
                placed.min = placed.max = glm::vec2(pen, line.baseline);
            }
            line.glyphs.push_back(placed);
            pen += placed.advance;
            previous = c.codepoint;
        }
        for (const LabelGlyph& glyph : line.glyphs) {
            // The last character that is not a space decides the width; a line of spaces keeps 0.
            if (glyph.codepoint != U' ') line.width = glyph.penX + glyph.advance;
        }

        float offset = min.x;
        // Glyphs were placed from x = 0, so one shift aligns the line. A line too wide spills over
        // both sides when centred and over the left when right-aligned.
        if (horizontal_ == HorizontalAlignment::Center) offset = 0.5f * (min.x + max.x - line.width);
        if (horizontal_ == HorizontalAlignment::Right) offset = max.x - line.width;
        for (LabelGlyph& glyph : line.glyphs) {
            glyph.penX += offset;
            glyph.min.x += offset;
            glyph.max.x += offset;
        }

        // Has to follow the shift, since bars copy the final pen positions. They span whole cells,
        // so struck spaces are covered too.
        for (size_t i = 0; i < line.glyphs.size();) {
            if (!line.glyphs[i].struck) {
                ++i;
                continue;
            }
            size_t last = i;
            while (last + 1 < line.glyphs.size() && line.glyphs[last + 1].struck) ++last;
            const LabelGlyph& end = line.glyphs[last];
            line.strikes.push_back({{line.glyphs[i].penX, line.baseline + strikeY - strikeHalf},
                                    {end.penX + end.advance, line.baseline + strikeY + strikeHalf}});
            i = last + 1;
        }
        cache_.lines.push_back(std::move(line));
    }
    return cache_;
}

void Label::BuildMesh(std::vector<UiBatch>& out) const {
    if (!Enabled()) return;
    const LabelLayout& layout = CachedLayout();
    if (layout.lines.empty()) return;
    const std::shared_ptr<FontAtlas> font = Font();
    const Sprite& texture = font->Texture();
    // Glyph positions are stored in pixels and divided by the current size at each build, because
    // a taller atlas changes the coordinates of glyphs already placed.
    const glm::vec2 texels(static_cast<float>(texture.Width()), static_cast<float>(texture.Height()));
    if (texels.x <= 0.0f || texels.y <= 0.0f) return;

    // Colour is stored per vertex, so consecutive labels of different colours can share a batch.
    // The batch points at a sprite owned by the atlas, which must outlive it.
    if (out.empty() || out.back().texture != &texture || !out.back().alphaOnly) {
        out.push_back(UiBatch{&texture, true, {}});
    }
    std::vector<UiVertex>& vertices = out.back().vertices;
    const Transform& t = transform();
    auto quad = [&](glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax) {
        const glm::vec2 corners[6] = {min, {min.x, max.y}, max, min, max, {max.x, min.y}};
        const glm::vec2 uvs[6] = {uvMin, {uvMin.x, uvMax.y}, uvMax, uvMin, uvMax, {uvMax.x, uvMin.y}};
        for (int i = 0; i < 6; ++i) {
            vertices.push_back({t.TransformPoint({corners[i].x, corners[i].y, 0.0f}), uvs[i], color_});
        }
    };

    // Using one point for all corners of a bar gives it full coverage throughout, so it shows the
    // plain text colour.
    const glm::vec2 solid = font->SolidUv();
    for (const LabelLine& line : layout.lines) {
        for (const LabelGlyph& placed : line.glyphs) {
            if (placed.min == placed.max) continue;
            // The glyph was rasterised when the layout was made; this lookup only reads the cache.
            const FontGlyph* glyph = font->Glyph(placed.codepoint);
            const glm::vec2 uvMin = glm::vec2(glyph->atlasPos) / texels;
            const glm::vec2 uvMax = glm::vec2(glyph->atlasPos + glyph->atlasSize) / texels;
            quad(placed.min, placed.max, uvMin, uvMax);
        }
        // Added after the line's glyphs so that the bars are drawn over them.
        for (const LabelStrike& strike : line.strikes) quad(strike.min, strike.max, solid, solid);
    }
}
