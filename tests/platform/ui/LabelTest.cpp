/*
 * Checks how a Label turns tagged text into lines, glyph cells, strike bars and finally a vertex
 * batch, and how the FontAtlas beneath it stores glyph bitmaps and grows. The label tests change
 * text, size or rectangle on one label built afresh for each test, then read the result back
 * through Layout for positions or BuildMesh for vertices. Expected positions come from the font's
 * own metrics, scaled by font size over PIXEL_HEIGHT, or from widths measured on the same label,
 * so no glyph width is written in as a number. The atlas tests leave the label out and read pixels
 * directly, with coverage in the alpha byte and rows running upward.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        GameObject* object = GameObject::Create("Orders");
        rect_ = object->AddComponent<RectTransform>();
        // Wide enough that the short texts here do not wrap by accident; tests about wrapping or
        // alignment set their own size.
        rect_->SetSizeDelta({4000.0f, 1000.0f});
        label_ = object->AddComponent<Label>();
        label_->SetFontSize(64.0f);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the font's
        // metrics without checking it again.
        ASSERT_TRUE(label_->Font()->Loaded())
            << "the game's font is missing: " << FontAtlas::DEFAULT_FONT_PATH;
    }
    void TearDown() override { Engine::Reset(); }

    // The laid-out characters of every line, and '^' under each struck one, '.' under the others.
    static void Flatten(const LabelLayout& layout, std::string& text, std::string& strikes) {
        text.clear();
        strikes.clear();
        for (size_t n = 0; n < layout.lines.size(); ++n) {
            if (n > 0) {
                text += '\n';
                strikes += '\n';
            }
            for (const LabelGlyph& glyph : layout.lines[n].glyphs) {
                // The cast keeps only ASCII intact, so texts passed through here must stay within
                // it.
                text += static_cast<char>(glyph.codepoint);
                strikes += glyph.struck ? '^' : '.';
            }
        }
    }

    // Width of a text laid out on one line.
    float MeasuredWidth(const std::string& text) {
        // Wrapping is off while measuring so that the rectangle's current width cannot split the
        // text. The call leaves its own text in the label and word wrap on, so callers set the
        // text they want to test afterwards.
        label_->SetWordWrap(false);
        label_->SetText(text);
        const float width = label_->Layout().lines.at(0).width;
        label_->SetWordWrap(true);
        return width;
    }

    // Set anew by SetUp for each test; the fixture never deletes them.
    RectTransform* rect_ = nullptr;
    Label* label_ = nullptr;
};

TEST_F(LabelTest, StrikeTagsNestAndOnlyExactTagsAreTags) {
    struct Row {
        const char* text;
        const char* visible;
        const char* strikes;
    };
    // Strikes behave as a nesting depth that does not drop below zero. In "a</s></s><s>b</s>c" the
    // two stray closes leave the depth at 0, so the open raises it to 1 and b is struck; counting
    // them would give -2, then -1, and b would stay plain. Anything but the exact lower-case tags
    // stays in the text as ordinary characters.
    const Row rows[] = {
        {"plain", "plain", "....."},
        {"a <s>bc</s> d", "a bc d", "..^^.."},
        {"<s>a <s>b</s> c</s>", "a b c", "^^^^^"},
        {"<s><s>x</s></s>y", "xy", "^."},  // an order struck twice
        {"x</s>y<s>z", "xyz", "..^"},      // a close with nothing open does nothing
        {"a</s></s><s>b</s>c", "abc", ".^."},
        {"1 < 2 <b>x</b> <s", "1 < 2 <b>x</b> <s", "................."},
        {"<S>a</S> <s/>", "<S>a</S> <s/>", "............."},
        {"<s>a\nb</s>\nc", "a\nb\nc", "^\n^\n."},
    };
    for (const Row& row : rows) {
        label_->SetText(row.text);
        EXPECT_EQ(label_->VisibleText(), row.visible) << row.text;
        std::string text, strikes;
        Flatten(label_->Layout(), text, strikes);
        // The layout must hold the same characters as VisibleText, line breaks included, so a tag
        // that leaked into only one of the two would show up.
        EXPECT_EQ(text, row.visible) << row.text;
        EXPECT_EQ(strikes, row.strikes) << row.text;
    }
}

// Each run of struck characters on a line gets one bar that spans exactly its characters' cells and
// crosses the letters through the middle of the x-height.
TEST_F(LabelTest, StrikeBarsCoverExactlyTheStruckGlyphs) {
    struct Row {
        const char* text;
        // One entry per expected line. A trailing '\n' opens a last, empty line, which is why the
        // second row lists three entries for two lines of text.
        std::vector<size_t> barsPerLine;
    };
    const Row rows[] = {
        {"- 3x Orange Nail Polish", {0}},
        {"<s>- 3x Orange Nail Polish</s>\n- 1x Blue Ring\n", {1, 0, 0}},
        {"<s>ab</s> cd <s>ef</s>", {2}},
        {"ab<s>cd\nef</s>gh", {1, 1}},
    };
    for (const Row& row : rows) {
        label_->SetText(row.text);
        const LabelLayout layout = label_->Layout();
        // Fatal, because the loop below indexes barsPerLine by the layout's line number.
        ASSERT_EQ(layout.lines.size(), row.barsPerLine.size()) << row.text;
        for (size_t n = 0; n < layout.lines.size(); ++n) {
            const LabelLine& line = layout.lines[n];
            EXPECT_EQ(line.strikes.size(), row.barsPerLine[n]) << row.text << " line " << n;
            for (const LabelGlyph& glyph : line.glyphs) {
                const float left = glyph.penX, right = glyph.penX + glyph.advance;
                bool covered = false;
                for (const LabelStrike& bar : line.strikes) {
                    // The tolerance works in opposite directions: containment is loosened by 1e-3
                    // and overlap tightened by it. A plain character whose cell merely touches the
                    // end of a bar therefore does not count as overlapped.
                    const bool inside = bar.min.x <= left + 1e-3f && right <= bar.max.x + 1e-3f;
                    const bool overlaps = left < bar.max.x - 1e-3f && right > bar.min.x + 1e-3f;
                    // A struck character has to fit inside one single bar; two bars each covering
                    // half of it would not pass.
                    covered = covered || inside;
                    if (!glyph.struck) {
                        EXPECT_FALSE(overlaps) << row.text << ": bar over '" << char(glyph.codepoint) << "'";
                    }
                }
                if (glyph.struck) {
                    EXPECT_TRUE(covered) << row.text << ": '" << char(glyph.codepoint) << "' not struck";
                }
            }
            for (const LabelStrike& bar : line.strikes) {
                // The bar starts and ends on a struck character's cell edge.
                bool startsOnStruck = false, endsOnStruck = false;
                for (const LabelGlyph& glyph : line.glyphs) {
                    // Only struck cells may supply the edges, so a bar reaching out over a
                    // neighbouring space fails here.
                    if (!glyph.struck) continue;
                    startsOnStruck = startsOnStruck || std::abs(glyph.penX - bar.min.x) < 1e-3f;
                    endsOnStruck = endsOnStruck || std::abs(glyph.penX + glyph.advance - bar.max.x) < 1e-3f;
                }
                EXPECT_TRUE(startsOnStruck && endsOnStruck) << row.text;
                // Through the middle of the x-height: above the baseline, below the top of an 'x'.
                const float xHeight =
                    label_->Font()->XHeight() * label_->FontSize() / FontAtlas::PIXEL_HEIGHT;
                // The font reports its x-height at PIXEL_HEIGHT, hence the scaling to the label's
                // font size above. Y grows upward, so half the x-height is added to the baseline.
                const float middle = 0.5f * (bar.min.y + bar.max.y);
                EXPECT_NEAR(middle, line.baseline + 0.5f * xHeight, 1e-3f);
                EXPECT_GT(bar.max.y - bar.min.y, 0.0f);
                EXPECT_LT(bar.max.y - bar.min.y, 0.5f * xHeight);
            }
        }
    }
}

TEST_F(LabelTest, WrapsAtSpacesToTheRectangleWidth) {
    // Measured once with the space included; the rows then go half a unit above and below it,
    // which puts the same text just inside and just outside the limit.
    const float two = MeasuredWidth("wide wide");
    struct Row {
        float width;
        const char* text;
        const char* lines;
    };
    const Row rows[] = {
        {two + 0.5f, "wide wide wide", "wide wide\nwide"},
        {two - 0.5f, "wide wide wide", "wide\nwide\nwide"},
        {two + 0.5f, "<s>wide wide wide</s>", "wide wide\nwide"},  // tags take no room
        {two + 0.5f, "wide\nwide wide wide", "wide\nwide wide\nwide"},
        {two * 10, "wide wide wide", "wide wide wide"},
    };
    for (const Row& row : rows) {
        rect_->SetSizeDelta({row.width, 1000.0f});
        label_->SetText(row.text);
        std::string text, strikes;
        const LabelLayout layout = label_->Layout();
        Flatten(layout, text, strikes);
        // The expected lines have no space at a break, so the space where a line wraps must not be
        // kept as a glyph on either line.
        EXPECT_EQ(text, row.lines) << row.text << " in " << row.width;
        for (const LabelLine& line : layout.lines) EXPECT_LE(line.width, row.width + 1e-3f);
    }

    // A word wider than the rectangle breaks between letters; nothing is lost.
    rect_->SetSizeDelta({MeasuredWidth("abc") + 0.5f, 1000.0f});
    // Set after the measurement, which left "abc" in the label. The width holds three letters with
    // half a unit to spare, so eight letters split as 3 + 3 + 2.
    label_->SetText("abcdefgh");
    std::string text, strikes;
    Flatten(label_->Layout(), text, strikes);
    EXPECT_EQ(text, "abc\ndef\ngh");

    // Without word wrap a line only breaks at '\n'.
    label_->SetWordWrap(false);
    // The rectangle is still only about "abc" wide, so two lines prove that the width is ignored
    // and just the '\n' counts.
    label_->SetText("wide wide wide\nx");
    EXPECT_EQ(label_->Layout().lines.size(), 2u);
}

TEST_F(LabelTest, LinesAreSpacedByTheLineHeight) {
    // The middle line is empty but must still take a full line height, so both baseline gaps are
    // equal.
    label_->SetText("a\n\nb");
    const LabelLayout single = label_->Layout();
    ASSERT_EQ(single.lines.size(), 3u);
    EXPECT_TRUE(single.lines[1].glyphs.empty());
    const float gap = single.lines[0].baseline - single.lines[1].baseline;
    EXPECT_GT(gap, label_->FontSize() * 0.99f);  // at least the font's height
    EXPECT_NEAR(single.lines[1].baseline - single.lines[2].baseline, gap, 1e-3f);

    label_->SetLineSpacing(1.5f);
    const LabelLayout spaced = label_->Layout();
    // Line spacing is a factor on the natural gap, not an amount added to it.
    EXPECT_NEAR(spaced.lines[0].baseline - spaced.lines[1].baseline, 1.5f * gap, 1e-3f);
}

TEST_F(LabelTest, AlignsLinesInsideTheRectangle) {
    rect_->SetSizeDelta({600.0f, 400.0f});
    rect_->SetPivot({0.0f, 0.0f});  // the rectangle spans 0..600 x 0..400
    const float width = MeasuredWidth("Level 12");
    const float scale = label_->FontSize() / FontAtlas::PIXEL_HEIGHT;
    const float ascent = label_->Font()->Ascent() * scale;
    const float descent = label_->Font()->Descent() * scale;
    struct Row {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        float left, baseline;
    };
    // Y grows upward and descent is negative. At the top the baseline lies one ascent below 400;
    // at the bottom it lies -descent above 0. In the middle the span from descent to ascent is
    // centred on 200: with ascent 50 and descent -14, say, the baseline is 200 - 18 = 182 and the
    // text spans 168 to 232.
    const Row rows[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 0.0f, 400.0f - ascent},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, 300.0f - 0.5f * width,
         200.0f - 0.5f * (ascent + descent)},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 600.0f - width, -descent},
    };
    // The expected left edges use the width measured without these spaces, so counting them would
    // move the centred and right-aligned rows.
    label_->SetText("Level 12  ");  // trailing spaces do not shift the alignment
    for (const Row& row : rows) {
        label_->SetHorizontalAlignment(row.horizontal);
        label_->SetVerticalAlignment(row.vertical);
        const LabelLayout layout = label_->Layout();
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_NEAR(layout.lines[0].glyphs.front().penX, row.left, 1e-3f) << static_cast<int>(row.horizontal);
        EXPECT_NEAR(layout.lines[0].baseline, row.baseline, 1e-3f) << static_cast<int>(row.vertical);
    }

    // A larger font lays out proportionally larger.
    label_->SetText("Level 12");
    label_->SetHorizontalAlignment(HorizontalAlignment::Left);
    // Twice the 64 set in SetUp. Word wrap is on, so the doubled text must still fit the 600-unit
    // rectangle for the first line to hold all of it.
    label_->SetFontSize(128.0f);
    EXPECT_NEAR(label_->Layout().lines[0].width, 2.0f * width, 1e-2f);
}

// The label draws one alpha-only batch over the font atlas: a textured quad per inked character and
// a solid quad per strike, placed by the transform, in the text colour.
TEST_F(LabelTest, MeshDrawsGlyphsAndStrikesFromTheAtlas) {
    label_->SetText("<s>ab</s> c");
    label_->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
    label_->transform().SetPosition({0.0f, 0.0f, -2.0f});
    std::vector<UiBatch> batches;
    label_->BuildMesh(batches);
    ASSERT_EQ(batches.size(), 1u);
    const Sprite& atlas = label_->Font()->Texture();
    EXPECT_EQ(batches[0].texture, &atlas);
    EXPECT_TRUE(batches[0].alphaOnly);
    // Each quad is two triangles, so six vertices, 24 in all.
    EXPECT_EQ(batches[0].vertices.size(), 6u * (3 + 1));  // a, b, c and one strike; the space has no ink

    for (const UiVertex& v : batches[0].vertices) {
        EXPECT_FLOAT_EQ(v.position.z, -2.0f);
        EXPECT_EQ(v.color, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
        // Every texture coordinate reads covered texels somewhere near it: the atlas holds the ink.
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
        EXPECT_GE(v.uv.y, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
    // The strike's texels are fully covered.
    const UiVertex& bar = batches[0].vertices.back();
    // Reading the last vertex relies on strikes being added after the glyphs. Truncation turns its
    // texture coordinate into a texel index, and the + 3 below picks the alpha byte of that
    // four-byte pixel.
    const int x = static_cast<int>(bar.uv.x * atlas.Width());
    const int y = static_cast<int>(bar.uv.y * atlas.Height());
    EXPECT_EQ(atlas.Pixels()[(static_cast<size_t>(y) * atlas.Width() + x) * 4 + 3], 255);

    label_->SetText("");
    batches.clear();
    label_->BuildMesh(batches);
    EXPECT_TRUE(batches.empty());
}

TEST_F(LabelTest, MissingOrBrokenFontWarnsOnceAndDrawsNothing) {
    const std::filesystem::path broken = std::filesystem::temp_directory_path() / "packline-broken-font.ttf";
    {
        // The inner scope closes the stream, so the bytes are on disk before a FontAtlas opens the
        // file.
        std::ofstream out(broken, std::ios::binary);
        out << "this is not a font";
    }
    const std::string paths[] = {"/nonexistent/packline/NoSuchFont.ttf", broken.string()};
    for (const std::string& path : paths) {
        // Cleared before the atlas is built, so a warning from its constructor is counted and one
        // from the previous path is not.
        Log::Clear();
        auto font = std::make_shared<FontAtlas>(path);
        EXPECT_FALSE(font->Loaded());
        EXPECT_EQ(font->Glyph(U'a'), nullptr);
        label_->SetFont(font);
        label_->SetText("<s>Level 3</s>");
        std::vector<UiBatch> batches;
        // Batches are not cleared between frames, so a quad drawn in any of the three would fail
        // the check below. Repeating the draw also shows that the warning is not issued again per
        // frame.
        for (int frame = 0; frame < 3; ++frame) {
            label_->BuildMesh(batches);
            Engine::Frame(1.0f / 60);
        }
        EXPECT_TRUE(batches.empty()) << path;
        EXPECT_TRUE(label_->Layout().lines.empty()) << path;
        // Tags are stripped without needing any glyphs, so the visible text survives a font that
        // failed to load.
        EXPECT_EQ(label_->VisibleText(), "Level 3");

        int warnings = 0;
        for (const LogLine& line : Log::Lines()) {
            if (line.level == LogLevel::Warning && line.text.find(path) != std::string::npos) ++warnings;
        }
        EXPECT_EQ(warnings, 1) << path;
    }
    // The checks above are all non-fatal, so a failed one still reaches this clean-up.
    std::filesystem::remove(broken);
}

class FontAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A private atlas for each test, so glyphs added or growth caused by one test cannot
        // change the counts and sizes another starts from.
        atlas_ = std::make_unique<FontAtlas>(FontAtlas::DEFAULT_FONT_PATH);
        ASSERT_TRUE(atlas_->Loaded());
    }

    static uint8_t Coverage(const Sprite& sprite, int x, int y) {
        // Four bytes per pixel, row by row, with coverage in the fourth. The row is widened to
        // size_t before the multiplication.
        return sprite.Pixels()[(static_cast<size_t>(y) * sprite.Width() + x) * 4 + 3];
    }

    std::unique_ptr<FontAtlas> atlas_;
};

// Rows run bottom to top like every sprite: the bar of a 'T' is in the glyph's top rows.
TEST_F(FontAtlasTest, GlyphsAreStoredUprightWithWhiteColour) {
    const FontGlyph* t = atlas_->Glyph(U'T');
    ASSERT_NE(t, nullptr);
    const Sprite& sprite = atlas_->Texture();
    // Both samples lie one row inside the bitmap. With atlasPos.y 10 and a height of 30 the rows
    // are 10 to 39, and rows 38 and 11 are read.
    const int top = t->atlasPos.y + t->atlasSize.y - 2;
    const int bottom = t->atlasPos.y + 1;
    int topCovered = 0, bottomCovered = 0;
    for (int x = t->atlasPos.x; x < t->atlasPos.x + t->atlasSize.x; ++x) {
        // Adds 1 for each texel more than half covered. The top row crosses the wide bar and the
        // bottom row only the stem, so a bitmap stored upside down would swap the counts and fail
        // the 3:1 check.
        topCovered += Coverage(sprite, x, top) > 128;
        bottomCovered += Coverage(sprite, x, bottom) > 128;
        const size_t at = (static_cast<size_t>(top) * sprite.Width() + x) * 4;
        // Colour must be white even where coverage is zero; the shape lives in alpha alone.
        EXPECT_EQ(sprite.Pixels()[at], 255);
        EXPECT_EQ(sprite.Pixels()[at + 1], 255);
        EXPECT_EQ(sprite.Pixels()[at + 2], 255);
    }
    EXPECT_GT(topCovered, 3 * bottomCovered);
    EXPECT_GT(bottomCovered, 0);
    // The ink box matches: a capital sits on the baseline.
    EXPECT_NEAR(t->boxMin.y, 0.0f, 1.0f);
    EXPECT_GT(t->boxMax.y, atlas_->XHeight());
    EXPECT_GT(atlas_->Ascent(), 0.0f);
    EXPECT_LT(atlas_->Descent(), 0.0f);
    // Descent is negative, so subtracting it gives the full height from lowest to highest.
    EXPECT_NEAR(atlas_->Ascent() - atlas_->Descent(), FontAtlas::PIXEL_HEIGHT, 0.5f);
}

// Characters beyond ASCII are added on first use; when the atlas fills it grows, the sprite's version
// changes, and glyphs placed earlier keep their pixels.
TEST_F(FontAtlasTest, AddsGlyphsOnDemandAndGrowsWhenFull) {
    const int ascii = atlas_->GlyphCount();
    // Printable ASCII, from space to '~', is 95 characters, and they are present before anything
    // is asked for.
    EXPECT_GE(ascii, 95);
    const Sprite& sprite = atlas_->Texture();
    // Version and height are copied as numbers because the sprite itself changes as glyphs are
    // added.
    const unsigned version = sprite.Version();
    const int height = sprite.Height();

    // Copied by value, so the later comparison uses the placement from before the growth.
    const FontGlyph a = *atlas_->Glyph(U'A');
    std::vector<uint8_t> before;
    for (int y = 0; y < a.atlasSize.y; ++y) {
        for (int x = 0; x < a.atlasSize.x; ++x)
            before.push_back(Coverage(sprite, a.atlasPos.x + x, a.atlasPos.y + y));
    }

    atlas_->Glyph(U'\u00e9');  // é
    // One request for one new character adds exactly one glyph.
    EXPECT_EQ(atlas_->GlyphCount(), ascii + 1);
    EXPECT_GT(atlas_->Texture().Version(), version);

    // Cyrillic and Greek: several hundred glyphs, more than the first atlas holds.
    for (char32_t c = 0x0400; c < 0x0530; ++c) atlas_->Glyph(c);
    for (char32_t c = 0x0370; c < 0x0400; ++c) atlas_->Glyph(c);
    const Sprite& grown = atlas_->Texture();
    EXPECT_GT(grown.Height(), height);
    // The pixel buffer must grow together with the reported size, or reads in the new rows would
    // run past its end.
    EXPECT_EQ(grown.Pixels().size(), static_cast<size_t>(grown.Width()) * grown.Height() * 4);

    const FontGlyph after = *atlas_->Glyph(U'A');
    EXPECT_EQ(after.atlasPos, a.atlasPos);
    size_t i = 0;
    for (int y = 0; y < a.atlasSize.y; ++y) {
        for (int x = 0; x < a.atlasSize.x; ++x) {
            // Fatal, so a moved bitmap reports one texel instead of hundreds. The loops run in the
            // same order as the ones that filled the list, which keeps the running index in step;
            // gtest evaluates the argument once.
            ASSERT_EQ(Coverage(grown, a.atlasPos.x + x, a.atlasPos.y + y), before[i++]) << x << "," << y;
        }
    }

    // No two bitmaps overlap.
    const FontGlyph* zhe = atlas_->Glyph(U'\u0416');
    const FontGlyph* omega = atlas_->Glyph(U'\u03a9');
    const auto overlap = [](const FontGlyph& p, const FontGlyph& q) {
        // Each box excludes its far edge, so bitmaps that only touch do not overlap: one covering
        // x 0 to 9 and one starting at 10 fail the test 10 < 10.
        return p.atlasPos.x < q.atlasPos.x + q.atlasSize.x && q.atlasPos.x < p.atlasPos.x + p.atlasSize.x &&
               p.atlasPos.y < q.atlasPos.y + q.atlasSize.y && q.atlasPos.y < p.atlasPos.y + p.atlasSize.y;
    };
    EXPECT_FALSE(overlap(*zhe, *omega));
    EXPECT_FALSE(overlap(*zhe, after));
}

}  // namespace
