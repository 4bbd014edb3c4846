/*
 * Shrinks an image step by step, each level computed from the one before. `Next` hands the current
 * texels to `Downsample`, which takes its weights for both axes from `Footprints` and writes into
 * a spare buffer that is then swapped in. Level 0 is read straight from the caller's texels; after
 * that two owned buffers take turns.
 */
#include "platform/render/MipmapChain.h"

#include <algorithm>
#include <stdexcept>

namespace {
// For each texel along one axis of a smaller mipmap level, the source texels its footprint covers and
// how much of each (weights summing to one), so that odd sizes lose no row or column.
struct Footprint {
    int first = 0;
    int count = 0;  // 2, or 3 where an odd size leaves a texel across two footprints
    float weight[3]{};
};

// With 5 texels going to 2 the ratio is 2.5: the first footprint takes texels 0, 1 and 2 with
// weights 0.4, 0.4 and 0.2, the second takes 2, 3 and 4 with 0.2, 0.4 and 0.4. An axis that stays
// at 1 gets one texel of weight 1.
std::vector<Footprint> Footprints(int fromCount, int toCount) {
    std::vector<Footprint> out(static_cast<size_t>(toCount));
    const double ratio = static_cast<double>(fromCount) / toCount;
    for (int i = 0; i < toCount; ++i) {
        const double begin = i * ratio;
        const double end = (i + 1) * ratio;
        Footprint& f = out[static_cast<size_t>(i)];
        f.first = static_cast<int>(begin);
        // The count limit keeps a rounding error in `end` from writing past the three weights.
        for (int j = f.first; j < fromCount && j < end && f.count < 3; ++j) {
            const double overlap = std::min<double>(end, j + 1) - std::max<double>(begin, j);
            f.weight[f.count++] = static_cast<float>(overlap / ratio);
        }
    }
    return out;
}

// The next smaller level: every texel the weighted mean of the texels under it, per channel. Works a
// row at a time.
void Downsample(const std::vector<uint8_t>& from, int fromWidth, int fromHeight, int channels,
                std::vector<uint8_t>& to, int toWidth, int toHeight) {
    const std::vector<Footprint> across = Footprints(fromWidth, toWidth);
    const std::vector<Footprint> down = Footprints(fromHeight, toHeight);
    const auto texel = static_cast<size_t>(channels);
    const size_t fromStride = static_cast<size_t>(fromWidth) * texel;
    const size_t toStride = static_cast<size_t>(toWidth) * texel;
    // `row` holds one source row narrowed to the new width, and `sum` gathers those rows by their
    // vertical weights. Both are floats, so each texel is rounded only once, at the end.
    std::vector<float> row(toStride);
    std::vector<float> sum(toStride);
    to.resize(toStride * static_cast<size_t>(toHeight));
    for (int y = 0; y < toHeight; ++y) {
        const Footprint& rows = down[static_cast<size_t>(y)];
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (int r = 0; r < rows.count; ++r) {
            const uint8_t* source = &from[static_cast<size_t>(rows.first + r) * fromStride];
            std::fill(row.begin(), row.end(), 0.0f);
            for (int x = 0; x < toWidth; ++x) {
                const Footprint& columns = across[static_cast<size_t>(x)];
                float* out = &row[static_cast<size_t>(x) * texel];
                for (int c = 0; c < columns.count; ++c) {
                    const uint8_t* in = source + static_cast<size_t>(columns.first + c) * texel;
                    for (size_t k = 0; k < texel; ++k)
                        out[k] += columns.weight[c] * static_cast<float>(in[k]);
                }
            }
            for (size_t i = 0; i < toStride; ++i) sum[i] += rows.weight[r] * row[i];
        }
        uint8_t* target = &to[static_cast<size_t>(y) * toStride];
        // The cast truncates, so adding 0.5 rounds to nearest: 25.25 gives 25, 25.5 gives 26.
        for (size_t i = 0; i < toStride; ++i)
            target[i] = static_cast<uint8_t>(std::min(sum[i] + 0.5f, 255.0f));
    }
}
}  // namespace

MipmapChain::MipmapChain(const std::vector<uint8_t>& texels, int width, int height, int channels)
    : source_(texels), width_(width), height_(height), channels_(channels) {
    // Signs are tested first, so a negative size never reaches the unsigned casts.
    const bool positive = width > 0 && height > 0 && channels > 0;
    if (!positive || texels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) *
                                          static_cast<size_t>(channels)) {
        throw std::invalid_argument("a mipmap chain's texels do not fit its size and channel count");
    }
}

bool MipmapChain::Next() {
    if (width_ <= 1 && height_ <= 1) return false;
    const int nextWidth = std::max(1, width_ / 2);
    const int nextHeight = std::max(1, height_ / 2);
    Downsample(Texels(), width_, height_, channels_, scratch_, nextWidth, nextHeight);
    // Swapping must follow the read above; raising the level then makes `Texels` return the new
    // buffer instead of the source.
    texels_.swap(scratch_);
    width_ = nextWidth;
    height_ = nextHeight;
    ++level_;
    return true;
}
