#pragma once
// A picture: RGBA pixels (8 bits a channel, rows bottom to top) and a name. Sprites are assets,
// created once and shared; the renderer makes a texture from the pixels the first time it draws one
// and again whenever `Version()` changes (the font atlas grows that way).
//
// A sprite may be made with a painter instead of pixels: its size is known at once, and the painter
// runs the first time the pixels are read (the first draw). A run without a renderer never reads
// them, so pictures painted on the CPU cost nothing there. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class Sprite {
public:
    // Returns width * height * 4 bytes.
    using Painter = std::function<std::vector<uint8_t>()>;

    explicit Sprite(std::string name) : name_(std::move(name)) {}
    Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba)
        : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)) {}
    Sprite(std::string name, int width, int height, Painter painter)
        : name_(std::move(name)), width_(width), height_(height), painter_(std::move(painter)) {}

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // width * height * 4 bytes; empty for a sprite without pixels (drawn plain white).
    const std::vector<uint8_t>& Pixels() const {
        if (painter_) {
            const Painter painter = std::exchange(painter_, nullptr);
            pixels_ = painter();
        }
        return pixels_;
    }
    // True once the pixels exist (always, for a sprite made without a painter).
    bool Painted() const { return !painter_; }
    unsigned Version() const { return version_; }
    // Unique for the whole run, never reused: the renderer keys its textures on it, so a sprite
    // freed with a scene can never be mistaken for a new one at the same address.
    uint64_t Id() const { return id_; }

    void SetPixels(int width, int height, std::vector<uint8_t> rgba) {
        width_ = width;
        height_ = height;
        pixels_ = std::move(rgba);
        painter_ = nullptr;
        ++version_;
    }

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    mutable Painter painter_;
    unsigned version_ = 0;
    uint64_t id_ = NextId();

    static uint64_t NextId() {
        static uint64_t next = 0;
        return ++next;
    }
};
