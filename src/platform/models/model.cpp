/*
 * Loads glTF files into the engine's Model, poses their node trees and caches loaded models by
 * name. LoadModel copies and checks the nodes first, since meshes, skins and clips refer to them
 * by index; LoadMeshes adds the rest for a full load. Everything spatial is mirrored in x on the
 * way in, so later code works in engine space alone. PoseModel turns local transforms into
 * model-space matrices, BonePalette joins those with the inverse binds, and Bounds uses both.
 * ModelLibrary guards its cache with a mutex.
 */
#include "platform/models/model.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/engine/assets.hpp"
#include "platform/engine/log.hpp"

// tinygltf lives in this file alone. Images are decoded with stb_image kept private to it; the
// writer is the front end's business.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <tiny_gltf.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace hx {

// When names repeat, the first node wins.
int Model::FindNode(const std::string& n) const {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == n) return static_cast<int>(i);
  return -1;
}

// The pointer leads into clips, so it is good only while the model lives and that vector is
// unchanged.
const ModelClip* Model::FindClip(const std::string& n) const {
  for (const ModelClip& c : clips)
    if (c.name == n) return &c;
  return nullptr;
}

namespace {

// glTF is right-handed; mirroring x gives the engine's left-handed space. A rotation mirrors to
// the same angle about the mirrored axis, turned the other way.
Vec3 MirrorV(Vec3 v) { return {-v.x, v.y, v.z}; }
// A quarter turn about y, (0, 0.71, 0, 0.71), becomes (0, -0.71, 0, 0.71); a turn about x stays as
// it is.
Quat MirrorQ(Quat q) { return {q.x, -q.y, -q.z, q.w}; }
// Entries are stored column by column, so the x of the translation, at index 12, flips, while
// index 0 would be negated twice and stays.
Matrix4 MirrorM(const Matrix4& a) {
  Matrix4 r = a;  // S a S, S = diag(-1, 1, 1, 1): entries in exactly one mirrored row or column flip
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row)
      if ((c == 0) != (row == 0))
        r.m[static_cast<std::size_t>(c * 4 + row)] = -a.m[static_cast<std::size_t>(c * 4 + row)];
  return r;
}

// Reads an accessor as floats (normalised integers scaled to 0..1), `comps` a element.
bool ReadFloats(const tinygltf::Model& g, int index, int comps, std::vector<float>& out) {
  // An absent attribute arrives as -1 and is turned away here, so callers need no test of their
  // own.
  if (index < 0 || index >= static_cast<int>(g.accessors.size())) return false;
  const tinygltf::Accessor& a = g.accessors[static_cast<std::size_t>(index)];
  // The component count has to match exactly; the colour code relies on this to tell RGBA from
  // RGB.
  if (tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)) != comps) return false;
  if (a.bufferView < 0 || a.bufferView >= static_cast<int>(g.bufferViews.size())) return false;
  const tinygltf::BufferView& v = g.bufferViews[static_cast<std::size_t>(a.bufferView)];
  if (v.buffer < 0 || v.buffer >= static_cast<int>(g.buffers.size())) return false;
  const auto& data = g.buffers[static_cast<std::size_t>(v.buffer)].data;
  const int csize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
  if (csize <= 0) return false;
  // A byteStride of 0 means tightly packed: three floats make a stride of 12.
  const std::size_t stride = v.byteStride ? v.byteStride : static_cast<std::size_t>(csize * comps);
  const std::size_t start = v.byteOffset + a.byteOffset;
  // The last element needs only its own bytes, not a whole stride: 10 elements of 12 bytes at
  // stride 32 end 9 * 32 + 12 = 300 bytes after the start.
  if (a.count > 0 && start + stride * (a.count - 1) + static_cast<std::size_t>(csize * comps) > data.size())
    return false;  // runs past its buffer: a broken file, not a crash
  out.resize(a.count * static_cast<std::size_t>(comps));
  for (std::size_t i = 0; i < a.count; ++i)
    for (int k = 0; k < comps; ++k) {
      const uint8_t* p = data.data() + start + stride * i + static_cast<std::size_t>(csize * k);
      float f = 0;
      switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
          // Copied rather than cast, because the bytes may not be aligned for a float.
          std::memcpy(&f, p, 4);
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
          f = a.normalized ? static_cast<float>(*p) / 255.0f : static_cast<float>(*p);
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          uint16_t s;
          std::memcpy(&s, p, 2);
          f = a.normalized ? static_cast<float>(s) / 65535.0f : static_cast<float>(s);
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
          uint32_t s;
          std::memcpy(&s, p, 4);
          f = static_cast<float>(s);
          break;
        }
        default:
          return false;
      }
      // One NaN or infinity rejects the whole accessor; it would upset the key-time ordering and
      // the bounds comparisons later.
      if (!std::isfinite(f)) return false;
      out[i * static_cast<std::size_t>(comps) + static_cast<std::size_t>(k)] = f;
    }
  return true;
}

