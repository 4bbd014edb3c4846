// The stored text size: two steps, anything else reads as normal.
#include <gtest/gtest.h>

#include "game/screen/TextSize.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/support/TempFolder.h"

namespace {
// Each row writes a preferences file, or none, and reloads the store from it. Wrong types, steps
// outside the two known ones and unparsable text must all read as normal instead of failing.
TEST(TextSize, AMissingOrDamagedStepIsNormal) {
    const struct {
        const char* what;
        const char* file;  // preferences.json, or nullptr for none
        int32_t step;
    } cases[] = {
        {"no file", nullptr, TextSize::NORMAL},
        {"no key", R"({"int": {"LevelIndex": 1}, "float": {}})", TextSize::NORMAL},
        {"normal", R"({"int": {"TextSize": 0}, "float": {}})", TextSize::NORMAL},
        {"large", R"({"int": {"TextSize": 1}, "float": {}})", TextSize::LARGE},
        {"a step beyond large", R"({"int": {"TextSize": 2}, "float": {}})", TextSize::NORMAL},
        {"a negative step", R"({"int": {"TextSize": -1}, "float": {}})", TextSize::NORMAL},
        {"a string", R"({"int": {"TextSize": "large"}, "float": {}})", TextSize::NORMAL},
        {"a float", R"({"int": {}, "float": {"TextSize": 1.0}})", TextSize::NORMAL},
        {"a damaged file", R"({"int": {"TextSize": 1)", TextSize::NORMAL},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // A new folder for each row, so the row without a file does not find the one written
        // before it.
        storagetest::TempDataFolder data;
        if (row.file != nullptr) storagetest::WriteText(DataFolder::Path() / "preferences.json", row.file);
        PlayerPrefs::Reload();
        EXPECT_EQ(TextSize::Stored(), row.step);
        // True for the "large" row alone.
        EXPECT_EQ(TextSize::Large(), row.step == TextSize::LARGE);
    }
}

TEST(TextSize, StoresOneOfItsTwoStepsAndKeepsIt) {
    storagetest::TempDataFolder data;
    const struct {
        int32_t asked, stored;
    } cases[] = {
        {TextSize::LARGE, TextSize::LARGE}, {TextSize::NORMAL, TextSize::NORMAL}, {5, TextSize::NORMAL}};
    // The rows share one folder, so storing normal has to overwrite the large step before it.
    // Asking for 5 must write the normal step itself, not a 5 that is corrected on reading.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.asked);
        TextSize::Store(row.asked);
        PlayerPrefs::Reload();
        // Read past TextSize on purpose: a missing key gives -1 here, while Stored() would report
        // it as normal.
        EXPECT_EQ(PlayerPrefs::GetInt(TextSize::PREF_KEY, -1), row.stored);
        EXPECT_EQ(TextSize::Stored(), row.stored);
    }
}
}  // namespace
