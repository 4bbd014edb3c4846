/*
 * Paints small pictures in software from signed distances. An IconShape pairs a function that is
 * negative inside the shape and positive outside with a rectangle around it, and combined shapes
 * hold copies of their parts. Raster turns distance into coverage per pixel for Fill, FillWithEdge
 * and Cover; FillMask paints from a mask that Cover has gathered. Colour is laid over what is
 * already there by Composite, so the order of the calls is the order of the layers. The pixels
 * hold colour multiplied by alpha until Rgba divides it out again.
 */
#include "content/look/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/render/Sprite.h"

namespace {
// Positive angles turn from +x towards +y: (1, 0) by 90 degrees becomes (0, 1).
glm::vec2 Rotate(glm::vec2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Needs at least one corner, since the first one seeds the bounds.
IconRect CornersBounds(const std::vector<glm::vec2>& corners) {
    IconRect bounds{corners.front(), corners.front()};
    for (const glm::vec2& corner : corners) bounds = bounds.Union({corner, corner});
    return bounds;
}
}  // namespace

IconShape IconShape::Circle(glm::vec2 centre, float radius) {
    return {[=](glm::vec2 p) { return glm::length(p - centre) - radius; },
            IconRect{centre - glm::vec2(radius), centre + glm::vec2(radius)}};
}

IconShape IconShape::Box(glm::vec2 centre, glm::vec2 size, float radius) {
    const glm::vec2 half = 0.5f * glm::abs(size);
    // The radius cannot exceed half the shorter side: a 10 by 4 box asked for 9 gets 2, which
    // makes its short ends half circles.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    return {[=](glm::vec2 p) {
                // Symmetry reduces the four corners to one. The first term below measures points
                // outside the inner box, the second those within it. For half sizes (5, 2), radius
                // 1 and a point at (7, 0) from the centre, q is (3, -1) and the result 3 + 0 - 1 =
                // 2, the true gap.
                const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
                return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
                       radius;
            },
            IconRect{centre - half, centre + half}};
}

IconShape IconShape::Capsule(glm::vec2 a, glm::vec2 b, float width) {
    const float r = 0.5f * width;
    return {[=](glm::vec2 p) {
                const glm::vec2 pa = p - a;
                const glm::vec2 ba = b - a;
                const float len2 = glm::dot(ba, ba);
                // The share of the way from a to b that lies nearest p. Clamping it rounds the
                // ends, and when a equals b it stays 0, which leaves a disc.
                const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
                return glm::length(pa - ba * h) - r;
            },
            IconRect{glm::min(a, b), glm::max(a, b)}.Grown(r)};
}

