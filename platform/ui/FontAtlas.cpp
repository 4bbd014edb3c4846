#include "platform/ui/FontAtlas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/core/Log.h"

namespace {
constexpr int PADDING = 2;           // pixels between bitmaps, so filtering never bleeds a neighbour in
constexpr int SOLID_SIZE = 4;        // pixels a side of the fully covered block at the atlas's origin
constexpr int INITIAL_HEIGHT = 512;  // pixels: holds printable ASCII at the atlas size

uint32_t ReadU32(const std::vector<unsigned char>& data, size_t at) {
    return (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) | (uint32_t{data[at + 2]} << 8) |
           data[at + 3];
}

// The rasteriser trusts the file's table directory and reads wherever it points, so check first that
// the directory and every table it lists lie inside the file.
bool TablesInsideFile(const std::vector<unsigned char>& data, int offset) {
    const size_t start = static_cast<size_t>(offset);
    if (offset < 0 || start + 12 > data.size()) return false;
    const size_t tables = (size_t{data[start + 4]} << 8) | data[start + 5];
    if (tables == 0 || start + 12 + tables * 16 > data.size()) return false;
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = start + 12 + i * 16;
        const uint64_t tableStart = ReadU32(data, record + 8);
        const uint64_t tableLength = ReadU32(data, record + 12);
        if (tableStart + tableLength > data.size()) return false;
    }
    return true;
}
}  // namespace

struct FontAtlas::Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

std::shared_ptr<FontAtlas> FontAtlas::Default() {
    static const std::shared_ptr<FontAtlas> font = std::make_shared<FontAtlas>(DEFAULT_FONT_PATH);
    return font;
}

FontAtlas::FontAtlas(std::string path) : path_(std::move(path)) {
    const char* problem = Load();
    loaded_ = problem == nullptr;
    if (!loaded_) {
        font_.reset();
        Log::Warning("Font file \"" + path_ + "\" " + problem + "; text labels will draw nothing");
        return;
    }

    height_ = INITIAL_HEIGHT;
    coverage_.assign(static_cast<size_t>(WIDTH) * height_, 0);
    for (int y = 0; y < SOLID_SIZE; ++y) {
        for (int x = 0; x < SOLID_SIZE; ++x) coverage_[static_cast<size_t>(y) * WIDTH + x] = 255;
    }
    cursorX_ = SOLID_SIZE + PADDING;
    shelfHeight_ = SOLID_SIZE;

    for (char32_t c = 0x20; c < 0x7f; ++c) Glyph(c);
    if (const FontGlyph* x = Glyph(U'x')) xHeight_ = x->boxMax.y;
}

FontAtlas::~FontAtlas() = default;

const char* FontAtlas::Load() {
    std::ifstream file(path_, std::ios::binary);
    if (!file) return "cannot be read";
    auto font = std::make_unique<Font>();
    font->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    font->data.shrink_to_fit();  // kept for the whole run: no room to grow
    if (font->data.empty()) return "is empty";
    // A font collection starts with a header of its own; the first font's offset follows the tag.
    const bool collection = font->data.size() >= 16 && std::memcmp(font->data.data(), "ttcf", 4) == 0;
    const int offset = collection ? static_cast<int>(ReadU32(font->data, 12)) : 0;
    if (!TablesInsideFile(font->data, offset) || !stbtt_InitFont(&font->info, font->data.data(), offset)) {
        return "is not a TrueType font";
    }

    scale_ = stbtt_ScaleForPixelHeight(&font->info, static_cast<float>(PIXEL_HEIGHT));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * scale_;
    descent_ = static_cast<float>(descent) * scale_;
    lineGap_ = static_cast<float>(lineGap) * scale_;
    font_ = std::move(font);
    return nullptr;
}

const FontGlyph* FontAtlas::Glyph(char32_t codepoint) {
    if (!loaded_) return nullptr;
    if (auto found = glyphs_.find(codepoint); found != glyphs_.end()) return &found->second;

    const stbtt_fontinfo& info = font_->info;
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    FontGlyph glyph;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * scale_;

    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, scale_, scale_, &x0, &y0, &x1, &y1);
    const int w = x1 - x0;
    const int h = y1 - y0;
    if (w > 0 && h > 0) {
        glm::ivec2 position;
        if (Allocate(w, h, position)) {
            // The rasteriser writes rows top to bottom; the atlas keeps them bottom to top.
            std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
            stbtt_MakeGlyphBitmap(&info, bitmap.data(), w, h, w, scale_, scale_, index);
            for (int row = 0; row < h; ++row) {
                const int atlasRow = position.y + (h - 1 - row);
                for (int col = 0; col < w; ++col) {
                    const size_t at = static_cast<size_t>(atlasRow) * WIDTH + position.x + col;
                    coverage_[at] = bitmap[static_cast<size_t>(row) * w + col];
                }
            }
            glyph.atlasPos = position;
            glyph.atlasSize = {w, h};
            glyph.boxMin = {static_cast<float>(x0), static_cast<float>(-y1)};
            glyph.boxMax = {static_cast<float>(x1), static_cast<float>(-y0)};
            dirty_ = true;
        } else if (!warnedFull_) {
            warnedFull_ = true;
            Log::Warning("Font atlas is full; further characters are drawn blank");
        }
    }
    return &glyphs_.emplace(codepoint, glyph).first->second;
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
    if (!loaded_) return 0.0f;
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(left), static_cast<int>(right))) *
           scale_;
}

bool FontAtlas::Allocate(int w, int h, glm::ivec2& position) {
    if (w + PADDING > WIDTH) return false;
    if (cursorX_ + w + PADDING > WIDTH) {
        shelfY_ += shelfHeight_ + PADDING;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    while (shelfY_ + h + PADDING > height_) {
        if (height_ >= MAX_HEIGHT) return false;
        Grow();
    }
    position = {cursorX_, shelfY_};
    cursorX_ += w + PADDING;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

void FontAtlas::Grow() {
    // Rows run bottom to top, so new rows go on top and every placed glyph keeps its position.
    const int newHeight = std::min(height_ * 2, MAX_HEIGHT);
    coverage_.resize(static_cast<size_t>(WIDTH) * newHeight, 0);
    height_ = newHeight;
    dirty_ = true;
}

const Sprite& FontAtlas::Texture() {
    if (dirty_ && loaded_) {
        // The atlas keeps only the coverage; the sprite's white pixels are made from it when the
        // renderer uploads them, and dropped again once the texture holds them.
        texture_.SetPainter(WIDTH, height_, [this] {
            std::vector<uint8_t> rgba(coverage_.size() * 4, 255);
            for (size_t i = 0; i < coverage_.size(); ++i) rgba[i * 4 + 3] = coverage_[i];
            return rgba;
        });
        dirty_ = false;
    }
    return texture_;
}

glm::vec2 FontAtlas::SolidUv() const {
    if (height_ == 0) return glm::vec2(0.0f);
    const float centre = 0.5f * SOLID_SIZE;
    return {centre / WIDTH, centre / static_cast<float>(height_)};
}
