/*
 * Turns a Paint2D command list into as few OpenGL draws as it can. Init must succeed first, with a
 * current GL context; after that Draw walks the commands in order and appends shapes and texts to
 * one vertex batch that samples a shared atlas. Texts are rendered once through SDL_ttf, cached by
 * content, and packed into the atlas or given a texture of their own when too big. The batch goes
 * out early only when such a texture must be drawn or the atlas is full, so later commands still
 * cover earlier ones. Without a usable font, texts become boxes in the same batch.
 */
#include "app/desktop/gl_painter.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "app/desktop/gl_renderer.hpp"

namespace heliops::desktop {

namespace {

// Positions arrive in pixels with the origin at the top left and y pointing down, so y is flipped
// for clip space. On an 800 x 600 screen the point (200, 0) becomes (-0.5, 1.0).
const char* kVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";
// Vertex colour multiplies the texel: white atlas texels give plain shapes, and white text pixels
// take the run's colour while keeping their own alpha.
const char* kFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// Appends one vertex of eight floats. The attribute offsets in Init and the divisions in Flush
// depend on this layout.
void Push(std::vector<float>& v, float x, float y, float u, float t, const hx::Color& c) {
  v.insert(v.end(), {x, y, u, t, c.r, c.g, c.b, c.a});
}

constexpr int kAtlas = 2048;
constexpr float kWhiteUv = 1.0f / kAtlas;  // the middle of the white 2 x 2 corner

// A plain rectangle, from the atlas's white corner.
void Quad(std::vector<float>& v, float x, float y, float w, float h, const hx::Color& c) {
  Push(v, x, y, kWhiteUv, kWhiteUv, c);
  Push(v, x + w, y, kWhiteUv, kWhiteUv, c);
  Push(v, x + w, y + h, kWhiteUv, kWhiteUv, c);
  Push(v, x, y, kWhiteUv, kWhiteUv, c);
  Push(v, x + w, y + h, kWhiteUv, kWhiteUv, c);
  Push(v, x, y + h, kWhiteUv, kWhiteUv, c);
}

}  // namespace

// The GL context that made these objects must still be current here. Fonts are closed before
// TTF_Quit, since they may not outlive the library.
GlPainter::~GlPainter() {
  for (auto& [k, t] : texts_)
    if (t.tex) glDeleteTextures(1, &t.tex);
  if (atlas_) glDeleteTextures(1, &atlas_);
  for (auto& [s, f] : fonts_) TTF_CloseFont(f);
  if (TTF_WasInit()) TTF_Quit();
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

// Only a shader failure returns false. Font trouble is reported through say and leaves fontPath_
// empty, which is the state Draw tests to choose BoxText.
bool GlPainter::Init(const std::string& fontPath, std::string& error,
                     const std::function<void(const std::string&)>& say) {
  program_ = LinkProgram(kVs, kFs, error);
  if (!program_) return false;
  uScreen_ = glGetUniformLocation(program_, "uScreen");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // The buffer has to be bound before the attribute pointers are set, because each pointer records
  // the buffer bound at that moment. The stride is 32 bytes, with position at 0, texture
  // coordinates at 8 and colour at 16.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlas, kAtlas, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  ClearAtlas();

  std::error_code ec;
  if (TTF_Init() != 0) {
    say(std::string("Text: SDL_ttf did not start (") + TTF_GetError() + "); texts are drawn as boxes.");
  } else if (!std::filesystem::is_regular_file(fontPath, ec)) {
    say("Text: the font " + fontPath + " is missing (install fonts-dejavu-core); texts are drawn as boxes.");
  } else {
    fontPath_ = fontPath;
    // Opening one size now proves the file is usable as a font; the result stays cached for texts
    // of size 16.
    if (!Font(16)) {
      say("Text: cannot open the font " + fontPath + " (" + TTF_GetError() + "); texts are drawn as boxes.");
      fontPath_.clear();
    }
  }
  return true;
}

// Opens each clamped size once and keeps it until the destructor, so callers must not close the
// result. A size of 300 shares the font for 200. A failed open returns null and isn't cached, so
// the next call tries again.
_TTF_Font* GlPainter::Font(int size) {
  size = std::clamp(size, 4, 200);
  auto it = fonts_.find(size);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), size);
  if (f) fonts_[size] = f;
  return f;
}

