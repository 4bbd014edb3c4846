// The colour symbols' table and the stored switch that shows them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/production/ColourSymbols.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/FontAtlas.h"
#include "tests/support/TempFolder.h"

namespace {
// Checks the symbol table row by row against the default font, then the stored preference that
// switches the symbols on. The preference tests work in a temporary data folder and call Reload
// before asking StoredOn, so the answer comes from what was written to storage.
TEST(ColourSymbols, EveryColourHasAShapeAndACharacterOfItsOwnThatTheFontDraws) {
    std::set<SymbolShape> shapes;
    std::set<std::string> glyphs;
    const std::shared_ptr<FontAtlas> font = FontAtlas::Default();
    ASSERT_TRUE(font->Loaded());
    // A character the font lacks comes out as its missing-glyph box.
    const FontGlyph missing = *font->Glyph(U'\U0010FFFD');
    for (const ColourSymbol& row : ColourSymbols::ROWS) {
        SCOPED_TRACE(row.glyph);
        // Comparing addresses, not contents, means the lookup must lead back to this very row, so
        // two rows sharing a colour would fail for one of them.
        EXPECT_EQ(&ColourSymbols::Of(row.color), &row);
        shapes.insert(row.shape);
        glyphs.insert(row.glyph);
        // One character: its bytes are one UTF-8 sequence.
        const std::string bytes = row.glyph;
        // Stops the test here because the decoding below reads exactly three bytes. For example,
        // E2 97 8F gives 0x2000 | 0x5C0 | 0x0F = U+25CF.
        ASSERT_EQ(bytes.size(), 3u);
        const char32_t codepoint = (static_cast<char32_t>(bytes[0] & 0x0F) << 12) |
                                   (static_cast<char32_t>(bytes[1] & 0x3F) << 6) |
                                   static_cast<char32_t>(bytes[2] & 0x3F);
        const FontGlyph* glyph = font->Glyph(codepoint);
        ASSERT_NE(glyph, nullptr);
        EXPECT_GT(glyph->atlasSize.x, 0);
        // A lacking character still yields a non-null glyph, so only its box and advance can give
        // it away.
        EXPECT_FALSE(glyph->boxMin == missing.boxMin && glyph->boxMax == missing.boxMax &&
                     glyph->advance == missing.advance);
    }
    // The sets drop duplicates, so a repeated shape or character leaves fewer entries than rows.
    EXPECT_EQ(shapes.size(), ColourSymbols::ROWS.size());
    EXPECT_EQ(glyphs.size(), ColourSymbols::ROWS.size());
}

TEST(ColourSymbols, OnlyAStoredOneTurnsThemOn) {
    const struct {
        const char* what;
        const char* file;  // preferences.json, or nullptr for none
        bool on;
    } cases[] = {
        {"no file", nullptr, false},
        {"no key", R"({"int": {"LevelIndex": 1}, "float": {}})", false},
        {"off", R"({"int": {"ColourSymbols": 0}, "float": {}})", false},
        {"on", R"({"int": {"ColourSymbols": 1}, "float": {}})", true},
        {"another number", R"({"int": {"ColourSymbols": 7}, "float": {}})", false},
        {"a string", R"({"int": {"ColourSymbols": "on"}, "float": {}})", false},
        {"a float", R"({"int": {}, "float": {"ColourSymbols": 1.0}})", false},
        {"a damaged file", R"({"int": {"ColourSymbols": 1)", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        storagetest::TempDataFolder data;
        if (row.file != nullptr) storagetest::WriteText(DataFolder::Path() / "preferences.json", row.file);
        PlayerPrefs::Reload();
        EXPECT_EQ(ColourSymbols::StoredOn(), row.on);
    }
}

TEST(ColourSymbols, TheChoiceOutlivesARelaunch) {
    storagetest::TempDataFolder data;
    for (bool on : {true, false}) {
        ColourSymbols::Store(on);
        PlayerPrefs::Reload();
        EXPECT_EQ(ColourSymbols::StoredOn(), on);
        // The default of -1 tells a stored 0 from a missing key, which StoredOn alone would both
        // report as off.
        EXPECT_EQ(PlayerPrefs::GetInt(ColourSymbols::PREF_KEY, -1), on ? 1 : 0);
    }
}
}  // namespace