bool ReadIndices(const tinygltf::Model& g, int index, std::vector<uint32_t>& out) {
  std::vector<float> f;
  if (!ReadFloats(g, index, 1, f)) return false;
  out.resize(f.size());
  for (std::size_t i = 0; i < f.size(); ++i) out[i] = static_cast<uint32_t>(f[i]);
  return true;
}

// Needs m.nodes filled, as joints and clip targets are checked against it. Unreadable positions or
// indices and a bad skin fail the load with `why` set; missing normals or colours are filled in,
// and unusable animation channels are dropped.
bool LoadMeshes(const tinygltf::Model& g, Model& m, std::string& why) {
  // Goes by nodes, not meshes: a mesh used by two nodes is copied for each, with that node's
  // index.
  for (std::size_t ni = 0; ni < g.nodes.size(); ++ni) {
    const tinygltf::Node& n = g.nodes[ni];
    if (n.mesh < 0) continue;
    if (n.mesh >= static_cast<int>(g.meshes.size())) {
      why = "node " + n.name + " names a missing mesh";
      return false;
    }
    for (const tinygltf::Primitive& p : g.meshes[static_cast<std::size_t>(n.mesh)].primitives) {
      // Strips, fans, lines and points are left out, not converted.
      if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) continue;
      ModelMesh mesh;
      mesh.node = static_cast<int>(ni);
      mesh.material = p.material;
      auto attr = [&](const char* name) {
        auto it = p.attributes.find(name);
        return it == p.attributes.end() ? -1 : it->second;
      };
      if (!ReadFloats(g, attr("POSITION"), 3, mesh.positions)) {
        why = "mesh of node " + n.name + " has no readable positions";
        return false;
      }
      const std::size_t count = mesh.vertexCount();
      // Zeros keep normals as long as positions, which the mirroring loop below counts on.
      if (!ReadFloats(g, attr("NORMAL"), 3, mesh.normals) || mesh.normals.size() != count * 3)
        mesh.normals.assign(count * 3, 0.0f);
      if (!ReadFloats(g, attr("COLOR_0"), 4, mesh.colors)) {
        std::vector<float> rgb;
        if (ReadFloats(g, attr("COLOR_0"), 3, rgb)) {
          for (std::size_t i = 0; i < count; ++i)
            mesh.colors.insert(mesh.colors.end(), {rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], 1});
        }
      }
      // Missing or miscounted colours become opaque white, so colors holds four values a vertex
      // from here on.
      if (mesh.colors.size() != count * 4) mesh.colors.assign(count * 4, 1.0f);
      // Unlike normals and colours, uvs may stay empty, so test for that before indexing it.
      if (!ReadFloats(g, attr("TEXCOORD_0"), 2, mesh.uvs) || mesh.uvs.size() != count * 2) mesh.uvs.clear();
      std::vector<float> joints;
      // Joints and weights are kept or dropped together: Bounds reads four of each for every
      // vertex of a skinned mesh.
      if (ReadFloats(g, attr("JOINTS_0"), 4, joints) && ReadFloats(g, attr("WEIGHTS_0"), 4, mesh.weights) &&
          joints.size() == count * 4 && mesh.weights.size() == count * 4) {
        mesh.joints.resize(joints.size());
        for (std::size_t i = 0; i < joints.size(); ++i) mesh.joints[i] = static_cast<uint16_t>(joints[i]);
      } else {
        mesh.weights.clear();
      }
      if (p.indices >= 0) {
        if (!ReadIndices(g, p.indices, mesh.indices)) {
          why = "mesh of node " + n.name + " has unreadable indices";
          return false;
        }
      } else {
        // Without indices the vertices are already in triangle order, so 0, 1, 2 and so on
        // describes the same triangles.
        for (uint32_t i = 0; i < count; ++i) mesh.indices.push_back(i);
      }
      // Cuts off an unfinished triangle at the end: 11 indices become 9.
      mesh.indices.resize(mesh.indices.size() / 3 * 3);
      for (uint32_t i : mesh.indices)
        if (i >= count) {
          why = "mesh of node " + n.name + " indexes past its vertices";
          return false;
        }
      for (std::size_t i = 0; i < count; ++i) {
        mesh.positions[i * 3] = -mesh.positions[i * 3];
        mesh.normals[i * 3] = -mesh.normals[i * 3];
      }
      // The mirror turns every face inside out: each triangle's order is turned round so that,
      // as with the engine's own primitives, cross(b - a, c - a) points out of the model.
      for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
      m.meshes.push_back(std::move(mesh));
    }
  }
  for (const tinygltf::Material& gm : g.materials) {
    ModelMaterial mm;
    mm.name = gm.name;
    const auto& f = gm.pbrMetallicRoughness.baseColorFactor;
    if (f.size() == 4)
      mm.baseColor = {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
                      static_cast<float>(f[3])};
    // The material points at a texture and the texture at an image; only the image's index is
    // kept.
    int tex = gm.pbrMetallicRoughness.baseColorTexture.index;
    if (tex >= 0 && tex < static_cast<int>(g.textures.size()))
      mm.image = g.textures[static_cast<std::size_t>(tex)].source;
    m.materials.push_back(mm);
  }
  // An image that is not 8-bit RGBA is still added, empty, so that the indices held by materials
  // go on matching.
  for (const tinygltf::Image& im : g.images) {
    ModelImage mi;
    if (im.component == 4 && im.bits == 8 && im.width > 0 && im.height > 0 &&
        im.image.size() == static_cast<std::size_t>(im.width) * static_cast<std::size_t>(im.height) * 4) {
      mi.width = im.width;
      mi.height = im.height;
      mi.rgba = im.image;
    }
    m.images.push_back(std::move(mi));
  }
  // Has to wait until the images are in: a material whose image is out of range or empty falls
  // back to -1, no image.
  for (ModelMaterial& mm : m.materials)
    if (mm.image >= static_cast<int>(m.images.size()) ||
        (mm.image >= 0 && m.images[static_cast<std::size_t>(mm.image)].rgba.empty()))
      mm.image = -1;
  if (!g.skins.empty()) {
    // Only the first skin is read. Vertex joint numbers index its joint list, and that list holds
    // node indices.
    const tinygltf::Skin& s = g.skins[0];
    m.joints = s.joints;
    std::vector<float> ibm;
    if (s.inverseBindMatrices >= 0 && ReadFloats(g, s.inverseBindMatrices, 16, ibm) &&
        ibm.size() == m.joints.size() * 16) {
      for (std::size_t j = 0; j < m.joints.size(); ++j) {
        Matrix4 a;
        // glTF also stores matrices by column, so the 16 floats copy straight over. The mirror is
        // applied on both sides because the vertices and the joints are both mirrored.
        std::copy_n(ibm.begin() + static_cast<std::ptrdiff_t>(j * 16), 16, a.m.begin());
        m.inverseBind.push_back(MirrorM(a));
      }
    } else {
      m.inverseBind.assign(m.joints.size(), Matrix4{});
    }
    for (int j : m.joints)
      if (j < 0 || j >= static_cast<int>(m.nodes.size())) {
        why = "its skin names a missing joint";
        return false;
      }
    // Checked once here, because Bounds indexes the palette by these numbers without looking.
    for (const ModelMesh& mesh : m.meshes)
      for (uint16_t j : mesh.joints)
        if (j >= m.joints.size()) {
          why = "a vertex follows a joint the skin does not have";
          return false;
        }
  } else {
    for (ModelMesh& mesh : m.meshes) {  // joints without a skin mean nothing
      mesh.joints.clear();
      mesh.weights.clear();
    }
  }
  for (const tinygltf::Animation& a : g.animations) {
    ModelClip clip;
    clip.name = a.name;
    for (const tinygltf::AnimationChannel& ch : a.channels) {
      // An unusable channel is skipped alone; the clip is still added, perhaps with no channels.
      if (ch.sampler < 0 || ch.sampler >= static_cast<int>(a.samplers.size())) continue;
      if (ch.target_node < 0 || ch.target_node >= static_cast<int>(m.nodes.size())) continue;
      const tinygltf::AnimationSampler& s = a.samplers[static_cast<std::size_t>(ch.sampler)];
      ModelClip::Channel c;
      c.node = ch.target_node;
      int comps = 3;
      if (ch.target_path == "rotation") {
        c.path = ModelClip::Channel::Path::Rotation;
        comps = 4;
      } else if (ch.target_path == "translation") {
        c.path = ModelClip::Channel::Path::Translation;
      } else if (ch.target_path == "scale") {
        c.path = ModelClip::Channel::Path::Scale;
      } else {
        continue;  // morph weights: not used
      }
      if (!ReadFloats(g, s.input, 1, c.times) || !ReadFloats(g, s.output, comps, c.values)) continue;
      // One value per key is required, which also drops cubic spline channels, whose keys carry
      // three each.
      if (c.times.empty() || c.values.size() != c.times.size() * static_cast<std::size_t>(comps)) continue;
      // PoseModel finds keys by binary search, which needs them in order; equal times may stand.
      if (!std::is_sorted(c.times.begin(), c.times.end())) continue;
      // Keys take the same mirror as the nodes, or an animated part would jump to the other side;
      // scales stay as they are.
      for (std::size_t k = 0; k < c.times.size(); ++k) {
        float* v = c.values.data() + k * static_cast<std::size_t>(comps);
        if (c.path == ModelClip::Channel::Path::Translation) v[0] = -v[0];
        if (c.path == ModelClip::Channel::Path::Rotation) {
          v[1] = -v[1];
          v[2] = -v[2];
        }
      }
      // The clip lasts as long as its longest channel; one that ends sooner holds its last key.
      clip.length = std::max(clip.length, c.times.back());
      clip.channels.push_back(std::move(c));
    }
    m.clips.push_back(std::move(clip));
  }
  return true;
}

}  // namespace

