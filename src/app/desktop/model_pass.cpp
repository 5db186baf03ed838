/*
 * Draws the scene's models with OpenGL, lit per vertex and textured and fogged per pixel. Init
 * must succeed first, since it links the program and makes the one matrix buffer that the vertex
 * arrays of rigid meshes refer to. Draw then walks the view's models, and Upload turns each into
 * GPU buffers and textures the first time it is seen and finds it again by address afterwards.
 * Skinned meshes are drawn at once, one call a copy, while rigid ones are gathered and drawn
 * instanced after them. The GL objects last until the destructor, which needs the context still
 * current.
 */
#include "app/desktop/model_pass.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>

#include "app/desktop/gl_renderer.hpp"
#include "platform/models/model.hpp"

namespace heliops::desktop {

namespace {

// Lit per vertex like the primitives (the software renderer spends its time per pixel), with a
// wrapped light so the turned-away side fades instead of going flat, and a fill from the sky.
const char* kModelVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
layout(location = 6) in mat4 aInstance;  // rigid meshes: one matrix a copy
uniform mat4 uViewProj;
uniform mat4 uModel;  // skinned meshes: the host's matrix
uniform int uSkinned;
uniform mat4 uBones[32];
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCam;
out vec3 vWorld;
out vec3 vLit;
out vec2 vUv;
void main() {
  vec4 p = vec4(aPos, 1.0);
  vec3 n = aNormal;
  mat4 place = aInstance;
  if (uSkinned != 0) {
    // Joints past the first count only where they weigh something: an unused slot may name any bone.
    mat4 s = uBones[int(aJoints.x)] * aWeights.x;
    if (aWeights.y > 0.0) s += uBones[int(aJoints.y)] * aWeights.y;
    if (aWeights.z > 0.0) s += uBones[int(aJoints.z)] * aWeights.z;
    if (aWeights.w > 0.0) s += uBones[int(aJoints.w)] * aWeights.w;
    p = s * p;
    n = mat3(s) * n;
    place = uModel;
  }
  vec4 w = place * p;
  vWorld = w.xyz;
  n = normalize(mat3(place) * n);
  float sun = clamp((dot(n, -uLightDir) + 0.3) / 1.3, 0.0, 1.0);
  float sky = 0.5 + 0.5 * n.y;
  // A soft fill from the viewer's side keeps the side turned from the sun readable.
  float fill = max(dot(n, normalize(uCam - w.xyz)), 0.0);
  vLit = aColor.rgb * (uAmbient * (1.25 + 0.5 * sky) + uLightColor * (sun * 0.9 + fill * 0.5));
  vUv = aUv;
  gl_Position = uViewProj * w;
}
)";

// Fog weakens the colour linearly with distance from the camera: with start 50 and end 150, a
// point 100 away gets f = (150 - 100) / 100 = 0.5, half its own colour and half fog. Alpha is
// written as 1, so texture alpha has no effect here.
const char* kModelFs = R"(#version 330 core
in vec3 vWorld;
in vec3 vLit;
in vec2 vUv;
uniform vec3 uCam;
uniform vec3 uFog;  // start, end, on
uniform vec3 uFogColor;
uniform int uHasTex;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec3 c = vLit;
  if (uHasTex != 0) c *= texture(uTex, vUv).rgb;
  if (uFog.z > 0.5) {
    float f = clamp((uFog.y - length(vWorld - uCam)) / (uFog.y - uFog.x), 0.0, 1.0);
    c = mix(uFogColor, c, f);
  }
  fragColor = vec4(c, 1.0);
}
)";

// Counted in floats, not bytes. Upload's packing offsets, its attribute sizes and the shader's
// locations 0 to 5 must change together with it.
constexpr int kStride = 20;  // position 3, normal 3, colour 4, uv 2, joints 4, weights 4

}  // namespace

// Meshes of one model may share a texture, so a name can be deleted twice; GL ignores names that
// no longer exist.
ModelPass::~ModelPass() {
  for (auto& [m, list] : meshes_)
    for (GpuMesh& g : list) {
      glDeleteVertexArrays(1, &g.vao);
      glDeleteBuffers(1, &g.vbo);
      glDeleteBuffers(1, &g.ebo);
      if (g.texture) glDeleteTextures(1, &g.texture);
    }
  if (instances_) glDeleteBuffers(1, &instances_);
  if (program_) glDeleteProgram(program_);
}

