// Replays, in the ordinary test run, every seed of the fuzz targets and every input that once broke
// one of them (tests/fuzz/regressions/<target>/), through the same checks the targets run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fuzz/LoaderChecks.h"
#include "tests/support/TempFolder.h"

namespace {
// The inputs lie beside this file (the build compiles sources by their full path).
const std::filesystem::path FUZZ_DIR = std::filesystem::path(__FILE__).parent_path();

std::vector<std::filesystem::path> InputsOf(const std::string& target) {
    std::vector<std::filesystem::path> files;
    for (const char* kind : {"corpus", "regressions"}) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(FUZZ_DIR / kind / target, error)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(FuzzInputs, SeedsAndOnceBreakingInputsPassTheirTargetsChecks) {
    struct Target {
        const char* name;
        std::string (*check)(const std::filesystem::path&, std::string_view);
    };
    const Target targets[] = {
        {"LevelFile", fuzzcheck::CheckLevelFile},
        {"PreferenceStore", fuzzcheck::CheckPreferenceStore},
        {"GameDataFile", fuzzcheck::CheckGameDataFile},
    };
    for (const auto& target : targets) {
        const auto files = InputsOf(target.name);
        EXPECT_FALSE(files.empty()) << "no inputs for " << target.name << " under " << FUZZ_DIR;
        for (const auto& file : files) {
            SCOPED_TRACE(file.string());
            storagetest::TempDataFolder data;
            EXPECT_EQ(target.check(data.Folder(), storagetest::ReadText(file)), "");
        }
    }
}
}  // namespace
