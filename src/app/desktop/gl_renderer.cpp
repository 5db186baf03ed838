#include "app/desktop/gl_renderer.hpp"

#include <epoxy/gl.h>

#include <cmath>

namespace heliops::desktop {

namespace {

const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform vec4 uColor;
uniform int uEmissive;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vWorld;
out vec3 vLit;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  // Lit per vertex: the shapes are flat-faced primitives, and the software renderer
  // spends its time per pixel.
  if (uEmissive != 0) {
    vLit = uColor.rgb;
  } else {
    vec3 n = normalize(uNormal * aNormal);
    vLit = uColor.rgb * (uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0));
  }
  gl_Position = uViewProj * w;
}
)";

// Linear fog by distance; ground and water get a faint world-space pattern so motion
// over them reads.
const char* kMeshFs = R"(#version 330 core
in vec3 vWorld;
in vec3 vLit;
uniform float uAlpha;
uniform int uLook;
uniform vec3 uCam;
uniform vec3 uFog;  // start, end, on
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec3 c = vLit;
  if (uLook == 1) {
    vec2 cell = floor(vWorld.xz * 0.125);
    c *= 0.92 + 0.08 * mod(cell.x + cell.y, 2.0);
  } else if (uLook == 2) {
    c *= 0.94 + 0.06 * sin(vWorld.x * 0.15 + vWorld.z * 0.1);
  }
  if (uFog.z > 0.5) {
    float f = clamp((uFog.y - length(vWorld - uCam)) / (uFog.y - uFog.x), 0.0, 1.0);
    c = mix(uFogColor, c, f);
  }
  fragColor = vec4(c, uAlpha);
}
)";

}  // namespace

uint32_t LinkProgram(const char* vs, const char* fs, std::string& error) {
  auto compile = [&](GLenum type, const char* src) -> GLuint {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetShaderInfoLog(s, sizeof log, nullptr, log);
      error = std::string("shader compile failed: ") + log;
      glDeleteShader(s);
      return 0;
    }
    return s;
  };
  GLuint v = compile(GL_VERTEX_SHADER, vs);
  if (!v) return 0;
  GLuint f = compile(GL_FRAGMENT_SHADER, fs);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("shader link failed: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

GlRenderer::~GlRenderer() {
  for (auto& [k, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (program_) glDeleteProgram(program_);
}

bool GlRenderer::Init(std::string& error) {
  program_ = LinkProgram(kMeshVs, kMeshFs, error);
  if (!program_) return false;
  auto u = [&](const char* n) { return glGetUniformLocation(program_, n); };
  uViewProj_ = u("uViewProj");
  uModel_ = u("uModel");
  uNormal_ = u("uNormal");
  uColor_ = u("uColor");
  uAlpha_ = u("uAlpha");
  uEmissive_ = u("uEmissive");
  uLook_ = u("uLook");
  uCam_ = u("uCam");
  uLightDir_ = u("uLightDir");
  uLightColor_ = u("uLightColor");
  uAmbient_ = u("uAmbient");
  uFog_ = u("uFog");
  uFogColor_ = u("uFogColor");
  return true;
}

const GlRenderer::Mesh& GlRenderer::MeshFor(hx::MeshRenderer::Primitive p, float capsuleAspect) {
  int aspectKey = p == hx::MeshRenderer::Primitive::Capsule ? static_cast<int>(std::lround(capsuleAspect * 4)) : 0;
  auto key = std::make_pair(static_cast<int>(p), aspectKey);
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  MeshData d = BuildPrimitive(p, capsuleAspect);
  Mesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ebo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(float)), d.vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(uint32_t)),
               d.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  m.count = static_cast<int>(d.indices.size());
  return meshes_.emplace(key, m).first->second;
}

void GlRenderer::BeginFrame(int w, int h, hx::Color clear) {
  w = std::max(1, w);
  h = std::max(1, h);
  if (!fbo_ || w != w_ || h != h_) {
    if (!fbo_) {
      glGenFramebuffers(1, &fbo_);
      glGenRenderbuffers(1, &color_);
      glGenRenderbuffers(1, &depth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    w_ = w;
    h_ = h;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, w_, h_);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::DrawList(const std::vector<MeshDraw>& list) {
  for (const MeshDraw& d : list) {
    const Mesh& m = MeshFor(d.primitive, d.capsuleAspect);
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, d.model.m.data());
    glUniformMatrix3fv(uNormal_, 1, GL_FALSE, d.normal.data());
    glUniform4f(uColor_, d.color.r, d.color.g, d.color.b, d.color.a);
    glUniform1f(uAlpha_, d.color.a);
    glUniform1i(uEmissive_, d.emissive ? 1 : 0);
    glUniform1i(uLook_, static_cast<int>(d.look));
    // Closed shapes show only their outer faces, which halves what the software renderer
    // rasterizes; a plane is seen from both sides. A mirrored model turns its winding round.
    if (d.primitive == hx::MeshRenderer::Primitive::Plane) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glFrontFace(d.mirrored ? GL_CCW : GL_CW);  // the meshes are wound for our left-handed space
    }
    // Water usually lies right on the ground: pulled forward in depth so it never flickers.
    if (d.look == Look::Water) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-2, -8);
    } else {
      glDisable(GL_POLYGON_OFFSET_FILL);
    }
    glBindVertexArray(m.vao);
    glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
  }
}

void GlRenderer::DrawScene(const SceneView& v) {
  if (!v.hasCamera) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glCullFace(GL_BACK);
  glUseProgram(program_);
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, v.viewProj.m.data());
  glUniform3f(uCam_, v.cameraPos.x, v.cameraPos.y, v.cameraPos.z);
  hx::Vec3 l = v.lightDir.normalized();
  glUniform3f(uLightDir_, l.x, l.y, l.z);
  glUniform3f(uLightColor_, v.lightColor.r, v.lightColor.g, v.lightColor.b);
  glUniform3f(uAmbient_, v.ambient.r, v.ambient.g, v.ambient.b);
  glUniform3f(uFog_, v.fogStart, v.fogEnd, v.fog ? 1.0f : 0.0f);
  glUniform3f(uFogColor_, v.fogColor.r, v.fogColor.g, v.fogColor.b);
  glDisable(GL_BLEND);
  DrawList(v.opaque);
  if (!v.transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawList(v.transparent);
    glDepthMask(GL_TRUE);
  }
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

void GlRenderer::Present(int windowW, int windowH) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, w_, h_, 0, 0, windowW, windowH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
  if (!fbo_) return false;
  w = w_;
  h = h_;
  std::vector<uint8_t> raw(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  rgba.resize(raw.size());
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y)  // GL's rows start at the bottom
    std::copy_n(raw.data() + static_cast<std::size_t>(h - 1 - y) * row, row, rgba.data() + static_cast<std::size_t>(y) * row);
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the frame is opaque
  return true;
}

}  // namespace heliops::desktop