Model LoadModel(const std::string& path, ModelLoad what) {
  Model m;
  m.name = std::filesystem::path(path).stem().string();
  // Returns a fresh model with only the name, so nothing half loaded gets out; valid is set as the
  // very last step of a good load.
  auto fail = [&](const std::string& why) {
    Log::Write("model " + path + " not loaded: " + why + "; drawn as its plain shape");
    Model bad;
    bad.name = m.name;
    return bad;
  };
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return fail("no such file");
  tinygltf::TinyGLTF loader;
  tinygltf::Model g;
  std::string err, warn;
  bool ok = false;
  try {  // tinygltf's JSON parser may throw on a malformed file: the boundary catches it
    // Only the exact ending .gltf is read as JSON text; anything else, .GLTF included, is taken as
    // binary.
    ok = path.ends_with(".gltf") ? loader.LoadASCIIFromFile(&g, &err, &warn, path)
                                 : loader.LoadBinaryFromFile(&g, &err, &warn, path);
  } catch (const std::exception& e) {
    err = e.what();
    ok = false;
  }
  if (!ok) return fail(err.empty() ? "unreadable" : err.substr(0, err.find('\n')));
  // Nodes keep the file's order, so child, joint, mesh and channel indices carry over unchanged.
  for (const tinygltf::Node& n : g.nodes) {
    ModelNode node;
    node.name = n.name;
    if (n.matrix.size() == 16) {
      // A matrix node: decompose what a TRS would hold (no shear in our files).
      Matrix4 a;
      for (std::size_t i = 0; i < 16; ++i) a.m[i] = static_cast<float>(n.matrix[i]);
      // Mirrored before it is taken apart, so the parts come out in engine space.
      a = MirrorM(a);
      node.translation = {a.m[12], a.m[13], a.m[14]};
      Vec3 c0{a.m[0], a.m[1], a.m[2]}, c1{a.m[4], a.m[5], a.m[6]}, c2{a.m[8], a.m[9], a.m[10]};
      node.scale = {c0.magnitude(), c1.magnitude(), c2.magnitude()};
      // With a zero scale on an axis the column cannot be brought to unit length, so the rotation
      // keeps its default.
      if (node.scale.x > 0 && node.scale.y > 0 && node.scale.z > 0)
        node.rotation = Quat::LookRotation(c2 * (1 / node.scale.z), c1 * (1 / node.scale.y));
    } else {
      // A node may leave out any of the three parts; the ModelNode default then stands.
      if (n.translation.size() == 3)
        node.translation = MirrorV({static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                                    static_cast<float>(n.translation[2])});
      if (n.rotation.size() == 4)
        node.rotation = MirrorQ({static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                                 static_cast<float>(n.rotation[2]), static_cast<float>(n.rotation[3])})
                            .normalized();
      if (n.scale.size() == 3)
        node.scale = {static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2])};
    }
    node.children = n.children;
    m.nodes.push_back(std::move(node));
  }
  // Refusing a child that already has a parent gives each node at most one, so Walk reaches it by
  // a single path.
  for (std::size_t i = 0; i < m.nodes.size(); ++i)
    for (int c : m.nodes[i].children) {
      if (c < 0 || c >= static_cast<int>(m.nodes.size()) || m.nodes[static_cast<std::size_t>(c)].parent != -1 ||
          c == static_cast<int>(i))
        return fail("its node tree is broken");
      m.nodes[static_cast<std::size_t>(c)].parent = static_cast<int>(i);
    }
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    // A cycle has no root above it: walk up at most the node count.
    int p = static_cast<int>(i);
    // Two nodes that are each other's child pass the test above; here such a loop keeps p at 0 or
    // more until the steps run out.
    std::size_t steps = 0;
    while (p >= 0 && steps++ <= m.nodes.size()) p = m.nodes[static_cast<std::size_t>(p)].parent;
    if (p >= 0) return fail("its node tree has a cycle");
    // Roots are the nodes without a parent, whatever scenes the file lists.
    if (m.nodes[i].parent < 0) m.roots.push_back(static_cast<int>(i));
  }
  if (what == ModelLoad::Full) {
    std::string why;
    if (!LoadMeshes(g, m, why)) return fail(why);
    m.full = true;
    // Bounds poses the model, so meshes and skin must be in place. With no vertices the box is
    // zeroed instead of keeping its inverted start values.
    if (!m.Bounds(m.lo, m.hi)) m.lo = m.hi = {};
  }
  m.valid = true;
  return m;
}

