// The floor under the game's renderer: a bare SDL2 + OpenGL 3.3 program that draws a given number of
// triangles (lit per vertex, depth-tested, covering the frame), one blended overlay over the whole
// frame and a present, and times its frames the way `heliops --bench-frames` does. Run on the same
// cores with the game's own triangle count, it says what any renderer would pay there.
//
//   gl_baseline --triangles N [--width W] [--height H] [--frames F] [--warmup K]
//
// Prints one line: "gl-baseline F at WxH: mean X ms, p99 Y ms, N triangles a frame, 2 draws a frame (renderer)".
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* kVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
out vec3 vLit;
void main() {
  vLit = vec3(0.4, 0.45, 0.3) * (0.6 + 0.5 * max(dot(normalize(aNormal), normalize(vec3(0.3, 0.8, 0.2))), 0.0));
  gl_Position = vec4(aPos, 1.0);
}
)";
const char* kFs = R"(#version 330 core
in vec3 vLit;
out vec4 fragColor;
void main() { fragColor = vec4(vLit, 1.0); }
)";
const char* kOverlayVs = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* kOverlayFs = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vec4(0.1, 0.1, 0.12, 0.25 * vUv.y); }
)";

GLuint Shader(GLenum kind, const char* src) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  return ok ? s : 0;
}
GLuint Program(const char* vs, const char* fs) {
  GLuint v = Shader(GL_VERTEX_SHADER, vs), f = Shader(GL_FRAGMENT_SHADER, fs);
  if (!v || !f) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  return ok ? p : 0;
}

// A grid of about `triangles` triangles over the whole frame, gently rolling in depth, so every pixel
// is shaded once, as under a scene that fills the screen.
std::vector<float> Grid(long triangles, long& made) {
  long cells = std::max(1L, triangles / 2);
  long nx = std::max(1L, long(std::lround(std::sqrt(double(cells) * 16.0 / 9.0))));
  long ny = std::max(1L, cells / nx);
  std::vector<float> v;
  v.reserve(size_t(nx * ny * 6 * 6));
  auto z = [](float x, float y) { return 0.5f + 0.2f * std::sin(3 * x) * std::cos(2 * y); };
  auto put = [&](float x, float y) {
    float e = 1e-2f, h = z(x, y);
    float dx = (z(x + e, y) - h) / e, dy = (z(x, y + e) - h) / e;
    v.insert(v.end(), {x, y, h, -dx, 1, -dy});
  };
  for (long j = 0; j < ny; ++j)
    for (long i = 0; i < nx; ++i) {
      float x0 = -1 + 2 * float(i) / float(nx), x1 = -1 + 2 * float(i + 1) / float(nx);
      float y0 = -1 + 2 * float(j) / float(ny), y1 = -1 + 2 * float(j + 1) / float(ny);
      put(x0, y0), put(x1, y0), put(x1, y1);
      put(x0, y0), put(x1, y1), put(x0, y1);
    }
  made = nx * ny * 2;
  return v;
}

long Arg(int argc, char** argv, const char* name, long fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) {
      char* end = nullptr;
      long v = std::strtol(argv[i + 1], &end, 10);
      if (!end || *end || v <= 0) {
        std::fprintf(stderr, "gl_baseline: %s wants a positive number, not \"%s\"\n", name, argv[i + 1]);
        std::exit(2);
      }
      return v;
    }
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const long triangles = Arg(argc, argv, "--triangles", 0);
  const int w = int(std::clamp(Arg(argc, argv, "--width", 1280), 16L, 7680L));
  const int h = int(std::clamp(Arg(argc, argv, "--height", 720), 16L, 4320L));
  const long frames = Arg(argc, argv, "--frames", 300), warmup = Arg(argc, argv, "--warmup", 30);
  if (triangles <= 0) {
    std::fprintf(stderr, "usage: gl_baseline --triangles N [--width W] [--height H] [--frames F] [--warmup K]\n");
    return 2;
  }
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "gl_baseline: no video (%s)\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* win = SDL_CreateWindow("gl_baseline", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext gl = win ? SDL_GL_CreateContext(win) : nullptr;
  if (!gl || epoxy_gl_version() < 33) {
    std::fprintf(stderr, "gl_baseline: no OpenGL 3.3 core context (%s)\n", SDL_GetError());
    return 1;
  }
  const GLuint mesh = Program(kVs, kFs), overlay = Program(kOverlayVs, kOverlayFs);
  if (!mesh || !overlay) {
    std::fprintf(stderr, "gl_baseline: a shader did not build\n");
    return 1;
  }
  long made = 0;
  std::vector<float> verts = Grid(triangles, made);
  GLuint vao = 0, vbo = 0, empty = 0;
  glGenVertexArrays(1, &vao);
  glGenVertexArrays(1, &empty);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glViewport(0, 0, w, h);

  auto frame = [&] {
    glClearColor(0.5f, 0.6f, 0.7f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(mesh);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(made * 3));
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(overlay);
    glBindVertexArray(empty);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    SDL_GL_SwapWindow(win);
    glFinish();  // as the game does off-screen: the frame is done when it is timed as done
  };
  for (long i = 0; i < warmup; ++i) frame();
  std::vector<double> times;
  for (long i = 0; i < frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    frame();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  if (glGetError() != GL_NO_ERROR) {
    std::fprintf(stderr, "gl_baseline: OpenGL reported an error\n");
    return 1;
  }
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  double mean = 0;
  for (double t : times) mean += t;
  mean /= double(times.size());
  size_t i99 = std::min(sorted.size() - 1, size_t(double(sorted.size()) * 0.99));
  const GLubyte* name = glGetString(GL_RENDERER);
  std::printf("gl-baseline %zu at %dx%d: mean %.2f ms, p99 %.2f ms, %ld triangles a frame, 2 draws a frame (%s)\n",
              times.size(), w, h, mean, sorted[i99], made + 1, name ? reinterpret_cast<const char*>(name) : "unknown");
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
