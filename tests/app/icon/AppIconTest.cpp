/*
 * Checks the app icon at two levels. The first tests paint it into memory and look at single
 * pixels: their opacity at the corners and edges, and how far the dark outline reaches from the
 * centre. The last runs the program as a child process and reads the PNG's header back from disk,
 * then calls the writer directly with a bad size and a bad folder. The pixel helpers all assume a
 * square image of tightly packed RGBA bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/icon/AppIcon.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {
struct Pixel {
    int r, g, b, a;
};

Pixel At(const std::vector<uint8_t>& rgba, int size, int x, int y) {
    // Rows follow one another without padding, four bytes a pixel: in a 48-pixel image, (2, 1)
    // starts at (48 + 2) * 4 = 200. Nothing is range-checked, so x and y must lie within 0 to size
    // - 1.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// The sticker look's dark outline: part of the picture, never of the tile behind it.
bool Outline(const Pixel& p) {
    // Blue is left out of the test, so a dark blue counts as outline too; the alpha bound drops
    // half-transparent pixels.
    return p.a > 200 && p.r < 80 && p.g < 80;
}

float FromCentre(int size, int x, int y) {
    const float c = 0.5f * static_cast<float>(size);
    // Distances run from the pixel's middle, hence the added half: at size 192 the corner pixel is
    // 95.5 from the centre on each axis, about 135 in all.
    return std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
}

// Width, height and PNG colour type from a file's header.
struct PngHeader {
    uint32_t width = 0, height = 0;
    int colourType = -1;
};
PngHeader ReadHeader(const std::filesystem::path& path) {
    const std::string bytes = storagetest::ReadText(path);
    PngHeader header;
    // The last byte needed is number 25, so 26 must be there. A short or foreign file gives the
    // default header, whose zero size and colour type -1 fail the test's comparisons.
    if (bytes.size() < 26 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return header;
    const auto word = [&](size_t at) {
        uint32_t value = 0;
        // PNG stores its numbers high byte first: 0, 0, 0, 96 gives 96. The cast keeps a byte
        // above 127 from being sign-extended, which would set all the higher bits.
        for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
        return value;
    };
    return {word(16), word(20), static_cast<uint8_t>(bytes[25])};
}
}  // namespace

TEST(AppIcon, PlainIsARoundedTileAndMaskableColoursEveryEdge) {
    for (const int size : {48, 192, 512}) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> plain = AppIcon::Paint(size, false);
        const std::vector<uint8_t> maskable = AppIcon::Paint(size, true);
        ASSERT_EQ(plain.size(), static_cast<size_t>(size * size * 4));
        ASSERT_EQ(maskable.size(), plain.size());
        const int last = size - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
            EXPECT_EQ(At(plain, size, x, y).a, 0) << "the plain tile's corners are cut round";
        }
        for (int i = 0; i < size; ++i) {
            for (const auto& [x, y] : {std::pair{i, 0}, {i, last}, {0, i}, {last, i}}) {
                // An assertion here stops at the first bad pixel instead of reporting up to four
                // for each step along the edge.
                ASSERT_EQ(At(maskable, size, x, y).a, 255) << "edge pixel " << x << "," << y;
            }
        }
        EXPECT_EQ(At(plain, size, size / 2, size / 2).a, 255);
    }
}

TEST(AppIcon, AMaskableIconKeepsItsPictureInsideTheSafeCircle) {
    for (const int size : {192, 512}) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> pixels = AppIcon::Paint(size, true);
        int outline = 0;
        float farthest = 0.0f;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (!Outline(At(pixels, size, x, y))) continue;
                ++outline;
                farthest = std::max(farthest, FromCentre(size, x, y));
            }
        }
        // Without this count the next check could pass on an empty picture, since the farthest
        // distance would stay 0.
        EXPECT_GT(outline, size) << "the box is drawn";
        // SAFE_RADIUS is a fraction of the icon's size, so it is scaled to pixels before the
        // comparison.
        EXPECT_LE(farthest, AppIcon::SAFE_RADIUS * static_cast<float>(size));
    }
}

TEST(AppIcon, TheProgramWritesThePngWithAlphaAndRefusesBadSizes) {
    const std::filesystem::path folder = storagetest::MakeTempFolder();
    const std::filesystem::path file = folder / "icon.png";
    const processtest::RunResult written =
        processtest::RunPackline("--icon '" + file.string() + "' --size 96 --maskable");
    ASSERT_EQ(written.exitCode, 0) << written.output;
    const PngHeader header = ReadHeader(file);
    EXPECT_EQ(header.width, 96u);
    EXPECT_EQ(header.height, 96u);
    EXPECT_EQ(header.colourType, 6) << "RGBA";

    std::string problem;
    EXPECT_FALSE(AppIcon::Write((folder / "small.png").string(), AppIcon::MIN_SIZE - 1, false, problem));
    EXPECT_NE(problem.find("16 to 2048"), std::string::npos) << problem;
    // The size is valid this time, so the refusal can only come from the missing folder.
    EXPECT_FALSE(AppIcon::Write((folder / "no-such-folder" / "icon.png").string(), 64, false, problem));
    EXPECT_FALSE(problem.empty());
    // With an error code, a failed clean-up does not throw and so cannot fail the test.
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}