namespace {

void Walk(const Model& m, int node, const Matrix4& parent, const std::vector<Vec3>& t, const std::vector<Quat>& r,
          const std::vector<Vec3>& s, std::vector<Matrix4>& out) {
  const auto i = static_cast<std::size_t>(node);
  // A node's matrix must be finished before the recursion, since its children multiply onto it.
  out[i] = parent * Matrix4::TRS(t[i], r[i], s[i]);
  for (int c : m.nodes[i].children) Walk(m, c, out[i], t, r, s, out);
}

}  // namespace

std::vector<Matrix4> Model::RestPose() const { return PoseModel(*this, nullptr, 0, false); }

// Gives one model-space matrix per node, in node order. It starts from the rest transforms, so
// whatever the clip does not animate stays at rest.
std::vector<Matrix4> PoseModel(const Model& m, const ModelClip* clip, float time, bool loop,
                               const std::vector<std::pair<int, Quat>>& turns) {
  const std::size_t n = m.nodes.size();
  std::vector<Vec3> t(n), s(n);
  std::vector<Quat> r(n);
  for (std::size_t i = 0; i < n; ++i) {
    t[i] = m.nodes[i].translation;
    r[i] = m.nodes[i].rotation;
    s[i] = m.nodes[i].scale;
  }
  if (clip && clip->length > 0) {
    if (!std::isfinite(time)) time = 0;
    // The second fmod brings negative times into range: with length 2, -0.5 stays -0.5, then
    // becomes 1.5. A looping time equal to the length wraps to 0.
    time = loop ? std::fmod(std::fmod(time, clip->length) + clip->length, clip->length)
                : std::clamp(time, 0.0f, clip->length);
    for (const ModelClip::Channel& c : clip->channels) {
      const auto& k = c.times;
      // Finds the first key later than time, so a is the key at or before it and b the next: keys
      // 0, 1, 2 at 1.25 give a = 1, b = 2, f = 0.25. Outside the keys a and b coincide, f is 0 and
      // the end key holds.
      std::size_t hi = static_cast<std::size_t>(std::upper_bound(k.begin(), k.end(), time) - k.begin());
      std::size_t a = hi == 0 ? 0 : hi - 1, b = std::min(hi, k.size() - 1);
      float f = (b == a || k[b] <= k[a]) ? 0.0f : (time - k[a]) / (k[b] - k[a]);
      const auto node = static_cast<std::size_t>(c.node);
      if (c.path == ModelClip::Channel::Path::Rotation) {
        const float* va = &c.values[a * 4];
        const float* vb = &c.values[b * 4];
        r[node] = Quat::Slerp({va[0], va[1], va[2], va[3]}, {vb[0], vb[1], vb[2], vb[3]}, f).normalized();
      } else {
        const float* va = &c.values[a * 3];
        const float* vb = &c.values[b * 3];
        Vec3 v = Lerp(Vec3{va[0], va[1], va[2]}, Vec3{vb[0], vb[1], vb[2]}, f);
        (c.path == ModelClip::Channel::Path::Translation ? t[node] : s[node]) = v;
      }
    }
  }
  // Applied after the clip and multiplied on the right, so each turn is about the node's own axes
  // on top of the animation. An index out of range, such as the -1 of a failed FindNode, is
  // ignored.
  for (const auto& [node, q] : turns)
    if (node >= 0 && static_cast<std::size_t>(node) < n)
      r[static_cast<std::size_t>(node)] = r[static_cast<std::size_t>(node)] * q;
  std::vector<Matrix4> out(n);
  for (int root : m.roots) Walk(m, root, Matrix4{}, t, r, s, out);
  return out;
}