IconShape IconShape::Polygon(std::vector<glm::vec2> corners) {
    // Taken before the corners are moved into the function below, which leaves the vector without
    // them.
    const IconRect bounds = CornersBounds(corners);
    return {[v = std::move(corners)](glm::vec2 p) {
                float d = glm::dot(p - v[0], p - v[0]);
                float s = 1.0f;
                const size_t n = v.size();
                // j trails i by one and starts at the last corner, so the closing edge is
                // included.
                for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                    const glm::vec2 e = v[j] - v[i];
                    const glm::vec2 w = p - v[i];
                    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
                    d = std::min(d, glm::dot(b, b));
                    const bool c1 = p.y >= v[i].y;
                    const bool c2 = p.y < v[j].y;
                    const bool c3 = e.x * w.y > e.y * w.x;
                    // Each edge crossed by a horizontal ray from p flips the sign, so an odd count
                    // means inside. The tests take in one end of an edge's height and leave out
                    // the other, so a corner shared by two edges is not counted twice.
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            bounds};
}

IconShape IconShape::Ring(glm::vec2 centre, float radius, float width) {
    const float half = 0.5f * width;
    return {[=](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - half; },
            IconRect{centre - glm::vec2(radius + half), centre + glm::vec2(radius + half)}};
}

IconShape IconShape::Arc(glm::vec2 centre, float radius, float width, float fromDegrees, float toDegrees) {
    const float half = 0.5f * width;
    // Measuring angles from the arc's middle makes one symmetric test enough, even across the jump
    // at 180 degrees. From 300 to 420 the middle is 360 and the span 60, so a point at 10 degrees
    // is inside the arc.
    const float mid = glm::radians(0.5f * (fromDegrees + toDegrees));
    const float span = glm::radians(0.5f * std::abs(toDegrees - fromDegrees));
    const glm::vec2 endA =
        centre + radius * glm::vec2(std::cos(glm::radians(fromDegrees)), std::sin(glm::radians(fromDegrees)));
    const glm::vec2 endB =
        centre + radius * glm::vec2(std::cos(glm::radians(toDegrees)), std::sin(glm::radians(toDegrees)));
    return {[=](glm::vec2 p) {
                // The angle of p measured from the arc's middle, in -pi..pi.
                const glm::vec2 local = Rotate(p - centre, -mid);
                const float angle = std::atan2(local.y, local.x);
                if (std::abs(angle) <= span) return std::abs(glm::length(p - centre) - radius) - half;
                // Beyond the span the nearer end point counts, which gives the arc round ends.
                return std::min(glm::length(p - endA), glm::length(p - endB)) - half;
            },
            IconRect{centre - glm::vec2(radius + half), centre + glm::vec2(radius + half)}};
}

IconShape IconShape::Union(const IconShape& other) const {
    // An empty side is passed over, so a shape can be gathered piece by piece starting from an
    // empty one.
    if (Empty()) return other;
    if (other.Empty()) return *this;
    return {[a = *this, b = other](glm::vec2 p) { return std::min(a(p), b(p)); },
            bounds_.Union(other.bounds_)};
}

IconShape IconShape::Intersect(const IconShape& other) const {
    // The larger distance is negative only where both shapes are, which is their overlap.
    return {[a = *this, b = other](glm::vec2 p) { return std::max(a(p), b(p)); },
            bounds_.Intersection(other.bounds_)};
}

IconShape IconShape::Grown(float by) const {
    // A negative amount shrinks the shape; the bounds then stay as they were, larger than needed
    // but still around it.
    return {[a = *this, by](glm::vec2 p) { return a(p) - by; }, bounds_.Grown(std::max(by, 0.0f))};
}

IconShape IconShape::Rotated(glm::vec2 pivot, float degrees) const {
    const float radians = glm::radians(degrees);
    std::vector<glm::vec2> corners{
        bounds_.min, {bounds_.max.x, bounds_.min.y}, bounds_.max, {bounds_.min.x, bounds_.max.y}};
    for (glm::vec2& corner : corners) corner = pivot + Rotate(corner - pivot, radians);
    // The shape itself stays put: the point is turned back by the same angle and measured there.
    // The new bounds enclose the turned old rectangle, so they can be looser than the shape.
    return {[a = *this, pivot, radians](glm::vec2 p) { return a(pivot + Rotate(p - pivot, -radians)); },
            CornersBounds(corners)};
}

// Units per pixel come from the width alone but also serve vertical edges, offsets and blur, so
// the view should have the picture's proportions. Sizes below 1 become 1.
IconPainter::IconPainter(int width, int height, IconRect view)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      view_(view),
      unitsPerPixel_((view.max.x - view.min.x) / static_cast<float>(std::max(width, 1))),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), glm::vec4(0.0f)) {}

void IconPainter::Fill(const IconShape& shape, const glm::vec4& color, float feather) {
    Fill(
        shape, [color](glm::vec2) { return color; }, feather);
}