bool ModelPass::Init(std::string& error) {
  program_ = LinkProgram(kModelVs, kModelFs, error);
  if (!program_) return false;
  auto u = [&](const char* n) { return glGetUniformLocation(program_, n); };
  uViewProj_ = u("uViewProj");
  uModel_ = u("uModel");
  uSkinned_ = u("uSkinned");
  uBones_ = u("uBones");
  uLightDir_ = u("uLightDir");
  uLightColor_ = u("uLightColor");
  uAmbient_ = u("uAmbient");
  uCam_ = u("uCam");
  uFog_ = u("uFog");
  uFogColor_ = u("uFogColor");
  uHasTex_ = u("uHasTex");
  uTex_ = u("uTex");
  // Made before any upload because Upload records this buffer's name in the vertex arrays; only
  // its contents change later.
  glGenBuffers(1, &instances_);
  return true;
}

// The cache key is the model's address, so a model must stay where it is, and edits made to it
// after its first draw are not picked up.
const std::vector<ModelPass::GpuMesh>& ModelPass::Upload(const hx::Model& m) {
  auto it = meshes_.find(&m);
  if (it != meshes_.end()) return it->second;
  std::vector<GpuMesh> list;
  // Runs parallel to the model's images so material indices still fit; an image without pixels
  // keeps name 0, which Draw takes as untextured.
  std::vector<uint32_t> textures(m.images.size(), 0);
  for (std::size_t i = 0; i < m.images.size(); ++i) {
    const hx::ModelImage& im = m.images[i];
    if (im.rgba.empty()) continue;
    glGenTextures(1, &textures[i]);
    glBindTexture(GL_TEXTURE_2D, textures[i]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, im.width, im.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, im.rgba.data());
    // Has to follow the upload of level 0, from which the smaller levels are made.
    glGenerateMipmap(GL_TEXTURE_2D);  // far copies sample a small level: no shimmer, less to read
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  std::vector<float> v;
  for (const hx::ModelMesh& mesh : m.meshes) {
    GpuMesh g;
    // A mesh whose skeleton is missing or too big for the bone palette is treated as rigid, so the
    // palette upload in Draw can't overrun.
    g.skinned = mesh.skinned() && !m.joints.empty() && m.joints.size() <= kMaxBones;
    g.node = mesh.node;
    if (mesh.material >= 0 && static_cast<std::size_t>(mesh.material) < m.materials.size()) {
      int image = m.materials[static_cast<std::size_t>(mesh.material)].image;
      if (image >= 0 && static_cast<std::size_t>(image) < textures.size() && !mesh.uvs.empty())
        g.texture = textures[static_cast<std::size_t>(image)];
    }
    const std::size_t n = mesh.vertexCount();
    // Zero filling clears what the previous mesh left in the shared vector and gives meshes
    // without uvs the coordinate 0, 0.
    v.assign(n * kStride, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
      float* o = v.data() + i * kStride;
      std::copy_n(&mesh.positions[i * 3], 3, o);
      std::copy_n(&mesh.normals[i * 3], 3, o + 3);
      std::copy_n(&mesh.colors[i * 4], 4, o + 6);
      if (!mesh.uvs.empty()) std::copy_n(&mesh.uvs[i * 2], 2, o + 10);
      if (g.skinned) {
        // Joint indices travel as floats like the rest of the vertex; the shader turns them back
        // with int().
        for (int k = 0; k < 4; ++k) o[12 + k] = static_cast<float>(mesh.joints[i * 4 + static_cast<std::size_t>(k)]);
        std::copy_n(&mesh.weights[i * 4], 4, o + 16);
      } else {
        o[16] = 1;
      }
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    // The vertex array remembers the element buffer bound while it is bound itself, so Draw need
    // not bind it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const GLsizei bytes = kStride * sizeof(float);
    const int sizes[6] = {3, 3, 4, 2, 4, 4};
    int offset = 0;
    for (int a = 0; a < 6; ++a) {
      glEnableVertexAttribArray(static_cast<GLuint>(a));
      // Each pointer captures the array buffer bound at this moment, g.vbo. The offsets run 0, 3,
      // 6, 10, 12, 16 floats.
      glVertexAttribPointer(static_cast<GLuint>(a), sizes[a], GL_FLOAT, GL_FALSE, bytes,
                            reinterpret_cast<void*>(static_cast<std::size_t>(offset) * sizeof(float)));
      offset += sizes[a];
    }
    if (!g.skinned) {  // a skinned mesh is placed by uModel and reads no copy matrix
      glBindBuffer(GL_ARRAY_BUFFER, instances_);
      // A mat4 attribute takes four locations, one a column: 6 to 9, at byte offsets 0, 16, 32 and
      // 48 of a 64-byte matrix.
      for (int c = 0; c < 4; ++c) {
        auto loc = static_cast<GLuint>(6 + c);
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                              reinterpret_cast<void*>(static_cast<std::size_t>(c) * 4 * sizeof(float)));
        // Steps to the next matrix once per copy instead of once per vertex.
        glVertexAttribDivisor(loc, 1);
      }
    }
    glBindVertexArray(0);
    g.count = static_cast<int>(mesh.indices.size());
    list.push_back(g);
  }
  return meshes_.emplace(&m, std::move(list)).first->second;
}

// Returns the number of draw calls and leaves the triangle total in triangles_. An empty view
// returns before touching GL; otherwise the program, culling and winding set here stay in force
// afterwards.
int ModelPass::Draw(const SceneView& v) {
  triangles_ = 0;
  if (v.models.empty()) return 0;
  int draws = 0;
  glUseProgram(program_);
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, v.viewProj.m.data());
  hx::Vec3 l = v.lightDir.normalized();
  glUniform3f(uLightDir_, l.x, l.y, l.z);
  glUniform3f(uLightColor_, v.lightColor.r, v.lightColor.g, v.lightColor.b);
  glUniform3f(uAmbient_, v.ambient.r, v.ambient.g, v.ambient.b);
  glUniform3f(uCam_, v.cameraPos.x, v.cameraPos.y, v.cameraPos.z);
  glUniform3f(uFog_, v.fogStart, v.fogEnd, v.fog ? 1.0f : 0.0f);
  glUniform3f(uFogColor_, v.fogColor.r, v.fogColor.g, v.fogColor.b);
  glUniform1i(uTex_, 0);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // mirrored into the engine's space on loading, wound like the primitives
  glDisable(GL_POLYGON_OFFSET_FILL);
  auto bindTexture = [&](const GpuMesh& g) {
    glUniform1i(uHasTex_, g.texture ? 1 : 0);
    if (g.texture) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, g.texture);
    }
  };
  // Skinned meshes one by one, each with its palette; rigid ones gathered per mesh and drawn
  // instanced, near to far as the view sorted them.
  std::map<std::pair<const hx::Model*, std::size_t>, std::vector<const ModelDraw*>> rigid;
  // The map sorts by pointer, which says nothing of distance, so this list keeps the order in
  // which each mesh was first met.
  std::vector<std::pair<const hx::Model*, std::size_t>> order;
  glUniform1i(uSkinned_, 1);
  for (const ModelDraw& d : v.models) {
    const std::vector<GpuMesh>& gpu = Upload(*d.model);
    for (std::size_t i = 0; i < gpu.size(); ++i) {
      const GpuMesh& g = gpu[i];
      if (!g.skinned) {
        auto key = std::make_pair(d.model, i);
        auto& list = rigid[key];
        if (list.empty()) order.push_back(key);
        list.push_back(&d);
        continue;
      }
      // A copy whose pose doesn't match the skeleton is skipped. Past this check bones[0] exists,
      // because a skinned mesh implies at least one joint.
      if (d.bones.size() != d.model->joints.size()) continue;
      glUniformMatrix4fv(uModel_, 1, GL_FALSE, d.world.m.data());
      glUniformMatrix4fv(uBones_, static_cast<GLsizei>(d.bones.size()), GL_FALSE, d.bones[0].m.data());
      bindTexture(g);
      glBindVertexArray(g.vao);
      glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
      triangles_ += static_cast<std::size_t>(g.count / 3);
      ++draws;
    }
  }
  glUniform1i(uSkinned_, 0);
  for (const auto& key : order) {
    const GpuMesh& g = meshes_.at(key.first)[key.second];
    const auto& list = rigid[key];
    instanceData_.clear();
    for (const ModelDraw* d : list) {
      Mat4 place = d->world;
      // The node's matrix applies first, placing the mesh within the model, then the copy's world
      // matrix; without a valid node the world matrix stands alone.
      if (g.node >= 0 && static_cast<std::size_t>(g.node) < d->nodes.size())
        place = d->world * d->nodes[static_cast<std::size_t>(g.node)];
      instanceData_.insert(instanceData_.end(), place.m.begin(), place.m.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // Replaces the storage for each mesh but keeps the buffer's name, so the pointers recorded in
    // Upload stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);
    bindTexture(g);
    glBindVertexArray(g.vao);
    glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(list.size()));
    // A mesh of 300 indices with 5 copies adds 100 * 5 = 500 triangles but a single draw.
    triangles_ += static_cast<std::size_t>(g.count / 3) * list.size();
    ++draws;
  }
  glBindVertexArray(0);
  return draws;
}

}  // namespace heliops::desktop