// Numbered by skin joint, not by node. The inverse bind acts first, taking a vertex into the
// joint's space, and the pose then carries it to where the joint is now.
std::vector<Matrix4> BonePalette(const Model& m, const std::vector<Matrix4>& pose) {
  std::vector<Matrix4> out(m.joints.size());
  for (std::size_t j = 0; j < m.joints.size(); ++j) {
    auto node = static_cast<std::size_t>(m.joints[j]);
    out[j] = (node < pose.size() ? pose[node] : Matrix4{}) * (j < m.inverseBind.size() ? m.inverseBind[j] : Matrix4{});
  }
  return out;
}

// Measures the rest pose in model space. When no vertex counts it returns false and leaves lo
// above hi, so check the result before using the box.
bool Model::Bounds(Vec3& lo, Vec3& hi, const std::vector<std::string>& skip) const {
  std::vector<Matrix4> pose = RestPose();
  std::vector<Matrix4> palette = BonePalette(*this, pose);
  // Climbs the parents, so naming a node in skip leaves out everything below it too.
  auto skipped = [&](int node) {
    for (int p = node; p >= 0; p = nodes[static_cast<std::size_t>(p)].parent)
      if (std::find(skip.begin(), skip.end(), nodes[static_cast<std::size_t>(p)].name) != skip.end()) return true;
    return false;
  };
  lo = {1e30f, 1e30f, 1e30f};
  hi = {-1e30f, -1e30f, -1e30f};
  bool any = false;
  for (const ModelMesh& mesh : meshes) {
    if (skipped(mesh.node)) continue;
    const Matrix4& place = pose[static_cast<std::size_t>(mesh.node)];
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
      Vec3 p{mesh.positions[i * 3], mesh.positions[i * 3 + 1], mesh.positions[i * 3 + 2]};
      // A skinned mesh is placed by its bones (at rest, the bind pose), not by its node.
      Vec3 w = place.Point(p);
      if (mesh.skinned()) {
        w = {};
        // Weights are used as given: 0.75 and 0.25 put the vertex a quarter of the way from the
        // first joint's placement to the second's.
        for (std::size_t k = 0; k < 4; ++k) w = w + palette[mesh.joints[i * 4 + k]].Point(p) * mesh.weights[i * 4 + k];
      }
      lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
      hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
      any = true;
    }
  }
  return any;
}