// Forgets every text packed in the atlas, since its place will be reused, but keeps those with
// their own texture. Old pixels stay until overwritten; only the white corner is written again.
// Pointers to the dropped entries become invalid.
void GlPainter::ClearAtlas() {
  for (auto i = texts_.begin(); i != texts_.end();) {
    if (i->second.tex) {
      ++i;
    } else {
      i = texts_.erase(i);
    }
  }
  const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, white);
  shelfX_ = 4;  // a gap after the white corner, so no text pixel bleeds into it
  shelfY_ = 0;
  shelfH_ = 4;
}

const GlPainter::TextTex* GlPainter::TextTexture(const TextRun& run, int wrap, std::vector<float>& pending) {
  // Colour is left out of the key because texts are rendered white and tinted by their vertices,
  // so the same words in two colours share one entry.
  std::string key = std::to_string(run.size) + '|' + std::to_string(static_cast<int>(run.align)) + '|' +
                    std::to_string(wrap) + '|' + run.text;
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.used = frame_;
    return &it->second;
  }
  TTF_Font* f = Font(run.size);
  if (!f) return nullptr;
  // Alignment is state of the font object, which texts of the same size share, so it is set before
  // each render.
  TTF_SetFontWrappedAlign(f, run.align == hx::Text::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                             : run.align == hx::Text::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, run.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(std::max(0, wrap)));
  if (!s) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
  SDL_FreeSurface(s);
  if (!rgba) return nullptr;
  TextTex t;
  t.w = rgba->w;
  t.h = rgba->h;
  t.used = frame_;
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  // Two spare pixels separate neighbours. Texts over 2046 wide or 510 high don't go in the atlas,
  // so one text takes at most a quarter of its height.
  if (t.w + 2 > kAtlas || t.h + 2 > kAtlas / 4) {
    // Too big to share the atlas: a texture of its own (one more draw).
    glGenTextures(1, &t.tex);
    glBindTexture(GL_TEXTURE_2D, t.tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.w, t.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    // Shelves fill left to right and are as high as their tallest text. A first text of 300 x 20
    // lands at (4, 0), moves shelfX_ to 306 and makes the shelf 22 high, so the next shelf starts
    // at y 22.
    if (shelfX_ + t.w + 2 > kAtlas) {  // next shelf
      shelfY_ += shelfH_;
      shelfX_ = 0;
      shelfH_ = 0;
    }
    // Quads already in pending point at the present atlas pixels, so they must be drawn before
    // those places are overwritten. The new entry is added to the map only afterwards and so
    // survives the clearing.
    if (shelfY_ + t.h + 2 > kAtlas) {
      // Full: what is queued is drawn from the atlas as it is, then the atlas starts over.
      Flush(pending, atlas_);
      ClearAtlas();
    }
    t.x = shelfX_;
    t.y = shelfY_;
    shelfX_ += t.w + 2;
    shelfH_ = std::max(shelfH_, t.h + 2);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, t.x, t.y, t.w, t.h, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  }
  // Row length is context state; left set, it would make later uploads read their rows with this
  // text's pitch.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  SDL_FreeSurface(rgba);
  return &texts_.emplace(key, t).first->second;
}

// Needs the program, vertex array and buffer that Draw binds. Eight floats make a vertex and 24 a
// triangle, so a single quad of 48 floats counts as two triangles. Clearing the vector lets the
// caller go on filling it.
void GlPainter::Flush(std::vector<float>& verts, uint32_t tex) {
  if (verts.empty()) return;
  glBindTexture(GL_TEXTURE_2D, tex);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size() / 8));
  ++draws_;
  tris_ += static_cast<long>(verts.size() / 24);
  verts.clear();
}

