#pragma once
// A picture: RGBA pixels (8 bits a channel, rows bottom to top) and a name. Sprites are assets,
// created once and shared; the renderer makes a texture from the pixels the first time it draws one
// and again whenever `Version()` changes (the font atlas grows that way).
#include <cstdint>
#include <string>
#include <vector>

class Sprite {
public:
    explicit Sprite(std::string name) : name_(std::move(name)) {}
    Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba)
        : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)) {}

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // width * height * 4 bytes; empty for a sprite without pixels (drawn plain white).
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    unsigned Version() const { return version_; }

    void SetPixels(int width, int height, std::vector<uint8_t> rgba) {
        width_ = width;
        height_ = height;
        pixels_ = std::move(rgba);
        ++version_;
    }

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    unsigned version_ = 0;
};