// Calls visit for each pixel the shape touches, with its position in view units and a coverage
// that may exceed 1. Callers cap it themselves, because FillWithEdge needs the excess.
template <typename Visit>
void IconPainter::Raster(const IconShape& shape, float feather, Visit&& visit) const {
    if (shape.Empty()) return;
    // Half the edge's width: one pixel's worth of anti-aliasing, plus any feather.
    const float edge = 0.5f * unitsPerPixel_ + 0.5f * std::max(feather, 0.0f);
    const IconRect area = shape.Bounds().Grown(edge);
    const float pixelsPerUnitX = static_cast<float>(width_) / (view_.max.x - view_.min.x);
    const float pixelsPerUnitY = static_cast<float>(height_) / (view_.max.y - view_.min.y);
    // The range is cut to the picture; a shape wholly outside leaves it empty and the loops do not
    // run.
    const int x0 = std::max(0, static_cast<int>(std::floor((area.min.x - view_.min.x) * pixelsPerUnitX)));
    const int x1 =
        std::min(width_ - 1, static_cast<int>(std::ceil((area.max.x - view_.min.x) * pixelsPerUnitX)));
    const int y0 = std::max(0, static_cast<int>(std::floor((area.min.y - view_.min.y) * pixelsPerUnitY)));
    const int y1 =
        std::min(height_ - 1, static_cast<int>(std::ceil((area.max.y - view_.min.y) * pixelsPerUnitY)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p{view_.min.x + (static_cast<float>(x) + 0.5f) / pixelsPerUnitX,
                              view_.min.y + (static_cast<float>(y) + 0.5f) / pixelsPerUnitY};
            // Coverage before clamping: above one inside, by a pixel's worth per pixel inward.
            const float coverage = 0.5f - shape(p) / (2.0f * edge);
            if (coverage > 0.0f) visit(x, y, p, coverage);
        }
    }
}

void IconPainter::Fill(const IconShape& shape, const IconPaint& paint, float feather) {
    Raster(shape, feather, [&](int x, int y, glm::vec2 p, float coverage) {
        Composite(x, y, paint(p), std::min(coverage, 1.0f));
    });
}

void IconPainter::FillWithEdge(const IconShape& shape, const IconPaint& paint, const glm::vec4& edgeColor,
                               float edgeWidth) {
    const float inset = edgeWidth / unitsPerPixel_;  // pixels
    Raster(shape, 0.0f, [&](int x, int y, glm::vec2 p, float coverage) {
        Composite(x, y, edgeColor, std::min(coverage, 1.0f));
        // Uncapped coverage serves as depth in pixels. An edge 4 units wide at 2 units per pixel
        // gives an inset of 2, so a pixel of coverage 2.5 gets the edge colour and then half the
        // paint, and from 3 on the paint is at full strength. The edge colour lies under all of it
        // and would show through translucent paint.
        const float inner = std::clamp(coverage - inset, 0.0f, 1.0f);
        if (inner > 0.0f) Composite(x, y, paint(p), inner);
    });
}

std::vector<float> IconPainter::EmptyMask() const {
    return std::vector<float>(pixels_.size(), 0.0f);
}

void IconPainter::Cover(const IconShape& shape, std::vector<float>& mask) const {
    Raster(shape, 0.0f, [&](int x, int y, glm::vec2, float coverage) {
        float& m = mask[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
        // Keeping the larger value rather than the sum lets overlapping shapes merge into one even
        // mask, without darker patches where they meet.
        m = std::max(m, std::min(coverage, 1.0f));
    });
}

// The mask must have this painter's size, as EmptyMask gives it. The blur works on a copy, so the
// caller can use the same mask again.
void IconPainter::FillMask(const std::vector<float>& mask, const glm::vec4& color, glm::vec2 offset,
                           float blur) {
    std::vector<float> soft = mask;
    // Two passes of a box blur each way come close enough to a gaussian for a shadow.
    const int radius = static_cast<int>(std::lround(0.5f * blur / unitsPerPixel_));
    if (radius > 0) {
        std::vector<float> line(static_cast<size_t>(std::max(width_, height_)));
        auto blurLine = [&](auto at, int count) {
            for (int pass = 0; pass < 2; ++pass) {
                // The results overwrite the row or column in place, so the window has to read from
                // this copy.
                for (int i = 0; i < count; ++i) line[static_cast<size_t>(i)] = at(i);
                float sum = 0.0f;
                for (int i = -radius; i <= radius; ++i)
                    sum += (i >= 0 && i < count) ? line[static_cast<size_t>(i)] : 0.0f;
                for (int i = 0; i < count; ++i) {
                    // The sum slides along: after each pixel the value at i - radius leaves and
                    // the one at i + radius + 1 enters, so the cost does not grow with the radius.
                    // Places outside the picture count as zero but still divide, so the blur thins
                    // out at the border.
                    at(i) = sum / static_cast<float>(2 * radius + 1);
                    const int leaving = i - radius;
                    const int entering = i + radius + 1;
                    if (leaving >= 0) sum -= line[static_cast<size_t>(leaving)];
                    if (entering < count) sum += line[static_cast<size_t>(entering)];
                }
            }
        };
        for (int y = 0; y < height_; ++y) {
            blurLine([&](int x) -> float& { return soft[static_cast<size_t>(y) * width_ + x]; }, width_);
        }
        for (int x = 0; x < width_; ++x) {
            blurLine([&](int y) -> float& { return soft[static_cast<size_t>(y) * width_ + x]; }, height_);
        }
    }
    const int dx = static_cast<int>(std::lround(offset.x / unitsPerPixel_));
    const int dy = static_cast<int>(std::lround(offset.y / unitsPerPixel_));
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Each target pixel looks back to its source, so a positive offset moves the mask
            // towards +x and +y, and whatever falls outside is dropped.
            const int sx = x - dx;
            const int sy = y - dy;
            if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
            const float coverage = soft[static_cast<size_t>(sy) * width_ + sx];
            if (coverage > 0.0f) Composite(x, y, color, coverage);
        }
    }
}

