#pragma once
// Writes pixels as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

// `rgba`: width * height * 4 bytes, rows bottom to top (as OpenGL reads them); the file gets them top
// to bottom, without the alpha channel (a frame is opaque). False when the file cannot be written
// whole, with `problem` saying why.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& problem);
