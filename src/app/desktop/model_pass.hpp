// OpenGL 3.3: the models of a SceneView. Vertex colours (with their baked occlusion) under a soft
// wrapped light; skinned meshes posed in the vertex shader from a bone palette; rigid meshes drawn
// instanced, one draw per mesh for all its copies in view; textures, where a model has them, with
// mipmaps. Separate from the primitive pass so each can change alone.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/desktop/scene_view.hpp"

namespace heliops::desktop {

class ModelPass {
 public:
  ModelPass() = default;
  ~ModelPass();
  ModelPass(const ModelPass&) = delete;
  ModelPass& operator=(const ModelPass&) = delete;

  bool Init(std::string& error);
  // Draws v.models (already posed) with the view's camera, light and fog; returns the draw calls.
  int Draw(const SceneView& v);
  // Triangles drawn by the last Draw.
  std::size_t triangles() const { return triangles_; }

  static constexpr int kMaxBones = 32;

 private:
  struct GpuMesh {
    uint32_t vao = 0, vbo = 0, ebo = 0;
    int count = 0;
    bool skinned = false;
    uint32_t texture = 0;
    int node = -1;
  };
  const std::vector<GpuMesh>& Upload(const hx::Model& m);

  uint32_t program_ = 0, instances_ = 0;
  int uViewProj_ = -1, uModel_ = -1, uSkinned_ = -1, uBones_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1,
      uCam_ = -1, uFog_ = -1, uFogColor_ = -1, uHasTex_ = -1, uTex_ = -1;
  std::map<const hx::Model*, std::vector<GpuMesh>> meshes_;
  std::vector<float> instanceData_;
  std::size_t triangles_ = 0;
};

}  // namespace heliops::desktop
