/*
 * Draws a SceneView with OpenGL into an off-screen frame that is later copied to the window or
 * read back. Init must succeed first; then a frame runs BeginFrame, DrawScene, and Present or
 * ReadPixels. BeginFrame binds either the frame itself or a separate scene target, DrawScene fills
 * whichever is bound, and ResolveScene brings a separate target back onto the frame. Meshes are
 * uploaded on first need and kept in caches until their key changes or the renderer goes. The
 * drawing helpers share GL state: they count on the caller having bound the right program and set
 * blending and depth writes.
 */
#include "app/desktop/gl_renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace heliops::desktop {

namespace {

const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;  // per vertex where a mesh has them (terrain), else white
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
  vec3 base = uColor.rgb * aColor.rgb;
  if (uEmissive != 0) {
    vLit = base;
  } else {
    vec3 n = normalize(uNormal * aNormal);
    // A little light from the sky on faces turned away from the sun keeps them from going flat.
    float sky = 0.5 + 0.5 * n.y;
    vLit = base * (uAmbient * (0.75 + 0.35 * sky) + uLightColor * max(dot(n, -uLightDir), 0.0));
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
    // Patches of lighter and darker ground, no tiles; two sines are what a software renderer affords.
    c *= 0.94 + 0.06 * sin(vWorld.x * 0.045 + 0.6 * vWorld.z * 0.03) * sin(vWorld.z * 0.041 - vWorld.x * 0.012);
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

// The sky: a screen-filling triangle, each pixel's view ray deciding its colour.
const char* kSkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);  // at the far plane: only what nothing covers is shaded
}
)";
// The sky itself is drawn over parts of the screen, given in NDC.
const char* kSkyPartVs = R"(#version 330 core
layout(location = 0) in vec2 aNdc;
out vec2 vNdc;
void main() {
  vNdc = aNdc;
  gl_Position = vec4(aNdc, 1.0, 1.0);  // at the far plane: only what nothing covers is shaded
}
)";
// The band is at full strength once -d.y * 6 reaches 1, so at d.y = -1/6. DrawSky splits the
// screen by that same 6 and by the 0.85 colour that both branches use: change either in one place
// only and a seam shows along the split.
const char* kSkyFs = R"(#version 330 core
in vec2 vNdc;
uniform vec3 uRight, uUp, uForward;
uniform vec3 uZenith, uHorizon, uSunDir;
uniform int uBand;  // the part wholly inside the dark band under the horizon: one colour
out vec4 fragColor;
void main() {
  if (uBand != 0) {
    fragColor = vec4(uHorizon * 0.85, 1.0);
    return;
  }
  vec3 d = normalize(uForward + uRight * vNdc.x + uUp * vNdc.y);
  float up = max(d.y, 0.0);
  vec3 c = mix(uHorizon, uZenith, pow(up, 0.55));
  // A faint glow around the sun, and a darker band below the horizon line.
  c += vec3(1.0, 0.9, 0.7) * 0.25 * pow(max(dot(d, -uSunDir), 0.0), 24.0);
  c = mix(c, uHorizon * 0.85, clamp(-d.y * 6.0, 0.0, 1.0));
  fragColor = vec4(c, 1.0);
}
)";

// The smaller 3-D pass stretched onto the frame.
const char* kStretchFs = R"(#version 330 core
in vec2 vNdc;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vNdc * 0.5 + 0.5).rgb, 1.0); }
)";

// Soft discs: shadows on the ground and particles facing the camera, batched.
const char* kSoftVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
const char* kSoftFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r2 = dot(vUv, vUv);
  if (r2 > 1.0) discard;
  float a = (1.0 - r2) * (1.0 - r2);
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace

// The caller owns the returned program. On each failure path the objects made so far are deleted
// before returning 0, and error is written only when something fails.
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
  // The shaders are still attached, so GL only marks them here and frees them together with the
  // program. This holds for a failed link too, where glDeleteProgram lets go of them.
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

