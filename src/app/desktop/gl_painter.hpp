// OpenGL 3.3 core: draws a Paint2D over the frame, text through SDL2_ttf with the
// DejaVu font (missing font: one message, and boxes stand in for the letters).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/desktop/ui_painter.hpp"

struct _TTF_Font;

namespace heliops::desktop {

class GlPainter {
 public:
  GlPainter() = default;
  ~GlPainter();
  GlPainter(const GlPainter&) = delete;
  GlPainter& operator=(const GlPainter&) = delete;

  // `say` reports once what is missing (the font).
  bool Init(const std::string& fontPath, std::string& error, const std::function<void(const std::string&)>& say);
  void Draw(const Paint2D& p, int w, int h);
  bool hasFont() const { return !fontPath_.empty(); }
  int drawsLastFrame() const { return draws_; }
  long trianglesLastFrame() const { return tris_; }

 private:
  // A rendered text's place: in the shared atlas (tex 0), or its own texture when too big for it.
  struct TextTex {
    uint32_t tex = 0;
    int x = 0, y = 0, w = 0, h = 0;
    uint64_t used = 0;
  };
  _TTF_Font* Font(int size);
  const TextTex* TextTexture(const TextRun& run, int wrap, std::vector<float>& pending);
  void Flush(std::vector<float>& verts, uint32_t tex);
  void BoxText(const TextRun& run, std::vector<float>& out);
  void ClearAtlas();

  uint32_t program_ = 0, vao_ = 0, vbo_ = 0;
  int uScreen_ = -1;
  std::string fontPath_;
  std::map<int, _TTF_Font*> fonts_;
  std::map<std::string, TextTex> texts_;
  uint64_t frame_ = 0;
  // Every shape and most texts of a frame come from one texture, so the 2-D layer is one draw:
  // a white corner for the shapes, texts packed in shelves beside it.
  uint32_t atlas_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  std::vector<float> batch_;
  int draws_ = 0;
  long tris_ = 0;
};

}  // namespace heliops::desktop