void IconPainter::Composite(int x, int y, const glm::vec4& color, float coverage) {
    // Plain floats: this runs for every painted pixel of every shape, and vector types cost a call
    // per operation in unoptimised builds.
    float* dst = &pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)][0];
    const float a = std::clamp(color[3], 0.0f, 1.0f) * coverage;
    const float keep = 1.0f - a;
    // The new colour is multiplied by its alpha as it goes in, while the old one already is.
    // Half-opaque paint over a half-opaque pixel gives an alpha of 0.5 + 0.5 * 0.5 = 0.75.
    for (int c = 0; c < 3; ++c) dst[c] = std::clamp(color[c], 0.0f, 1.0f) * a + dst[c] * keep;
    dst[3] = a + dst[3] * keep;
}

// Rows come out from view.min.y upwards, four bytes a pixel.
std::vector<uint8_t> IconPainter::Rgba(const glm::vec3& clearRgb) const {
    std::vector<uint8_t> out(pixels_.size() * 4);
    auto toByte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const glm::vec4& p = pixels_[i];
        // Undoes the multiplication by alpha: a stored 0.3 at alpha 0.5 becomes 0.6, byte 153.
        // Pixels with next to no alpha have no usable colour to recover and take clearRgb, which
        // also avoids dividing by zero.
        const glm::vec3 rgb = p.a > 1e-4f ? glm::vec3(p) / p.a : clearRgb;
        out[i * 4 + 0] = toByte(rgb.r);
        out[i * 4 + 1] = toByte(rgb.g);
        out[i * 4 + 2] = toByte(rgb.b);
        out[i * 4 + 3] = toByte(p.a);
    }
    return out;
}

std::shared_ptr<Sprite> IconPainter::ToSprite(std::string name, const glm::vec3& clearRgb) const {
    return std::make_shared<Sprite>(std::move(name), width_, height_, Rgba(clearRgb));
}

// Alpha is kept. A factor above 1 can push channels past 1, which is not capped here.
glm::vec4 Shade(const glm::vec4& color, float factor) {
    return {glm::vec3(color) * factor, color.a};
}

// t is not clamped, so values outside 0 to 1 run past the two colours.
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) {
    return a + (b - a) * t;
}

IconPaint VerticalGradient(const glm::vec4& bottom, const glm::vec4& top, float y0, float y1) {
    return [=](glm::vec2 p) {
        // y0 may lie above y1: from 10 to 0, a point at 7.5 gives 0.25. Equal heights give the
        // bottom colour everywhere.
        const float t = y1 != y0 ? std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
        return Mix(bottom, top, t);
    };
}