// Needs the GL context still current. The caches hold plain GL names that nothing else releases,
// and the zero checks let a renderer whose Init failed part way be destroyed.
GlRenderer::~GlRenderer() {
  for (auto& [k, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  for (auto& c : combined_) {
    glDeleteVertexArrays(1, &c.mesh.vao);
    glDeleteBuffers(1, &c.mesh.vbo);
    glDeleteBuffers(1, &c.mesh.ebo);
  }
  for (auto& [k, t] : terrains_) {
    glDeleteVertexArrays(1, &t.mesh.vao);
    glDeleteBuffers(1, &t.mesh.vbo);
    glDeleteBuffers(1, &t.mesh.ebo);
  }
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  DropSceneTarget();
  if (softVao_) glDeleteVertexArrays(1, &softVao_);
  if (softVbo_) glDeleteBuffers(1, &softVbo_);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  if (skyPartVao_) glDeleteVertexArrays(1, &skyPartVao_);
  if (skyPartVbo_) glDeleteBuffers(1, &skyPartVbo_);
  if (program_) glDeleteProgram(program_);
  if (sky_) glDeleteProgram(sky_);
  if (soft_) glDeleteProgram(soft_);
  if (stretch_) glDeleteProgram(stretch_);
}

// Zeroing the names and sizes matters as much as deleting: BeginFrame takes a zero sceneFbo_ as
// the sign to build a target, and ResolveScene as the sign that the scene went straight into the
// frame. Deleting a bound framebuffer makes GL fall back to framebuffer 0, so a caller has to bind
// its target again afterwards.
void GlRenderer::DropSceneTarget() {
  if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
  if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
  if (sceneTex_) glDeleteTextures(1, &sceneTex_);
  sceneTex_ = 0;
  if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
  sceneFbo_ = sceneColor_ = sceneDepth_ = 0;
  sw_ = sh_ = 0;
}

// Only stores the wishes; the next BeginFrame compares them with the existing target and rebuilds
// it if they differ. A scale of 0.1 becomes 0.25 and 12 samples become 8.
void GlRenderer::SetQuality(float renderScale, int samples) {
  // The finite check comes first because a NaN would pass through std::clamp unchanged and then
  // spoil the target's size.
  scale_ = std::clamp(std::isfinite(renderScale) ? renderScale : 1.0f, 0.25f, 1.0f);
  samples_ = std::clamp(samples, 0, 8);
  if (scale_ < 0.999f) samples_ = 0;  // a multisampled frame resolves only at its own size
}

// On failure some programs may already exist; they stay in the members for the destructor to
// delete. A uniform the linker dropped gets location -1, which GL ignores when it is set.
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
  sky_ = LinkProgram(kSkyPartVs, kSkyFs, error);
  soft_ = LinkProgram(kSoftVs, kSoftFs, error);
  stretch_ = LinkProgram(kSkyVs, kStretchFs, error);
  if (!sky_ || !soft_ || !stretch_) return false;
  if (!models_.Init(error)) return false;
  // This vertex array stays empty. The core profile refuses to draw without one bound, even when
  // the shader makes its corners from gl_VertexID alone, as the stretch pass does.
  glGenVertexArrays(1, &skyVao_);
  glGenVertexArrays(1, &skyPartVao_);
  glGenBuffers(1, &skyPartVbo_);
  glBindVertexArray(skyPartVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyPartVbo_);
  // The vertex array remembers which buffer was bound at this call, so the buffer must be bound
  // first. DrawSky can then refill that buffer every frame without describing the layout again.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glEnableVertexAttribArray(0);
  glGenVertexArrays(1, &softVao_);
  glGenBuffers(1, &softVbo_);
  glBindVertexArray(softVao_);
  glBindBuffer(GL_ARRAY_BUFFER, softVbo_);
  glEnableVertexAttribArray(0);
  // Nine floats a vertex: position at 0, disc coordinates at 3, colour at 5. DrawSoft writes them
  // in this order and divides by 9 to count vertices, so the two must change together.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 9 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 9 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 9 * sizeof(float), reinterpret_cast<void*>(5 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

namespace {

// The stride is counted in floats: 6 for position and normal, 10 with a colour after them. The
// returned mesh is a bare set of GL names with no destructor, so whoever keeps it must pass it to
// Free or delete the names itself.
GlRenderer::Mesh Upload(const MeshData& d, int stride) {
  GlRenderer::Mesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ebo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(float)), d.vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(uint32_t)), d.indices.data(),
               GL_STATIC_DRAW);
  const GLsizei bytes = stride * static_cast<GLsizei>(sizeof(float));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, bytes, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, bytes, reinterpret_cast<void*>(3 * sizeof(float)));
  if (stride >= 10) {
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, bytes, reinterpret_cast<void*>(6 * sizeof(float)));
  } else {
    // Without a colour array the shader reads this constant for aColor, and white leaves uColor as
    // the only colour.
    glDisableVertexAttribArray(2);
    glVertexAttrib4f(2, 1, 1, 1, 1);
  }
  // The index buffer binding belongs to the vertex array, so that is unbound here before later
  // code can bind another index buffer into it.
  glBindVertexArray(0);
  m.count = static_cast<int>(d.indices.size());
  return m;
}

