// What the 3-D pass draws this frame, gathered from the engine: the main camera's
// matrices, the light, fog, and one entry per visible primitive mesh. Pure data, so
// tests can check framing and visibility without a GPU.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/engine/render.hpp"

namespace heliops::desktop {

// Column-major, as OpenGL reads it.
struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Mat4 operator*(const Mat4& o) const;
  hx::Vec3 Point(hx::Vec3 p) const;  // w = 1, no divide
  std::array<float, 4> Apply(hx::Vec3 p) const;  // clip coordinates
  static Mat4 Translate(hx::Vec3 t);
  static Mat4 Scale(hx::Vec3 s);
  static Mat4 Rotate(hx::Quat q);
  // Left-handed view space (z forward) to OpenGL clip space.
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
};

// Look names the shader knows for MeshRenderer::material.
enum class Look { Plain = 0, Ground = 1, Water = 2 };
Look LookOfMaterial(const std::string& material);

struct MeshDraw {
  hx::MeshRenderer::Primitive primitive;
  float capsuleAspect = 2;  // height / diameter, for the capsule mesh
  Mat4 model;
  std::array<float, 9> normal{};  // inverse transpose of the model's 3x3, column-major
  hx::Color color;
  bool emissive = false;
  bool mirrored = false;  // a negative scale: the faces' winding is turned round
  Look look = Look::Plain;
  float depth = 0;  // distance from the camera, for sorting see-through meshes
};

struct SceneView {
  bool hasCamera = false;
  Mat4 view, proj, viewProj;
  hx::Vec3 cameraPos;
  hx::Color clear{0.08f, 0.09f, 0.11f, 1};
  hx::Vec3 lightDir{0.3f, -0.8f, 0.5f};  // the direction light travels
  hx::Color lightColor{1, 0.97f, 0.9f, 1};
  hx::Color ambient{0.35f, 0.35f, 0.4f, 1};
  bool fog = false;
  hx::Color fogColor;
  float fogStart = 150, fogEnd = 900;
  std::vector<MeshDraw> opaque, transparent;  // transparent: far to near
};

// Gathers the frame from the main camera; without one there is nothing 3-D to draw.
// Meshes wholly behind the camera or beyond its far plane are left out.
void CollectScene(hx::Engine& e, int width, int height, SceneView& out);

// Unit meshes: positions and normals interleaved (6 floats a vertex), triangles.
struct MeshData {
  std::vector<float> vertices;
  std::vector<uint32_t> indices;
};
// Every primitive fills the unit cube centred on the origin (the Plane: a 1 x 1 square
// in x-z facing +y); a capsule has hemispherical ends for its height/diameter ratio.
MeshData BuildPrimitive(hx::MeshRenderer::Primitive p, float capsuleAspect = 2);

}  // namespace heliops::desktop