// ---- the library ----------------------------------------------------------------------------

void ModelLibrary::SetDirectory(std::string dir) {
  std::lock_guard lock(mu_);
  dir_ = std::move(dir);
  // Cached models came from the old directory. References handed out by Get end here, so none may
  // be held across this call.
  cache_.clear();
}

const Model& ModelLibrary::Get(const std::string& name) {
  // Held through the load, so two threads cannot load one model twice; other callers wait while
  // the file is read.
  std::lock_guard lock(mu_);
  auto it = cache_.find(name);
  if (it != cache_.end()) return it->second;
  std::string file = Assets().Find(AssetKind::Model, name);
  Model m;
  if (file.empty()) {
    Log::Write("model \"" + name + "\" is not declared; drawn as its plain shape");
    m.name = name;
  } else {
    m = LoadModel((std::filesystem::path(dir_) / file).string(), mode_);
  }
  // Failures are stored too, so a missing model is looked up and logged once, until the cache is
  // cleared.
  return cache_.emplace(name, std::move(m)).first->second;
}

void ModelLibrary::Clear() {
  std::lock_guard lock(mu_);
  // The directory stays set, so the next Get loads afresh; references from earlier calls are dead
  // after this.
  cache_.clear();
}

ModelLibrary& Models() {
  // Built on the first call, and only once even when several threads arrive together.
  static ModelLibrary lib;
  return lib;
}

}  // namespace hx
