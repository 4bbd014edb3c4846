#pragma once
// The smaller levels of a texture's mipmap chain, made on the CPU (the renderer uploads them level by
// level; see Renderer.cpp for why not glGenerateMipmap). Each level halves the size of the one above,
// rounding down and never below 1, until 1 x 1. Every texel is the weighted mean of the texels its
// footprint covers in the level above, channel by channel (straight alpha, as glGenerateMipmap
// does), rounded to the nearest byte; where a size is odd a footprint reaches over part of a third
// texel, so no row or column is lost.
//
// Texels are bytes, `channels` of them a texel (4 for RGBA8, 1 for coverage), rows in the order given.
// The chain keeps two levels at a time:
//
//     MipmapChain chain(pixels, width, height, 4);
//     while (chain.Next()) Upload(chain.Level(), chain.Width(), chain.Height(), chain.Texels());
#include <cstdint>
#include <vector>

class MipmapChain {
public:
    // Starts at level 0, which is `texels` itself: the chain reads it and must not outlive it.
    // Throws std::invalid_argument unless the sizes are positive and `texels` holds
    // width * height * channels bytes.
    MipmapChain(const std::vector<uint8_t>& texels, int width, int height, int channels);
    MipmapChain(std::vector<uint8_t>&& texels, int width, int height, int channels) = delete;

    // Makes the next smaller level from the current one; false, with nothing changed, at 1 x 1.
    bool Next();

    int Level() const { return level_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The current level's texels, Width() * Height() * channels bytes.
    const std::vector<uint8_t>& Texels() const { return level_ == 0 ? source_ : texels_; }

private:
    const std::vector<uint8_t>& source_;
    int width_;
    int height_;
    int channels_;
    int level_ = 0;
    std::vector<uint8_t> texels_;   // the current level, from level 1 on
    std::vector<uint8_t> scratch_;  // the next level while it is made
};
