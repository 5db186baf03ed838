// glTF models as plain data: load once, pose with a clip and a time, draw what comes back.
// Everything is in the engine's space (left-handed, y up, z forward): the loader mirrors glTF's
// right-handed x, so callers never see glTF. A file that cannot be read gives an invalid model and
// one log line; the caller draws what it drew before.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/render.hpp"

namespace hx {

struct ModelMesh {
  // Per vertex: positions and normals (3 floats), colours (4, white when the file has none),
  // uvs (2, may be empty), joints and weights (4 each, empty unless skinned).
  std::vector<float> positions, normals, colors, uvs, weights;
  std::vector<uint16_t> joints;
  std::vector<uint32_t> indices;  // triangles wound like the engine's primitives: cross(b - a, c - a) points out
  int material = -1;
  int node = -1;  // the node that places it
  bool skinned() const { return !joints.empty(); }
  std::size_t vertexCount() const { return positions.size() / 3; }
};

struct ModelMaterial {
  std::string name;
  Color baseColor{1, 1, 1, 1};
  int image = -1;  // into Model::images, or none
};

struct ModelImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

struct ModelNode {
  std::string name;
  int parent = -1;
  std::vector<int> children;
  Vec3 translation;
  Quat rotation;
  Vec3 scale{1, 1, 1};
};

struct ModelClip {
  struct Channel {
    int node = -1;
    enum class Path { Translation, Rotation, Scale } path = Path::Rotation;
    std::vector<float> times;
    std::vector<float> values;  // 3 or 4 a key
  };
  std::string name;
  float length = 0;  // seconds
  std::vector<Channel> channels;
};

struct Model {
  bool valid = false;
  bool full = false;  // meshes, materials, skin and clips loaded too (else names and nodes only)
  std::string name;
  std::vector<ModelNode> nodes;
  std::vector<int> roots;
  std::vector<ModelMesh> meshes;
  std::vector<ModelMaterial> materials;
  std::vector<ModelImage> images;
  std::vector<int> joints;  // the skin's joint nodes, in the order JOINTS_0 counts them
  std::vector<Matrix4> inverseBind;
  std::vector<ModelClip> clips;
  Vec3 lo, hi;  // the meshes' bounds at rest, when full

  int FindNode(const std::string& n) const;
  const ModelClip* FindClip(const std::string& n) const;
  // World matrices of the nodes at rest (model space).
  std::vector<Matrix4> RestPose() const;
  // Model-space bounds of the meshes at rest, leaving out the nodes named in `skip` and their children.
  bool Bounds(Vec3& lo, Vec3& hi, const std::vector<std::string>& skip = {}) const;
};

enum class ModelLoad { NodesOnly, Full };

// Reads a .glb (or .gltf). Never throws; an unreadable file is an invalid model and one log line.
Model LoadModel(const std::string& path, ModelLoad what);

// The nodes' model-space matrices with `clip` at `time` (seconds; wrapped when `loop`, else held at
// the end). No clip: the rest pose. `turns` adds local rotations after the clip's (a rotor the
// caller spins: node index, rotation).
std::vector<Matrix4> PoseModel(const Model& m, const ModelClip* clip, float time, bool loop,
                               const std::vector<std::pair<int, Quat>>& turns = {});

// The skin's bone palette for a pose: joint world x inverse bind, in JOINTS_0 order.
std::vector<Matrix4> BonePalette(const Model& m, const std::vector<Matrix4>& pose);

// Models by asset name, each loaded once. The content declares which file a name is
// (AssetKind::Model); the directory says where the files are.
class ModelLibrary {
 public:
  void SetDirectory(std::string dir);
  const std::string& directory() const { return dir_; }
  // Headless runs keep NodesOnly: names and node transforms, no mesh data.
  void SetMode(ModelLoad m) { mode_ = m; }
  ModelLoad mode() const { return mode_; }
  // The model declared under `name`; an invalid one (logged once) when the name has no
  // declaration or its file cannot be read.
  const Model& Get(const std::string& name);
  void Clear();

 private:
  std::mutex mu_;
  std::string dir_;
  ModelLoad mode_ = ModelLoad::NodesOnly;
  std::map<std::string, Model> cache_;
};

ModelLibrary& Models();

}  // namespace hx
