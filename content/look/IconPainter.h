#pragma once
// A small CPU painter for the game's flat pictures: shapes are signed-distance functions (negative
// inside, in design units), painted with anti-aliased edges and composited in order. Each shape
// carries a bounding rectangle so that painting it only visits the pixels it can touch.
//
// Design space: a rectangle of design units chosen by the caller, x right, y up. The pixels come out
// as the engine's sprites want them: RGBA8, straight alpha, rows bottom to top.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

class Sprite;

struct IconRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    IconRect Grown(float by) const { return {min - glm::vec2(by), max + glm::vec2(by)}; }
    IconRect Union(const IconRect& other) const {
        return {glm::min(min, other.min), glm::max(max, other.max)};
    }
    IconRect Intersection(const IconRect& other) const {
        return {glm::max(min, other.min), glm::min(max, other.max)};
    }
};

// A signed distance (design units, negative inside) and the rectangle outside of which the distance
// is known to be positive.
class IconShape {
public:
    using Distance = std::function<float(glm::vec2)>;

    IconShape() = default;
    IconShape(Distance distance, IconRect bounds) : distance_(std::move(distance)), bounds_(bounds) {}

    float operator()(glm::vec2 p) const { return distance_ ? distance_(p) : 1e9f; }
    const IconRect& Bounds() const { return bounds_; }
    bool Empty() const { return !distance_; }

    // Primitives.
    static IconShape Circle(glm::vec2 centre, float radius);
    // An axis-aligned rectangle of `size` around `centre`, its corners rounded by `radius`.
    static IconShape Box(glm::vec2 centre, glm::vec2 size, float radius = 0.0f);
    // A stroke of `width` from a to b with round ends.
    static IconShape Capsule(glm::vec2 a, glm::vec2 b, float width);
    // A convex or concave polygon, corners in order (either winding).
    static IconShape Polygon(std::vector<glm::vec2> corners);
    // A ring of stroke `width` on the circle of `radius`; with an angle range (degrees,
    // counter-clockwise from +x, `from` < `to`) only that arc, with round ends.
    static IconShape Ring(glm::vec2 centre, float radius, float width);
    static IconShape Arc(glm::vec2 centre, float radius, float width, float fromDegrees, float toDegrees);

    // Combinations.
    IconShape Union(const IconShape& other) const;
    IconShape Intersect(const IconShape& other) const;
    // Grows (positive) or shrinks (negative) the shape by `by` design units, rounding its corners.
    IconShape Grown(float by) const;
    // Turned about `pivot` by `degrees` counter-clockwise.
    IconShape Rotated(glm::vec2 pivot, float degrees) const;

private:
    Distance distance_;
    IconRect bounds_;
};

// Colour of a point, straight RGBA 0..1.
using IconPaint = std::function<glm::vec4(glm::vec2)>;

class IconPainter {
public:
    // `width` x `height` pixels showing the design rectangle `view`.
    IconPainter(int width, int height, IconRect view);

    // Paints `shape` over what is there. `feather` widens the anti-aliased edge (design units) for
    // soft shapes such as glows.
    void Fill(const IconShape& shape, const glm::vec4& color, float feather = 0.0f);
    void Fill(const IconShape& shape, const IconPaint& paint, float feather = 0.0f);
    // Paints `shape` with a rim of `edgeColor`, `edgeWidth` design units wide inside its border, from
    // one evaluation of the shape per pixel.
    void FillWithEdge(const IconShape& shape, const IconPaint& paint, const glm::vec4& edgeColor,
                      float edgeWidth);

    // Coverage masks: one value 0..1 a pixel. Painting a union of many shapes through a mask costs
    // one pass per shape instead of evaluating the whole union at every pixel.
    std::vector<float> EmptyMask() const;
    // Raises the mask to the shape's coverage where that is higher.
    void Cover(const IconShape& shape, std::vector<float>& mask) const;
    // Paints `color` through the mask, moved by `offset` and blurred by about `blur` (design units).
    void FillMask(const std::vector<float>& mask, const glm::vec4& color, glm::vec2 offset = glm::vec2(0.0f),
                  float blur = 0.0f);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Design units per pixel.
    float UnitsPerPixel() const { return unitsPerPixel_; }

    // RGBA8, straight alpha, rows bottom to top. Fully transparent pixels take `clearRgb`, so that
    // filtering at the edges never bleeds a foreign colour into the picture.
    std::vector<uint8_t> Rgba(const glm::vec3& clearRgb) const;
    std::shared_ptr<Sprite> ToSprite(std::string name, const glm::vec3& clearRgb) const;

private:
    void Composite(int x, int y, const glm::vec4& color, float coverage);
    // Calls visit(x, y, point, coverage) for the pixels the shape touches; the coverage is not
    // clamped above: it keeps growing by one per pixel inward.
    template <typename Visit>
    void Raster(const IconShape& shape, float feather, Visit&& visit) const;

    int width_;
    int height_;
    IconRect view_;
    float unitsPerPixel_;
    std::vector<glm::vec4> pixels_;  // premultiplied
};

// Helpers for paints.
glm::vec4 Shade(const glm::vec4& color, float factor);           // rgb times factor, alpha kept
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t);  // straight mix of all channels
// A vertical gradient from `bottom` at y0 to `top` at y1.
IconPaint VerticalGradient(const glm::vec4& bottom, const glm::vec4& top, float y0, float y1);
