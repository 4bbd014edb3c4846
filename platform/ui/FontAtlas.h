#pragma once
// One font rasterised at one pixel size into a single coverage atlas, kept as a `Sprite` whose pixels
// are white with the coverage in alpha (so labels draw it as an alpha-only batch and tint it with
// their colour). Printable ASCII is rasterised when the font loads; any other character the first
// time it is asked for. When the atlas is full it grows taller (glyphs already placed keep their
// pixel positions) and the sprite's version changes, so the renderer uploads it again.
//
// A font file that cannot be read or parsed gives one warning; the atlas then has no glyphs and
// labels using it draw nothing.
//
// Metrics are pixels at the atlas size, y up from the baseline.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Sprite.h"

struct FontGlyph {
    float advance = 0.0f;    // pen advance, pixels
    glm::vec2 boxMin{0.0f};  // ink box relative to the pen on the baseline, pixels
    glm::vec2 boxMax{0.0f};
    glm::ivec2 atlasPos{0};   // bottom-left of the bitmap in the atlas, pixels
    glm::ivec2 atlasSize{0};  // zero for glyphs without ink (a space)
};

class FontAtlas {
public:
    static constexpr const char* DEFAULT_FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Distance from the lowest descender to the highest ascender, pixels: large enough that text
    // stays sharp at phone sizes.
    static constexpr int PIXEL_HEIGHT = 64;
    static constexpr int WIDTH = 512;        // pixels; the atlas grows in height only
    static constexpr int MAX_HEIGHT = 4096;  // pixels

    // The game's font (DejaVu Sans), loaded on first use and shared by every label.
    static std::shared_ptr<FontAtlas> Default();

    explicit FontAtlas(std::string path);
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;
    ~FontAtlas();

    bool Loaded() const { return loaded_; }
    const std::string& Path() const { return path_; }

    float Ascent() const { return ascent_; }    // above the baseline, positive
    float Descent() const { return descent_; }  // below the baseline, negative
    float LineGap() const { return lineGap_; }
    float XHeight() const { return xHeight_; }  // top of a lowercase 'x'

    // The glyph of a character, rasterising it on first use; nullptr when the font did not load.
    // Characters the font lacks get its missing-glyph box.
    const FontGlyph* Glyph(char32_t codepoint);
    // Extra advance between two characters, pixels (usually zero or negative).
    float Kerning(char32_t left, char32_t right) const;
    int GlyphCount() const { return static_cast<int>(glyphs_.size()); }

    // The atlas with every glyph added so far.
    const Sprite& Texture();
    // A texture coordinate of a fully covered block of texels, for solid bars drawn with the text.
    glm::vec2 SolidUv() const;

private:
    struct Font;

    // Reads and parses the font file; what is wrong with it, or nullptr when it loaded.
    const char* Load();
    // Finds room for a w x h bitmap (plus padding), growing the atlas if needed; false if it can't.
    bool Allocate(int w, int h, glm::ivec2& position);
    void Grow();

    std::string path_;
    bool loaded_ = false;
    std::unique_ptr<Font> font_;
    float scale_ = 0.0f;  // font units to pixels
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
    float xHeight_ = 0.0f;

    std::unordered_map<char32_t, FontGlyph> glyphs_;
    int height_ = 0;
    std::vector<uint8_t> coverage_;  // one byte a pixel, rows bottom to top
    // Shelf packing: the current shelf's bottom, its height so far, and the next free x on it.
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    int cursorX_ = 0;
    bool dirty_ = true;
    bool warnedFull_ = false;
    Sprite texture_{"Font Atlas"};
};