// Clearing the struct makes a second call harmless, since GL ignores the name 0 when deleting.
void Free(GlRenderer::Mesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ebo);
  m = {};
}

}  // namespace

// Capsule aspects are rounded to quarters to keep the cache small: 2.0 and 2.1 both give key 8 and
// share the mesh built for whichever came first, while 2.2 gives 9. Other primitives use 0. The
// reference stays valid as more meshes are added, because std::map does not move its entries.
const GlRenderer::Mesh& GlRenderer::MeshFor(hx::MeshRenderer::Primitive p, float capsuleAspect, int detail) {
  int aspectKey = p == hx::MeshRenderer::Primitive::Capsule ? static_cast<int>(std::lround(capsuleAspect * 4)) : 0;
  auto key = std::make_tuple(static_cast<int>(p), aspectKey, detail);
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  return meshes_.emplace(key, Upload(BuildPrimitive(p, capsuleAspect, detail), 6)).first->second;
}

// Must run before DrawScene, as it leaves bound the target that the scene is drawn into. A
// minimised window may report size 0, which is raised to 1 so that the storage is never empty.
void GlRenderer::BeginFrame(int w, int h, hx::Color clear) {
  w = std::max(1, w);
  h = std::max(1, h);
  if (!fbo_ || w != w_ || h != h_) {
    if (!fbo_) {
      glGenFramebuffers(1, &fbo_);
      glGenRenderbuffers(1, &color_);
      glGenRenderbuffers(1, &depth_);
    }
    // On a resize only the storage is replaced; the renderbuffer names stay the same.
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
  // The 3-D pass gets its own target when it is drawn smaller (render scale) or multisampled.
  int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w_) * scale_)));
  int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h_) * scale_)));
  // A 1920 x 1080 frame at scale 0.75 gets a 1440 x 810 target. At scale 1 without samples the
  // sizes match and the frame is drawn into directly, which saves the copy.
  bool own = samples_ > 0 || sw != w_ || sh != h_;
  if (!own) {
    DropSceneTarget();
  } else if (!sceneFbo_ || sw != sw_ || sh != sh_ || samples_ != sceneSamples_) {
    // The old target goes first, since the new one may need a different kind of colour storage: a
    // renderbuffer when multisampled, a texture when only smaller.
    DropSceneTarget();
    glGenFramebuffers(1, &sceneFbo_);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    // With samples_ at 0 this call makes ordinary single-sampled storage, so it also suits the
    // texture below; a framebuffer's attachments must agree on their sample count.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, sw, sh);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    if (samples_ > 0) {
      glGenRenderbuffers(1, &sceneColor_);
      glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, sw, sh);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    } else {
      // Drawn smaller: a texture, stretched onto the frame by a shader (a scaling blit is slow on
      // a software renderer).
      glGenTextures(1, &sceneTex_);
      glBindTexture(GL_TEXTURE_2D, sceneTex_);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sw, sh, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      // The default minifying filter expects mipmaps, and with none uploaded the texture would
      // count as incomplete and not sample properly.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      // Linear filtering at the border would otherwise mix in pixels from the opposite edge of the
      // picture.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTex_, 0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      DropSceneTarget();  // the driver cannot: draw straight into the frame
      // The wishes themselves are overwritten, so the failing target is not tried again every
      // frame, and samples() and renderScale() report what is really in use until SetQuality is
      // called again.
      samples_ = 0;
      scale_ = 1;
    } else {
      sw_ = sw;
      sh_ = sh;
      // Keeps the count asked for, not what the driver granted, which may be higher; comparing
      // against the granted count could rebuild the target every frame.
      sceneSamples_ = samples_;
    }
  }
  // Bound again here because the setup above may have left the scene target bound, or nothing
  // after dropping one.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, w_, h_);
  glClearColor(clear.r, clear.g, clear.b, 1);
  // glClear leaves the depth buffer alone while depth writes are off, so they must be on before
  // it.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The scene target is bound last and stays bound with its own viewport, so DrawScene need not
  // know which target it has. The clear colour set above still applies.
  if (sceneFbo_) {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, sw_, sh_);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
}

