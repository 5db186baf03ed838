// What the 3-D pass draws this frame, gathered from the engine: the main camera's
// matrices, the light, fog, and one entry per visible primitive mesh. Pure data, so
// tests can check framing and visibility without a GPU.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/engine/render.hpp"

namespace hx {
struct Model;
}

namespace heliops::desktop {

// The engine's column-major matrix, as OpenGL reads it.
using Mat4 = hx::Matrix4;

// Looks the shader knows, one for each kind of material.
enum class Look { Plain = 0, Ground = 1, Water = 2 };
Look LookOfMaterial(const hx::Material& material);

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
  int detail = 0;   // 0 full; 1 and 2 fewer segments for round shapes small on the screen
};

// A ground relief to draw: its grid is built once per version and kept by the renderer.
struct TerrainDraw {
  const hx::Terrain* terrain = nullptr;
  uint64_t key = 0;  // the component's handle and version: a new key means a new grid
  hx::Vec3 origin;
};

// A soft spot: a shadow lying on the ground, or a particle facing the camera.
struct SoftDraw {
  hx::Vec3 position;
  float size = 1;  // diameter
  hx::Color color;
  float depth = 0;
};

// A model drawn in place of its host object's shapes (model_view.hpp fills and poses them).
struct ModelDraw {
  const hx::Model* model = nullptr;
  uint64_t key = 0;                  // the host shape's handle: the animation state follows it
  hx::GameObject* object = nullptr;  // this frame only
  Mat4 world;
  float depth = 0;
  // Nodes the game turns (a rotor object of the same name under the host): their local rotation.
  std::vector<std::pair<int, hx::Quat>> turned;
  std::string clip;  // chosen by the animator; empty: the rest pose
  float clipTime = 0;
  bool loop = true;
  std::vector<Mat4> nodes;  // model-space matrix of every node, posed
  std::vector<Mat4> bones;  // the skin's palette, when skinned
};

enum class StandIn { None, Host, Part };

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
  // Opaque scenery marked static, merged by the renderer; a new key means the set changed.
  std::vector<MeshDraw> statics;
  uint64_t staticKey = 0;
  bool mergeStatics = true;  // set before collecting; off: static scenery is drawn part by part
  std::vector<TerrainDraw> terrains;
  // Models in place of the shapes that stand in for them; off: every shape is drawn as it is.
  bool drawModels = false;
  std::vector<ModelDraw> models;
  std::vector<SoftDraw> shadows;      // flat on the ground
  std::vector<SoftDraw> smoke, glow;  // smoke far to near; glow adds up, in any order
  // The sky: the camera's background at the top, paling to the horizon.
  hx::Color zenith, horizon;
  hx::Vec3 camRight, camUp, camForward;          // scaled by the half-extents of the view at distance 1
  std::array<std::array<float, 4>, 6> planes{};  // the view's, inward normals
  bool InView(hx::Vec3 centre, float radius) const;
};

// The ground height below a world point from the scene's first terrain, or 0 without one.
float GroundHeight(const SceneView& v, hx::Vec3 p);

// Gathers the frame from the main camera; without one there is nothing 3-D to draw.
// Meshes wholly outside the view (the frustum, by bounding spheres) are left out.
void CollectScene(hx::Engine& e, int width, int height, SceneView& out);

// Unit meshes: positions and normals interleaved (6 floats a vertex), triangles.
struct MeshData {
  std::vector<float> vertices;
  std::vector<uint32_t> indices;
};
// Every primitive fills the unit cube centred on the origin (the Plane: a 1 x 1 square
// in x-z facing +y); a capsule has hemispherical ends for its height/diameter ratio.
MeshData BuildPrimitive(hx::MeshRenderer::Primitive p, float capsuleAspect = 2, int detail = 0);

// The terrain's grid in world units relative to its object: positions, normals, then colours
// (10 floats a vertex), triangles split as Terrain::HeightAt splits them.
MeshData BuildTerrain(const hx::Terrain& t);

// Static scenery merged into as few meshes as its looks allow: one per look, sidedness and
// emissiveness in each square of the ground `cell` wide (so the view still culls them), in world
// space with each part's colour in its vertices (10 floats a vertex, like the terrain).
struct CombinedMesh {
  Look look = Look::Plain;
  bool emissive = false, twoSided = false;
  hx::Vec3 centre;
  float radius = 0;
  MeshData data;
};
std::vector<CombinedMesh> CombineStatics(const std::vector<MeshDraw>& statics, float cell = 250);

}  // namespace heliops::desktop
