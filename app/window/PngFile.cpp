/*
 * Copies the pixels into a flipped buffer without alpha, has stb encode that to a PNG in memory,
 * and passes the bytes to OutputFile::Write, whose result is returned.
 */
#include "app/window/PngFile.h"

#include "platform/storage/OutputFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& problem) {
    // Set up front for every early return below, a failed encode included.
    problem = "no picture";
    if (width <= 0 || height <= 0) return false;
    const auto w = static_cast<size_t>(width);
    const auto h = static_cast<size_t>(height);
    // Exactly four bytes a pixel, so the loops stay inside the buffer: 540 x 960 needs 2,073,600.
    if (rgba.size() != w * h * 4) return false;
    std::vector<uint8_t> rgb(w * h * 3);
    for (size_t row = 0; row < h; ++row) {
        // Output row 0 reads source row h - 1, the top of the picture.
        const uint8_t* from = rgba.data() + (h - 1 - row) * w * 4;
        uint8_t* to = rgb.data() + row * w * 3;
        for (size_t x = 0; x < w; ++x) {
            to[x * 3 + 0] = from[x * 4 + 0];
            to[x * 3 + 1] = from[x * 4 + 1];
            to[x * 3 + 2] = from[x * 4 + 2];
        }
    }
    // Encoded in memory and written by us: stb's own file writer does not check its writes.
    int size = 0;
    unsigned char* png = stbi_write_png_to_mem(rgb.data(), width * 3, width, height, 3, &size);
    if (png == nullptr) return false;
    const bool written = OutputFile::Write(
        path, std::string_view(reinterpret_cast<const char*>(png), static_cast<size_t>(size)), problem);
    // The view passed above only borrows this buffer, so it is freed after the write, successful
    // or not.
    STBIW_FREE(png);
    return written;
}
