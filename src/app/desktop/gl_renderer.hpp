// OpenGL 3.3 core: the 3-D pass of a SceneView into an off-screen framebuffer (so the
// last frame can always be read back for a screenshot), then shown in the window.
// Needs a current GL context; every call is on the main thread.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/desktop/model_pass.hpp"
#include "app/desktop/scene_view.hpp"

namespace heliops::desktop {

class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders and builds the unit meshes; false with a reason on failure.
  bool Init(std::string& error);
  // The 3-D pass drawn at a fraction of the frame's size (then stretched), and multisampled
  // edges (0: none); the 2-D layer is always drawn at full size.
  void SetQuality(float renderScale, int samples);
  float renderScale() const { return scale_; }
  int samples() const { return samples_; }
  int drawsLastFrame() const { return draws_; }
  // Every triangle the scene pass drew last frame, the models' among them.
  long trianglesLastFrame() const { return tris_ + static_cast<long>(models_.triangles()); }
  std::size_t modelTrianglesLastFrame() const { return models_.triangles(); }
  // Binds the frame's target (resized to w x h when needed) and clears it.
  void BeginFrame(int w, int h, hx::Color clear);
  void DrawScene(const SceneView& v);
  // Copies the frame to the window's framebuffer (0).
  void Present(int windowW, int windowH);
  // RGBA rows, top row first.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h);
  int width() const { return w_; }
  int height() const { return h_; }

  struct Mesh {
    uint32_t vao = 0, vbo = 0, ebo = 0;
    int count = 0;
  };

 private:
  struct TerrainMesh {
    uint64_t key = 0;
    Mesh mesh;
  };
  const Mesh& MeshFor(hx::MeshRenderer::Primitive p, float capsuleAspect, int detail);
  void DrawList(const std::vector<MeshDraw>& list);
  void DrawSky(const SceneView& v);
  void DrawTerrains(const SceneView& v);
  void DrawStatics(const SceneView& v);
  void DrawSoft(const SceneView& v, const std::vector<SoftDraw>& list, bool flat);
  void ResolveScene();
  void DropSceneTarget();

  ModelPass models_;
  uint32_t program_ = 0;
  int uViewProj_ = -1, uModel_ = -1, uNormal_ = -1, uColor_ = -1, uAlpha_ = -1, uEmissive_ = -1, uLook_ = -1;
  int uCam_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1, uFog_ = -1, uFogColor_ = -1;
  uint32_t sky_ = 0, soft_ = 0, stretch_ = 0, skyVao_ = 0, softVao_ = 0, softVbo_ = 0;
  uint32_t skyPartVao_ = 0, skyPartVbo_ = 0;  // the sky's parts of the screen, rebuilt each frame
  std::vector<float> sky_verts_;
  std::map<std::tuple<int, int, int>, Mesh> meshes_;
  std::map<const hx::Terrain*, TerrainMesh> terrains_;
  struct Combined {
    Look look = Look::Plain;
    bool emissive = false, twoSided = false;
    hx::Vec3 centre;
    float radius = 0;
    Mesh mesh;
  };
  std::vector<Combined> combined_;
  uint64_t staticKey_ = 0;
  int draws_ = 0;
  long tris_ = 0;
  std::vector<float> soft_verts_;
  uint32_t fbo_ = 0, color_ = 0, depth_ = 0;
  int w_ = 0, h_ = 0;
  uint32_t sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0, sceneTex_ = 0;
  int sw_ = 0, sh_ = 0, sceneSamples_ = 0;
  float scale_ = 1;
  int samples_ = 0;
};

// Compiles and links a vertex and a fragment shader; 0 and a reason on failure.
uint32_t LinkProgram(const char* vs, const char* fs, std::string& error);

}  // namespace heliops::desktop