// Expects program_ in use with the frame's camera, light and fog already set. Items are drawn in
// list order with no sorting here, which decides how overlapping transparent ones blend. Culling
// and polygon offset are left as the last item needed them.
void GlRenderer::DrawList(const std::vector<MeshDraw>& list) {
  for (const MeshDraw& d : list) {
    const Mesh& m = MeshFor(d.primitive, d.capsuleAspect, d.detail);
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, d.model.m.data());
    glUniformMatrix3fv(uNormal_, 1, GL_FALSE, d.normal.data());
    glUniform4f(uColor_, d.color.r, d.color.g, d.color.b, d.color.a);
    // Alpha travels apart from the colour because the vertex shader passes on only the lit rgb.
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
    ++draws_;
    tris_ += m.count / 3;
  }
}

// Merged meshes are kept until staticKey changes, so the key has to change whenever the statics
// do. The stored key starts at 0, which means a fresh renderer picks up a set only under another
// key.
void GlRenderer::DrawStatics(const SceneView& v) {
  if (v.staticKey != staticKey_) {
    // The scene's static set changed (a new scene, or a part gone): merge it again.
    for (Combined& c : combined_) Free(c.mesh);
    // The meshes must be freed before this, since clearing the vector drops the GL names without
    // deleting what they stand for.
    combined_.clear();
    for (CombinedMesh& m : CombineStatics(v.statics))
      combined_.push_back({m.look, m.emissive, m.twoSided, m.centre, m.radius, Upload(m.data, 10)});
    staticKey_ = v.staticKey;
  }
  static const std::array<float, 16> kIdentity4{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static const std::array<float, 9> kIdentity3{1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (const Combined& c : combined_) {
    if (!v.InView(c.centre, c.radius)) continue;
    // Merged vertices are drawn as world positions and carry their own colours, so the model
    // matrix is the identity and uColor is white. One sphere test above stands for a whole merged
    // group.
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, kIdentity4.data());
    glUniformMatrix3fv(uNormal_, 1, GL_FALSE, kIdentity3.data());
    glUniform4f(uColor_, 1, 1, 1, 1);
    glUniform1f(uAlpha_, 1);
    glUniform1i(uEmissive_, c.emissive ? 1 : 0);
    glUniform1i(uLook_, static_cast<int>(c.look));
    if (c.twoSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glFrontFace(GL_CW);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(c.mesh.vao);
    glDrawElements(GL_TRIANGLES, c.mesh.count, GL_UNSIGNED_INT, nullptr);
    ++draws_;
    tris_ += c.mesh.count / 3;
  }
}

void GlRenderer::DrawSky(const SceneView& v) {
  // Below about ten degrees under the horizon the sky is its dark band at full strength, one colour:
  // that part of the screen gets a plain fill, the rest the gradient and the sun's glow, and a part
  // that is off screen is not drawn. A view ray d = F + R x + U y (NDC x, y) is in the band where
  // d.y < -|d| / 6; |d| is at most m, its largest at a corner, so every ray outside the band lies
  // where R.y x + U.y y + F.y + m / 6 >= 0, a half-plane.
  const hx::Vec3 f = v.camForward, r = v.camRight, up = v.camUp;
  // A ray's length is a convex function of x and y, so over the square it is greatest at a corner
  // and four samples are enough.
  float m = 0;
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f}) m = std::max(m, (f + r * x + up * y).magnitude());
  // The small extras push the line slightly into the band, so rounding cannot give the plain fill
  // a pixel that still needs the gradient. Example: a level camera with F = (0, 0, 1), R = (1, 0,
  // 0), U = (0, 0.5, 0) has m = 1.5, so c is about 0.25 and the line lies near y = -0.5: the
  // lowest quarter of the screen is plain.
  const float a = r.y, b = up.y, c = f.y + m / 6 * 1.001f + 1e-4f;
  auto side = [&](float x, float y) { return a * x + b * y + c; };
  // The screen square cut along the line; both parts share the cut's points, so no pixel falls between.
  const float sq[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  std::vector<std::array<float, 2>> gradient, band;
  for (int i = 0; i < 4; ++i) {
    const float* p = sq[i];
    const float* q = sq[(i + 1) % 4];
    // Walking the corners in order, and adding each cut right after the corner before it, keeps
    // both parts convex with their points in order, which the fan below relies on.
    const float sp = side(p[0], p[1]), sqn = side(q[0], q[1]);
    (sp >= 0 ? gradient : band).push_back({p[0], p[1]});
    if ((sp >= 0) != (sqn >= 0)) {
      // The two signs differ here, so the divisor cannot be zero. In the example above the right
      // edge goes from side -0.25 at the bottom to 0.75 at the top: t = -0.25 / -1 = 0.25, which
      // is y = -0.5.
      const float t = sp / (sp - sqn);
      const std::array<float, 2> cut{p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t};
      gradient.push_back(cut);
      band.push_back(cut);
    }
  }
  sky_verts_.clear();
  auto fan = [&](const std::vector<std::array<float, 2>>& poly) {
    for (size_t i = 1; i + 1 < poly.size(); ++i)
      for (const auto& p : {poly[0], poly[i], poly[i + 1]}) sky_verts_.insert(sky_verts_.end(), {p[0], p[1]});
    // A convex outline of n points gives n - 2 triangles, so 5 points give 9 vertices. The size
    // check keeps the unsigned subtraction from wrapping round when a part is empty.
    return static_cast<GLsizei>(poly.size() < 3 ? 0 : 3 * (poly.size() - 2));
  };
  // The gradient has to be appended first, because the band's draw call starts at vertex
  // gradientCount in the shared buffer.
  const GLsizei gradientCount = fan(gradient), bandCount = fan(band);

  glUseProgram(sky_);
  auto u = [&](const char* n) { return glGetUniformLocation(sky_, n); };
  glUniform3f(u("uRight"), v.camRight.x, v.camRight.y, v.camRight.z);
  glUniform3f(u("uUp"), v.camUp.x, v.camUp.y, v.camUp.z);
  glUniform3f(u("uForward"), v.camForward.x, v.camForward.y, v.camForward.z);
  glUniform3f(u("uZenith"), v.zenith.r, v.zenith.g, v.zenith.b);
  glUniform3f(u("uHorizon"), v.horizon.r, v.horizon.g, v.horizon.b);
  hx::Vec3 l = v.lightDir.normalized();
  glUniform3f(u("uSunDir"), l.x, l.y, l.z);
  glDisable(GL_CULL_FACE);
  // The sky lies at depth 1, the same value the buffer was cleared to, so GL_LESS would reject it
  // everywhere. DrawScene's GL_LESS is put back at the end for the passes that follow.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(skyPartVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyPartVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sky_verts_.size() * sizeof(float)), sky_verts_.data(),
               GL_STREAM_DRAW);
  const GLint bandAt = u("uBand");
  if (gradientCount > 0) {
    glUniform1i(bandAt, 0);
    glDrawArrays(GL_TRIANGLES, 0, gradientCount);
    ++draws_;
    tris_ += gradientCount / 3;
  }
  if (bandCount > 0) {
    glUniform1i(bandAt, 1);
    glDrawArrays(GL_TRIANGLES, gradientCount, bandCount);
    ++draws_;
    tris_ += bandCount / 3;
  }
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

// Needs program_ in use. A terrain whose key changed fails the match in the first loop and loses
// its grid, so the second loop finds nothing and builds a new one; an entry still found there is
// up to date.
void GlRenderer::DrawTerrains(const SceneView& v) {
  // Grids of terrains no longer drawn go; a changed terrain is built again.
  for (auto it = terrains_.begin(); it != terrains_.end();) {
    // The stored pointer is only compared, not followed, so an entry may outlast the terrain it
    // was built from.
    bool live = std::any_of(v.terrains.begin(), v.terrains.end(),
                            [&](const TerrainDraw& t) { return t.terrain == it->first && t.key == it->second.key; });
    if (!live) {
      Free(it->second.mesh);
      it = terrains_.erase(it);
    } else {
      ++it;
    }
  }
  for (const TerrainDraw& t : v.terrains) {
    auto it = terrains_.find(t.terrain);
    if (it == terrains_.end())
      it = terrains_.emplace(t.terrain, TerrainMesh{t.key, Upload(BuildTerrain(*t.terrain), 10)}).first;
    // The grid is placed by a shift alone, so moving a terrain needs no new upload and its normals
    // can stay as they are.
    Mat4 model = Mat4::Translate(t.origin);
    static const std::array<float, 9> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, model.m.data());
    glUniformMatrix3fv(uNormal_, 1, GL_FALSE, kIdentity.data());
    glUniform4f(uColor_, 1, 1, 1, 1);
    glUniform1f(uAlpha_, 1);
    glUniform1i(uEmissive_, 0);
    glUniform1i(uLook_, static_cast<int>(Look::Ground));
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(it->second.mesh.vao);
    glDrawElements(GL_TRIANGLES, it->second.mesh.count, GL_UNSIGNED_INT, nullptr);
    ++draws_;
    tris_ += it->second.mesh.count / 3;
  }
}