void GlPainter::BoxText(const TextRun& run, std::vector<float>& out) {
  // Without a font each letter is a small box, so layouts stay readable as shapes.
  std::vector<std::string> lines(1);
  for (char c : run.text) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  // At size 20 a cell is 11 x 24 pixels, and its box is 8.8 wide and 15 high. Lines break only at
  // newlines, not at the width of the rectangle.
  float cw = run.size * 0.55f, lh = run.size * 1.2f;
  float total = lh * static_cast<float>(lines.size());
  float y = run.middle ? run.rect.y + (run.rect.h - total) * 0.5f : run.rect.y;
  for (const std::string& line : lines) {
    float lw = cw * static_cast<float>(line.size());
    float x = run.align == hx::Text::Align::Left    ? run.rect.x
              : run.align == hx::Text::Align::Right ? run.rect.x + run.rect.w - lw
                                                    : run.rect.x + (run.rect.w - lw) * 0.5f;
    for (char c : line) {
      if (c != ' ') Quad(out, x + cw * 0.1f, y + lh * 0.2f, cw * 0.8f, run.size * 0.75f, run.color);
      x += cw;
    }
    y += lh;
  }
}

void GlPainter::Draw(const Paint2D& p, int w, int h) {
  ++frame_;
  draws_ = 0;
  tris_ = 0;
  // Own textures of big texts not drawn lately go.
  for (auto i = texts_.begin(); i != texts_.end();) {
    // A texture last used in frame 10 is kept through frame 12 and deleted at the start of frame
    // 13. Atlas texts don't age; they go when the atlas is cleared.
    if (i->second.tex && i->second.used + 2 < frame_) {
      glDeleteTextures(1, &i->second.tex);
      i = texts_.erase(i);
    } else {
      ++i;
    }
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: half over half gives 0.5 + 0.5 * 0.5 =
  // 0.75, where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(uScreen_, static_cast<float>(std::max(1, w)), static_cast<float>(std::max(1, h)));
  glBindVertexArray(vao_);
  // The array buffer binding isn't part of the vertex array, so it is bound again for the uploads
  // in Flush.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glActiveTexture(GL_TEXTURE0);
  std::vector<float>& batch = batch_;
  batch.clear();
  for (const Paint2D::Cmd& c : p.cmds) {
    if (!c.text) {
      for (std::size_t i = c.first; i < c.first + c.count; ++i) {
        const Vertex2D& v = p.verts[i];
        batch.insert(batch.end(), {v.x, v.y, kWhiteUv, kWhiteUv, v.r, v.g, v.b, v.a});
      }
      continue;
    }
    const TextRun& run = c.run;
    if (fontPath_.empty()) {
      BoxText(run, batch);
      continue;
    }
    // SDL_ttf takes a wrap width of 0 as no wrapping except at newlines; the floor of two font
    // sizes keeps narrow rectangles away from that. A 10 pixel wide rectangle at size 16 wraps at
    // 32.
    int wrap = std::max(static_cast<int>(run.rect.w), run.size * 2);
    const TextTex* t = TextTexture(run, wrap, batch);
    if (!t) continue;
    float tw = static_cast<float>(t->w), th = static_cast<float>(t->h);
    // Whole-pixel positions keep texels lined up with pixels, which the nearest filter needs for
    // even glyphs.
    float x = std::round(run.align == hx::Text::Align::Left    ? run.rect.x
                         : run.align == hx::Text::Align::Right ? run.rect.x + run.rect.w - tw
                                                               : run.rect.x + (run.rect.w - tw) * 0.5f);
    float y = std::round(run.middle ? run.rect.y + (run.rect.h - th) * 0.5f : run.rect.y);
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (!t->tex) {
      u0 = static_cast<float>(t->x) / kAtlas;
      v0 = static_cast<float>(t->y) / kAtlas;
      u1 = static_cast<float>(t->x + t->w) / kAtlas;
      v1 = static_cast<float>(t->y + t->h) / kAtlas;
    }
    std::vector<float> q;
    const hx::Color& k = run.color;
    for (auto [px, py, pu, pv] : {std::array<float, 4>{x, y, u0, v0},
                                  {x + tw, y, u1, v0},
                                  {x + tw, y + th, u1, v1},
                                  {x, y, u0, v0},
                                  {x + tw, y + th, u1, v1},
                                  {x, y + th, u0, v1}})
      q.insert(q.end(), {px, py, pu, pv, k.r, k.g, k.b, k.a});
    // The waiting batch goes first, so the big text covers what came before it and is covered by
    // what follows.
    if (t->tex) {
      Flush(batch, atlas_);
      Flush(q, t->tex);
    } else {
      batch.insert(batch.end(), q.begin(), q.end());
    }
  }
  Flush(batch, atlas_);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace heliops::desktop
