// The smaller levels of a texture made on the CPU: their sizes, and texels that are the weighted
// means of their footprints, so an odd size loses no row or column and colours stay what they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/MipmapChain.h"

namespace {
using Bytes = std::vector<uint8_t>;
using Size = std::pair<int, int>;

std::string Label(int width, int height, int channels) {
    return std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(channels);
}

// The next level, made from a chain over `texels`.
Bytes FirstSmallerLevel(const Bytes& texels, int width, int height, int channels) {
    // The chain refers to the caller's texels at level 0 and does not copy them, so they must
    // outlive it. The result is returned by value because the chain ends with this function.
    MipmapChain chain(texels, width, height, channels);
    EXPECT_TRUE(chain.Next());
    return chain.Texels();
}
}  // namespace

TEST(MipmapChain, HalvesEachLevelRoundingDownUntilOneByOne) {
    struct Case {
        int width;
        int height;
        std::vector<Size> levels;  // after level 0
    };
    // Each side halves on its own and stops at 1: 37 goes 18, 9, 4, 2, 1. In 100 x 6 the height is
    // down to 1 at the second level, while the width goes on shrinking for four more.
    const std::vector<Case> cases = {
        {64, 64, {{32, 32}, {16, 16}, {8, 8}, {4, 4}, {2, 2}, {1, 1}}},
        {37, 23, {{18, 11}, {9, 5}, {4, 2}, {2, 1}, {1, 1}}},
        {100, 6, {{50, 3}, {25, 1}, {12, 1}, {6, 1}, {3, 1}, {1, 1}}},
        {1, 5, {{1, 2}, {1, 1}}},
        {2, 2, {{1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        for (int channels : {1, 4}) {
            const std::string label = Label(c.width, c.height, channels);
            const Bytes texels(static_cast<size_t>(c.width * c.height * channels), 90);
            MipmapChain chain(texels, c.width, c.height, channels);
            EXPECT_EQ(chain.Level(), 0) << label;
            // Addresses are compared, not contents, so a chain that copied the picture would fail
            // here.
            EXPECT_EQ(&chain.Texels(), &texels) << label << ": level 0 is the picture itself";
            std::vector<Size> levels;
            while (chain.Next()) {
                levels.emplace_back(chain.Width(), chain.Height());
                EXPECT_EQ(chain.Level(), static_cast<int>(levels.size())) << label;
                // Rows are packed without padding: level 1 of 37 x 23 with 4 channels is 18 * 11 *
                // 4 = 792 bytes.
                EXPECT_EQ(chain.Texels().size(),
                          static_cast<size_t>(chain.Width() * chain.Height() * channels))
                    << label << " level " << chain.Level();
            }
            EXPECT_EQ(levels, c.levels) << label;
            // Calling Next again after the end must be harmless: it returns false and the level
            // number does not move on.
            EXPECT_FALSE(chain.Next()) << label << ": the last level stays the last";
            EXPECT_EQ(chain.Level(), static_cast<int>(c.levels.size())) << label;
        }
    }
}

TEST(MipmapChain, EachTexelIsTheWeightedMeanOfItsFootprint) {
    struct Case {
        std::string what;
        int width;
        int height;
        int channels;
        Bytes texels;  // row by row
        Bytes expected;
    };
    // A footprint is the source size divided by the level's size. From 5 columns to 2 it is 2.5
    // wide, so the middle column is split in half between both texels and a full column weighs 1 /
    // 2.5 = 0.4: 255 * 0.4 = 102. In the 2 x 2 case red is (0 + 100 + 200 + 60) / 4 = 90, and
    // alpha is 510 / 4 = 127.5, rounded up to 128. The centre of 3 x 3 gives 255 / 9 = 28.3, so
    // 28.
    const std::vector<Case> cases = {
        {"2 x 2 to one texel, every channel on its own, colour not weighted by alpha",
         2,
         2,
         4,
         {0, 10, 20, 255, 100, 10, 40, 0, 200, 10, 60, 255, 60, 10, 80, 0},
         {90, 10, 50, 128}},
        {"4 x 2 to 2 x 1: each half of the picture its own mean",
         4,
         2,
         1,
         {0, 40, 200, 200, 40, 80, 100, 100},
         {40, 150}},
        {"an odd width shares its middle column", 3, 1, 1, {30, 60, 90}, {60}},
        {"an odd width's last column still shows", 5, 1, 1, {0, 0, 0, 0, 255}, {0, 102}},
        {"an odd height's first row still shows", 1, 5, 1, {255, 0, 0, 0, 0}, {102, 0}},
        {"3 x 3: the centre weighs a ninth", 3, 3, 1, {0, 0, 0, 0, 255, 0, 0, 0, 0}, {28}},
        {"half way rounds up", 2, 1, 1, {0, 255}, {128}},
        {"white stays white", 3, 3, 1, Bytes(9, 255), {255}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstSmallerLevel(c.texels, c.width, c.height, c.channels), c.expected) << c.what;
    }
}

TEST(MipmapChain, OneColourStaysThatColourAtEveryLevelOfEverySize) {
    // Weights that do not sum to one (an odd size's footprints) would darken or brighten the smaller levels.
    const Bytes rgba = {200, 17, 255, 129};
    // Odd sizes and long thin ones give uneven footprints at several levels; 64 x 64 is the even
    // case to compare with.
    for (const Size& size : std::vector<Size>{{37, 23}, {5, 7}, {100, 3}, {3, 100}, {64, 64}}) {
        const auto [width, height] = size;
        Bytes texels;
        for (int i = 0; i < width * height; ++i) texels.insert(texels.end(), rgba.begin(), rgba.end());
        MipmapChain chain(texels, width, height, 4);
        while (chain.Next()) {
            const Bytes& level = chain.Texels();
            for (size_t i = 0; i < level.size(); ++i) {
                // Equality is exact, since a rounding error of one would be carried into the
                // smaller levels. ASSERT stops at the first wrong byte instead of reporting
                // thousands.
                ASSERT_EQ(level[i], rgba[i % 4])
                    << Label(width, height, 4) << " level " << chain.Level() << " byte " << i;
            }
        }
    }
}

TEST(MipmapChain, RefusesASizeThatDoesNotMatchItsTexels) {
    struct Case {
        int width;
        int height;
        int channels;
        size_t bytes;
    };
    // The first three rows have one byte too few, one too many, and four times too many for one
    // channel. In the rows with a zero width or zero channels the byte count does match the
    // product, 0, so the dimensions themselves have to be refused.
    const std::vector<Case> cases = {
        {4, 4, 4, 63}, {4, 4, 4, 65}, {4, 4, 1, 64}, {0, 4, 4, 0}, {4, -1, 4, 0}, {2, 2, 0, 0},
    };
    for (const Case& c : cases) {
        const Bytes texels(c.bytes, 0);
        EXPECT_THROW(MipmapChain(texels, c.width, c.height, c.channels), std::invalid_argument)
            << Label(c.width, c.height, c.channels) << " with " << c.bytes << " bytes";
    }
}