// The caller binds soft_, sets its uViewProj and chooses the blending. Each item becomes a square
// of two triangles, and the whole list goes out in one draw call. With flat set the squares lie in
// the world's x-z plane, otherwise they face the camera.
void GlRenderer::DrawSoft(const SceneView& v, const std::vector<SoftDraw>& list, bool flat) {
  if (list.empty()) return;
  soft_verts_.clear();
  // DrawSky uses camRight and camUp at full length to span the view, so they are normalised here
  // to keep size in world units.
  hx::Vec3 r = flat ? hx::Vec3{1, 0, 0} : v.camRight.normalized();
  hx::Vec3 u = flat ? hx::Vec3{0, 0, 1} : v.camUp.normalized();
  for (const SoftDraw& d : list) {
    float h = d.size * 0.5f;
    hx::Vec3 a = d.position - r * h - u * h, b = d.position + r * h - u * h;
    hx::Vec3 c = d.position + r * h + u * h, e = d.position - r * h + u * h;
    auto put = [&](hx::Vec3 p, float s, float t) {
      soft_verts_.insert(soft_verts_.end(), {p.x, p.y, p.z, s, t, d.color.r, d.color.g, d.color.b, d.color.a});
    };
    put(a, -1, -1);
    put(b, 1, -1);
    put(c, 1, 1);
    put(a, -1, -1);
    put(c, 1, 1);
    put(e, -1, 1);
  }
  glBindVertexArray(softVao_);
  glBindBuffer(GL_ARRAY_BUFFER, softVbo_);
  // The buffer's contents are replaced on each call, which lets shadows, smoke and glow share it
  // within one frame.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(soft_verts_.size() * sizeof(float)), soft_verts_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(soft_verts_.size() / 9));
  ++draws_;
  // One item is 6 vertices of 9 floats, 54 in all: 54 / 9 = 6 vertices and 54 / 27 = 2 triangles.
  tris_ += static_cast<long>(soft_verts_.size() / 27);
}

