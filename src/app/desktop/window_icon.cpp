#include "app/desktop/window_icon.hpp"

#include <SDL.h>

// Kept to this file: a model loader elsewhere may carry its own copy of the decoder.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_FAILURE_STRINGS
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "platform/engine/log.hpp"

namespace heliops::desktop {

bool SetWindowIcon(SDL_Window* window, const std::string& png) {
  if (!window || png.empty()) return false;
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    hx::Log::Write("Window: cannot read the icon " + png + "; the window keeps the system's icon.");
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (s) {
    SDL_SetWindowIcon(window, s);  // SDL keeps its own copy
    SDL_FreeSurface(s);
  }
  stbi_image_free(pixels);
  return s != nullptr;
}

}  // namespace heliops::desktop
