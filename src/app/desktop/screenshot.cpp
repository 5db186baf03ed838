/*
 * Encodes a tightly packed RGBA buffer as a PNG, refusing non-positive sizes and buffers shorter
 * than w * h * 4 bytes.
 */
#include "app/desktop/screenshot.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace heliops::desktop {

bool WritePng(const std::string& file, const std::vector<uint8_t>& rgba, int w, int h) {
  if (w <= 0 || h <= 0 || rgba.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) return false;
  return stbi_write_png(file.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

}  // namespace heliops::desktop