// Solid things come first and write depth, then the sky fills what is left, then blended things go
// on top. Call it after BeginFrame. It ends with the frame bound at full size and depth test,
// blending and culling off, ready for the 2-D layer.
void GlRenderer::DrawScene(const SceneView& v) {
  draws_ = 0;
  tris_ = 0;
  if (!v.hasCamera) {
    ResolveScene();  // the 2-D layer goes on the frame itself, camera or not
    return;
  }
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
  if (!v.models.empty()) {
    draws_ += models_.Draw(v);
    // DrawStatics and DrawTerrains set uniforms without binding a program, so the mesh program has
    // to be current again after the model pass.
    glUseProgram(program_);
  }
  DrawStatics(v);
  DrawTerrains(v);  // after the near meshes, so the depth test spares most of its pixels
  DrawSky(v);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Blended surfaces are still hidden by solid ones but leave no depth of their own, so a faint
  // puff does not cut out what is drawn behind it later.
  glDepthMask(GL_FALSE);
  if (!v.shadows.empty()) {
    glUseProgram(soft_);
    glUniformMatrix4fv(glGetUniformLocation(soft_, "uViewProj"), 1, GL_FALSE, v.viewProj.m.data());
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2, -16);  // lies on the ground without fighting it
    DrawSoft(v, v.shadows, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  if (!v.transparent.empty()) {
    // Uniform values stay with their program, so the camera, light and fog set earlier still hold
    // after the switch to soft_ and back.
    glUseProgram(program_);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawList(v.transparent);
    // DrawList may leave culling on, which could drop the soft squares that follow.
    glDisable(GL_CULL_FACE);
  }
  if (!v.smoke.empty() || !v.glow.empty()) {
    glUseProgram(soft_);
    glUniformMatrix4fv(glGetUniformLocation(soft_, "uViewProj"), 1, GL_FALSE, v.viewProj.m.data());
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawSoft(v, v.smoke, false);
    // Glow adds its light to the picture instead of covering it, so the order of glowing items
    // among themselves does not matter. It comes after the smoke and so shines over it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    DrawSoft(v, v.glow, false);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  ResolveScene();
}

// Does nothing when the scene was drawn straight into the frame. A smaller target is stretched by
// a shader, a multisampled one is merged by a blit; both ways end with the frame bound and its
// full viewport set.
void GlRenderer::ResolveScene() {
  if (!sceneFbo_) return;
  if (sceneTex_) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, w_, h_);
    glUseProgram(stretch_);
    // uScene is not set anywhere here, so it keeps its initial value 0 and reads from texture unit
    // 0.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTex_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    // The three corners are (-1, -1), (3, -1) and (-1, 3): one triangle that covers the whole
    // screen, with no diagonal seam as two would have.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++draws_;
    ++tris_;
    glBindVertexArray(0);
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  bool same = sw_ == w_ && sh_ == h_;
  // Copying from a multisampled target to a plain one merges each pixel's samples. Only colour is
  // copied, so the frame's own depth buffer stays as BeginFrame cleared it.
  glBlitFramebuffer(0, 0, sw_, sh_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, w_, h_);
}

// Stretches the frame if the window has another size. It does not swap the window's buffers, and
// it binds the frame again so that later drawing does not land in the window.
void GlRenderer::Present(int windowW, int windowH) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, w_, h_, 0, 0, windowW, windowH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

// Returns false, leaving the outputs untouched, until BeginFrame has made the frame. It reads the
// off-screen frame and not the window, so it works before or after Present, but it must come after
// DrawScene for a separate scene target to be included.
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
  // Rows are copied in reverse: with h = 3, output row 0 comes from raw row 2 and output row 2
  // from raw row 0.
  for (int y = 0; y < h; ++y)  // GL's rows start at the bottom
    std::copy_n(raw.data() + static_cast<std::size_t>(h - 1 - y) * row, row,
                rgba.data() + static_cast<std::size_t>(y) * row);
  // Blending changes the stored alpha too: a surface of alpha 0.5 over an opaque pixel leaves 0.5
  // * 0.5 + 1 * 0.5 = 0.75, which would show as see-through in a saved picture.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the frame is opaque
  return true;
}

}  // namespace heliops::desktop
