#pragma once
// A picture: RGBA pixels (8 bits a channel, rows bottom to top) and a name. Sprites are assets,
// created once and shared; the renderer makes a texture from the pixels the first time it draws one
// and again whenever `Version()` changes (the font atlas grows that way).
//
// A sprite may be made with a painter instead of pixels: its size is known at once, and the painter
// runs the first time the pixels are read (the first draw). A run without a renderer never reads
// them, so pictures painted on the CPU cost nothing there. Once the renderer holds the texture of a
// painted sprite, the sprite drops its pixels (`ReleasePixels`) and keeps the painter, which paints
// them again if they are ever read once more (a new renderer, in a new GL context). Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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
    // width * height * 4 bytes; empty for a sprite without pixels (drawn plain white). Paints them
    // first when they are not there; the reference holds until `ReleasePixels` or a new picture.
    const std::vector<uint8_t>& Pixels() const {
        if (painter_ && !painted_) {
            pixels_ = painter_();
            painted_ = true;
        }
        return pixels_;
    }
    // True while the pixels are there (always, for a sprite made from pixels).
    bool Painted() const { return !painter_ || painted_; }
    // Whether the pixels can be made again after `ReleasePixels`: a sprite made with a painter.
    bool Repaintable() const { return static_cast<bool>(painter_); }
    // Frees the pixels of a repaintable sprite (the next `Pixels()` paints them again); a sprite made
    // from pixels keeps them, since nothing could make them again. The picture, its size and its
    // version stay the same.
    void ReleasePixels() const {
        if (!painter_) return;
        std::vector<uint8_t>().swap(pixels_);
        painted_ = false;
    }
    // Bytes of pixels the sprite holds now.
    size_t HeldBytes() const { return pixels_.capacity(); }
    unsigned Version() const { return version_; }
    // Unique for the whole run, never reused: the renderer keys its textures on it, so a sprite
    // freed with a scene can never be mistaken for a new one at the same address.
    uint64_t Id() const { return id_; }
    // Expires when the sprite is destroyed: the renderer keeps the texture of a painted sprite
    // exactly as long as the sprite lives, without holding a pointer to it.
    std::weak_ptr<const void> Lifetime() const { return alive_; }

    void SetPixels(int width, int height, std::vector<uint8_t> rgba) {
        width_ = width;
        height_ = height;
        pixels_ = std::move(rgba);
        painter_ = nullptr;
        painted_ = false;
        ++version_;
    }
    // A new picture made by `painter` on the next `Pixels()`: for an owner that keeps the pixels
    // itself and would rather not hold a second copy in the sprite once the texture has it.
    void SetPainter(int width, int height, Painter painter) {
        width_ = width;
        height_ = height;
        std::vector<uint8_t>().swap(pixels_);
        painter_ = std::move(painter);
        painted_ = false;
        ++version_;
    }

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    Painter painter_;
    mutable bool painted_ = false;
    unsigned version_ = 0;
    uint64_t id_ = NextId();
    std::shared_ptr<const void> alive_ = std::make_shared<const char>('\0');

    static uint64_t NextId() {
        static uint64_t next = 0;
        return ++next;
    }
};
