// Sprites without a renderer: when pixels are painted, dropped and made again.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/Sprite.h"

namespace {
std::vector<uint8_t> Solid(int texels, uint8_t value) {
    // Four bytes per texel: Solid(6, 200) is 24 bytes, which fits the 2 by 3 picture below.
    return std::vector<uint8_t>(static_cast<size_t>(texels) * 4, value);
}
}  // namespace

TEST(Sprite, ReleasedPaintedPixelsArePaintedAgainOnTheNextRead) {
    int paints = 0;
    // The sprite is const, yet reading and releasing change what it holds: the pixels are a cache
    // behind a const interface. The painter counts its runs through a reference, so `paints` must
    // outlive the sprite's reads.
    const Sprite sprite("Painted", 2, 3, [&] {
        ++paints;
        return Solid(6, 200);
    });
    EXPECT_FALSE(sprite.Painted());
    EXPECT_EQ(paints, 0) << "nothing is painted before the pixels are read";
    EXPECT_EQ(sprite.Pixels(), Solid(6, 200));
    EXPECT_EQ(sprite.Pixels(), Solid(6, 200));
    EXPECT_EQ(paints, 1);

    // The version follows the picture, not its storage: dropping pixels and painting them again
    // must leave it alone.
    const unsigned version = sprite.Version();
    sprite.ReleasePixels();
    EXPECT_FALSE(sprite.Painted());
    EXPECT_EQ(sprite.HeldBytes(), 0u);
    EXPECT_EQ(sprite.Width(), 2);
    EXPECT_EQ(sprite.Height(), 3);
    EXPECT_EQ(sprite.Version(), version) << "the same picture";
    EXPECT_EQ(sprite.Pixels(), Solid(6, 200));
    EXPECT_EQ(paints, 2);
}

TEST(Sprite, OnlyAPainterLetsThePixelsGo) {
    Sprite given("Given", 1, 2, Solid(2, 7));
    given.ReleasePixels();
    EXPECT_TRUE(given.Painted());
    EXPECT_EQ(given.Pixels(), Solid(2, 7));

    // Pixels set later replace a painter for good.
    Sprite painted("Painted", 1, 1, [] { return Solid(1, 1); });
    // Had the painter survived, the release would drop these two texels and the next read would
    // give one texel of 1.
    painted.SetPixels(1, 2, Solid(2, 9));
    painted.ReleasePixels();
    EXPECT_EQ(painted.Pixels(), Solid(2, 9));
}

TEST(Sprite, NewPainterIsANewVersionPaintedOnTheNextRead) {
    Sprite sprite("Atlas", 1, 1, Solid(1, 0));
    const unsigned version = sprite.Version();
    int paints = 0;
    // These pixels were given, so ReleasePixels would keep them; a new painter drops them all the
    // same.
    sprite.SetPainter(2, 2, [&] {
        ++paints;
        return Solid(4, 255);
    });
    EXPECT_EQ(sprite.Version(), version + 1);
    EXPECT_EQ(sprite.Width(), 2);
    EXPECT_EQ(sprite.HeldBytes(), 0u) << "the old pixels are gone at once";
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(sprite.Pixels(), Solid(4, 255));
    EXPECT_EQ(paints, 1);
}
