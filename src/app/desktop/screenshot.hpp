// PNG files of RGBA frames (stb_image_write).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace heliops::desktop {

// Rows top first. False when the file cannot be written.
bool WritePng(const std::string& file, const std::vector<uint8_t>& rgba, int w, int h);

}  // namespace heliops::desktop
