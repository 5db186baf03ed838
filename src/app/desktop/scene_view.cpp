/*
 * Turns the engine's objects into the lists a renderer draws from, and builds the meshes for them
 * on the CPU. CollectScene sets the camera matrices and view planes first, because every culling
 * test in its walk over the objects reads them; contact shadows, sky colours and sorting follow
 * the walk. Static opaque shapes bypass culling and gather in a list with a hash key, and
 * CombineStatics bakes such a list into one world-space mesh per material group and grid cell.
 * BuildPrimitive makes unit shapes that a draw's matrix scales to size, and BuildTerrain makes a
 * coloured height grid.
 */
#include "app/desktop/scene_view.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>

#include "app/desktop/model_view.hpp"

namespace heliops::desktop {

using hx::Vec3;
using Prim = hx::MeshRenderer::Primitive;

Look LookOfMaterial(const hx::Material& material) {
  switch (material.kind) {
    case hx::MaterialKind::Ground:
      return Look::Ground;
    case hx::MaterialKind::Water:
      return Look::Water;
    case hx::MaterialKind::Plain:
      break;
  }
  return Look::Plain;
}

namespace {

// Returns false for a matrix with almost no volume, which has no inverse. The result is not of
// unit length: a scale of (2, 1, 1) gives a diagonal of (0.5, 1, 1), so normals must be normalised
// after use.
bool NormalMatrix(const Mat4& m, std::array<float, 9>& out) {
  // Inverse transpose of the upper 3x3 (column-major a[col][row]).
  float a = m.m[0], b = m.m[4], c = m.m[8];
  float d = m.m[1], e = m.m[5], f = m.m[9];
  float g = m.m[2], h = m.m[6], i = m.m[10];
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  if (std::fabs(det) < 1e-12f) return false;
  float inv = 1.0f / det;
  // Cofactor matrix / det is the inverse transpose.
  float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
  float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
  // row-major cofactors [A B C; D E F; G H I]; store column-major
  out = {A * inv, D * inv, G * inv, B * inv, E * inv, H * inv, C * inv, F * inv, I * inv};
  return true;
}

Mat4 WorldMatrix(const hx::Transform& t) {
  // Columns from transformed points: exact for any hierarchy of scales and rotations.
  Vec3 o = t.TransformPoint({0, 0, 0});
  Vec3 x = t.TransformPoint({1, 0, 0}) - o, y = t.TransformPoint({0, 1, 0}) - o, z = t.TransformPoint({0, 0, 1}) - o;
  Mat4 r;
  r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, o.x, o.y, o.z, 1};
  return r;
}

}  // namespace

// drawModels and mergeStatics are read from `out`, so they must be set before the call. Without a
// main camera only the first few lists are cleared and the rest keeps its earlier content, so
// hasCamera has to be checked before anything else is used.
void CollectScene(hx::Engine& e, int width, int height, SceneView& out) {
  out.opaque.clear();
  out.transparent.clear();
  out.hasCamera = false;
  out.models.clear();
  hx::Camera* cam = hx::Camera::main();
  if (!cam) return;
  out.hasCamera = true;
  const hx::Transform& ct = cam->transform();
  out.cameraPos = ct.position();
  hx::Quat cr = ct.rotation();
  out.view = Mat4::Rotate(cr.inverse()) * Mat4::Translate(out.cameraPos * -1.0f);
  float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  // The clamps keep near above zero and far beyond near, whatever the camera holds, so the depth
  // range never collapses.
  float nearZ = std::max(0.01f, cam->nearClipPlane);
  float farZ = std::max(nearZ + 0.1f, cam->farClipPlane);
  out.proj = Mat4::Perspective(cam->fieldOfView, aspect, nearZ, farZ);
  out.viewProj = out.proj * out.view;
  out.clear = cam->background;
  out.clear.a = 1;

  out.terrains.clear();
  out.statics.clear();
  // Starting from the same seed each frame, the same statics met in the same order give the same
  // key.
  out.staticKey = 0xcbf29ce484222325ull;
  out.shadows.clear();
  out.smoke.clear();
  out.glow.clear();
  {
    // Tangent of half the vertical field of view. At 60 degrees it is 0.577, so with a 16:9 aspect
    // camRight has length 1.026 and camUp 0.577; camForward plus or minus these reaches the edges
    // of the view.
    float ty = std::tan(std::clamp(cam->fieldOfView, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f);
    out.camRight = ct.right() * (ty * aspect);
    out.camUp = ct.up() * ty;
    out.camForward = ct.forward();
  }
  // The view's six planes (inward normals), from the rows of the clip matrix.
  std::array<std::array<float, 4>, 6> planes;
  {
    const auto& m = out.viewProj.m;
    auto row = [&](int r) {
      return std::array<float, 4>{m[static_cast<std::size_t>(r)], m[static_cast<std::size_t>(4 + r)],
                                  m[static_cast<std::size_t>(8 + r)], m[static_cast<std::size_t>(12 + r)]};
    };
    auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is in view when its clip x, y and z each lie between -w and w. So w + x >= 0 is the
    // plane r3 + r0 and w - x >= 0 is r3 - r0; even i adds and odd i subtracts.
    for (int i = 0; i < 6; ++i) {
      const auto& a = i < 2 ? r0 : i < 4 ? r1 : r2;
      float sgn = i % 2 == 0 ? 1.0f : -1.0f;
      std::array<float, 4> pl{};
      for (int k = 0; k < 4; ++k)
        pl[static_cast<std::size_t>(k)] = r3[static_cast<std::size_t>(k)] + sgn * a[static_cast<std::size_t>(k)];
      // With a unit normal the plane equation gives a true distance, which InView can compare with
      // a radius.
      float len = std::sqrt(pl[0] * pl[0] + pl[1] * pl[1] + pl[2] * pl[2]);
      if (len > 0)
        for (float& f : pl) f /= len;
      planes[static_cast<std::size_t>(i)] = pl;
    }
  }
  out.planes = planes;
  auto inView = [&](Vec3 c, float r) { return out.InView(c, r); };
  // Pixels per world unit at distance 1, for choosing how finely a round shape is drawn.
  const float pixelsAtOne = static_cast<float>(std::max(1, height)) * 0.5f * out.proj.m[5];
  // Shadows wait until the walk is over, because GroundHeight reads out.terrains and a terrain may
  // come after its casters.
  std::vector<const hx::ContactShadow*> casters;

  // The first enabled Light and the first enabled RenderSettings win; later ones are passed over.
  bool haveLight = false, haveSettings = false;
  out.fog = false;
  e.ForEachObject(
      [&](hx::GameObject& o) {
        for (const auto& c : o.components()) {
          if (!c->enabled()) continue;
          if (auto* l = dynamic_cast<hx::Light*>(c.get()); l && !haveLight) {
            haveLight = true;
            out.lightDir = o.transform().forward();
            out.lightColor = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1};
          } else if (auto* rs = dynamic_cast<hx::RenderSettings*>(c.get()); rs && !haveSettings) {
            haveSettings = true;
            out.fog = rs->fog;
            out.fogColor = rs->fogColor;
            out.fogStart = rs->fogStart;
            out.fogEnd = std::max(rs->fogStart + 0.01f, rs->fogEnd);
            out.ambient = rs->ambient;
          } else if (auto* mr = dynamic_cast<hx::MeshRenderer*>(c.get())) {
            if (!mr->model.empty() && out.drawModels &&
                CollectModel(*mr, o, WorldMatrix(o.transform()), out) != StandIn::None)
              continue;  // the model is drawn in its place
            MeshDraw d;
            d.primitive = mr->primitive;
            Vec3 size = mr->size;
            // A size.y of 0 would also give a zero determinant, and NormalMatrix would have the
            // plane dropped.
            if (mr->primitive == Prim::Plane) size.y = 1;  // a plane has no thickness to scale
            if (mr->primitive == Prim::Capsule) {
              float dia = std::max(1e-4f, std::max(size.x, size.z));
              // Rounded to quarter steps so that capsules of nearly the same shape can share a
              // mesh: size (0.5, 1.8, 0.5) gives 3.6, which becomes 3.5.
              d.capsuleAspect = std::clamp(std::round(size.y / dia * 4) / 4, 1.0f, 16.0f);
            }
            // Applied right to left: the unit mesh is scaled, turned, offset and then placed by
            // its object, so the offset is not multiplied by the size.
            d.model = WorldMatrix(o.transform()) * Mat4::Translate(mr->offset) *
                      Mat4::Rotate(hx::Quat::Euler(mr->rotation)) * Mat4::Scale(size);
            if (!NormalMatrix(d.model, d.normal)) continue;  // flattened to nothing
            {
              const auto& m = d.model.m;  // column-major: the 3x3's determinant
              float det = m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
                          m[8] * (m[1] * m[6] - m[5] * m[2]);
              d.mirrored = det < 0;
            }
            // Taken before the visibility tests, so neither the list nor its key changes as the
            // camera turns. See-through statics go on to the ordinary path, where they are sorted
            // by depth.
            if (mr->isStatic && out.mergeStatics && mr->color.a >= 0.999f) {
              d.color = mr->color;
              d.emissive = mr->emissive;
              d.look = LookOfMaterial(mr->material);
              out.statics.push_back(d);
              for (uint64_t v :
                   {static_cast<uint64_t>(mr->handleIndex()), static_cast<uint64_t>(mr->handleGeneration())})
                out.staticKey = (out.staticKey ^ v) * 0x100000001b3ull;
              // Where it is and how it looks are part of the key too: a "static" part that was moved
              // or recoloured is merged again where it now is, not left drawn where it started.
              for (float f : d.model.m) out.staticKey = (out.staticKey ^ std::bit_cast<uint32_t>(f)) * 0x100000001b3ull;
              for (float f : {d.color.r, d.color.g, d.color.b, d.emissive ? 1.0f : 0.0f})
                out.staticKey = (out.staticKey ^ std::bit_cast<uint32_t>(f)) * 0x100000001b3ull;
              continue;
            }
            // Rough visibility: the bounding sphere against the camera's depth range.
            Vec3 centre = d.model.Point({0, 0, 0});
            // Centre to corner, widened by 1.8 as a margin: an unscaled box has 0.866 and gets a
            // radius of 1.56.
            Vec3 corner = d.model.Point({0.5f, 0.5f, 0.5f}) - centre;
            float radius = std::sqrt(corner.x * corner.x + corner.y * corner.y + corner.z * corner.z) * 1.8f;
            Vec3 vc = out.view.Point(centre);
            // Comparisons with NaN are false, so a broken shape would slip through the tests
            // below, and a NaN depth would break the ordering std::sort relies on.
            if (!std::isfinite(vc.z) || !std::isfinite(radius)) continue;  // a broken transform
            if (vc.z + radius < nearZ || vc.z - radius > farZ) continue;
            if (!inView(centre, radius)) continue;
            d.depth = vc.z;
            if (mr->primitive == Prim::Sphere || mr->primitive == Prim::Capsule || mr->primitive == Prim::Cylinder ||
                mr->primitive == Prim::Cone) {
              // The margin is taken off again to get the half size in pixels. At 935 pixels per
              // unit, a unit sphere 50 away gives 0.866 * 935 / 50 = 16, so detail 1. Clamping the
              // depth to nearZ avoids dividing by zero or less for a shape around the camera.
              float px = radius / 1.8f * pixelsAtOne / std::max(vc.z, nearZ);
              d.detail = px < 6 ? 2 : px < 30 ? 1 : 0;
            }
            d.color = mr->color;
            d.emissive = mr->emissive;
            d.look = LookOfMaterial(mr->material);
            (d.color.a < 0.999f ? out.transparent : out.opaque).push_back(d);
          } else if (auto* t = dynamic_cast<hx::Terrain*>(c.get())) {
            // Heights are grid corners, one more than the cells each way: 64 cells need 65 * 65 =
            // 4225. The version is mixed into the key, so a terrain with a new version gets
            // another key.
            if (t->cells > 0 && t->heights.size() == static_cast<std::size_t>((t->cells + 1) * (t->cells + 1)))
              out.terrains.push_back({t,
                                      (static_cast<uint64_t>(t->handleIndex()) << 32) ^
                                          (static_cast<uint64_t>(t->handleGeneration()) << 20) ^ t->version,
                                      o.transform().position()});
          } else if (auto* cs = dynamic_cast<hx::ContactShadow*>(c.get())) {
            casters.push_back(cs);
          } else if (auto* ps = dynamic_cast<hx::ParticleSystem*>(c.get())) {
            for (const auto& p : ps->particles) {
              hx::Color col = p.color();
              float size = p.size();
              // Written as a negation so that a NaN size is skipped too.
              if (col.a <= 0.004f || !(size > 0)) continue;
              if (!inView(p.position, size)) continue;
              float z = out.view.Point(p.position).z;
              (p.glow ? out.glow : out.smoke).push_back({p.position, size, col, z});
            }
          }
        }
      },
      false);
  for (const hx::ContactShadow* cs : casters) {
    Vec3 p = cs->transform().position();
    // Where no terrain lies below, this is 0, so the shadow falls on the plane y = 0.
    float ground = GroundHeight(out, p);
    float above = p.y - ground;
    float fade = std::max(1.0f, cs->fadeHeight);
    if (above < -2 || above > fade) continue;
    // The shadow widens and pales with height. With fadeHeight 4, radius 0.5 and a caster 1 above
    // the ground, k is 0.25, the size 1.15 and the alpha 0.41.
    float k = std::clamp(above, 0.0f, fade) / fade;
    Vec3 at{p.x, ground + 0.12f, p.z};
    float size = 2 * cs->radius * (1 + 0.6f * k);
    if (!inView(at, size)) continue;
    out.shadows.push_back({at, size, {0, 0, 0, 0.55f * (1 - k)}, out.view.Point(at).z});
  }
  // Far first, because blended puffs must be laid over what is behind them. The glow list stays in
  // the order of the walk.
  std::sort(out.smoke.begin(), out.smoke.end(), [](const SoftDraw& a, const SoftDraw& b) { return a.depth > b.depth; });
  // The sky pales towards the horizon, into the fog colour where there is fog.
  out.zenith = {cam->background.r * 0.8f, cam->background.g * 0.85f, cam->background.b * 0.95f, 1};
  // Halfway from the background to white: a channel of 0.2 becomes 0.6.
  hx::Color pale{0.5f + cam->background.r * 0.5f, 0.5f + cam->background.g * 0.5f, 0.5f + cam->background.b * 0.5f, 1};
  // With fog, the horizon is the fog's colour, so far hills fade into the sky and not against it.
  out.horizon = out.fog ? hx::Color{out.fogColor.r, out.fogColor.g, out.fogColor.b, 1} : pale;
  // Near first, so the depth test spares the software renderer the hidden pixels.
  std::sort(out.opaque.begin(), out.opaque.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.depth < b.depth; });
  std::sort(out.models.begin(), out.models.end(),
            [](const ModelDraw& a, const ModelDraw& b) { return a.depth < b.depth; });
  std::sort(out.transparent.begin(), out.transparent.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
}

// Rejects a sphere only when it lies wholly behind one plane, so one near a corner of the view may
// pass unseen. A NaN centre passes as well, which is why CollectModel tests for a finite centre
// first.
bool SceneView::InView(Vec3 c, float r) const {
  for (const auto& pl : planes)
    if (pl[0] * c.x + pl[1] * c.y + pl[2] * c.z + pl[3] < -r) return false;
  return true;
}

// The first terrain whose square covers p wins, and p.y plays no part. Only the terrain's origin
// is taken off, so its rotation and scale do not count.
float GroundHeight(const SceneView& v, Vec3 p) {
  for (const TerrainDraw& t : v.terrains) {
    Vec3 local = p - t.origin;
    if (std::fabs(local.x) <= t.terrain->half && std::fabs(local.z) <= t.terrain->half)
      return t.origin.y + t.terrain->HeightAt(local.x, local.z);
  }
  return 0;
}

// --- unit meshes ---------------------------------------------------------------------

namespace {

struct Builder {
  MeshData d;
  // A vertex is six floats, position then normal, so after the third one 18 / 6 - 1 gives index 2.
  uint32_t Vertex(Vec3 p, Vec3 n) {
    d.vertices.insert(d.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    return static_cast<uint32_t>(d.vertices.size() / 6 - 1);
  }
  void Tri(uint32_t a, uint32_t b, uint32_t c) { d.indices.insert(d.indices.end(), {a, b, c}); }
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t e) {
    Tri(a, b, c);
    Tri(a, c, e);
  }
};

constexpr float kPi = 3.14159265f;

// Each face gets four vertices of its own, 24 in all, because a shared corner could hold only one
// normal.
void Box(Builder& b) {
  const Vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& f : n) {
    // The helper axis must not be parallel to the normal, or the cross product would be zero.
    Vec3 u = std::fabs(f.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 v = hx::Cross(f, u);
    Vec3 c = f * 0.5f;
    uint32_t i0 = b.Vertex(c - u * 0.5f - v * 0.5f, f), i1 = b.Vertex(c + u * 0.5f - v * 0.5f, f);
    uint32_t i2 = b.Vertex(c + u * 0.5f + v * 0.5f, f), i3 = b.Vertex(c - u * 0.5f + v * 0.5f, f);
    b.Quad(i0, i1, i2, i3);
  }
}

// A surface of revolution about y: profile points (radius, y) with their normals.
void Lathe(Builder& b, const std::vector<std::array<float, 4>>& profile, int segments) {
  std::vector<uint32_t> prev;
  for (std::size_t k = 0; k < profile.size(); ++k) {
    auto [r, y, nr, ny] = profile[k];
    std::vector<uint32_t> ring;
    // One vertex more than there are segments: the last repeats the first position, so ring[i + 1]
    // exists for the closing quad without wrapping round.
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float ca = std::cos(a), sa = std::sin(a);
      ring.push_back(b.Vertex({r * ca, y, r * sa}, {nr * ca, ny, nr * sa}));
    }
    // Each ring is joined to the one before it, so the profile must run in order along the
    // surface. A ring of radius 0 closes the end, its vertices sharing a point but keeping their
    // own normals.
    if (!prev.empty())
      for (int s = 0; s < segments; ++s) {
        auto i = static_cast<std::size_t>(s);
        b.Quad(prev[i], ring[i], ring[i + 1], prev[i + 1]);
      }
    prev = std::move(ring);
  }
}

// The rim has vertices of its own with the flat normal, so the edge against a lathed side stays
// sharp.
void Disc(Builder& b, float y, float r, float ny, int segments) {
  uint32_t c = b.Vertex({0, y, 0}, {0, ny, 0});
  for (int s = 0; s < segments; ++s) {
    float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    float a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
    uint32_t i0 = b.Vertex({r * std::cos(a0), y, r * std::sin(a0)}, {0, ny, 0});
    uint32_t i1 = b.Vertex({r * std::cos(a1), y, r * std::sin(a1)}, {0, ny, 0});
    // Wound the same way as the other faces when seen from the side the disc faces.
    if (ny > 0)
      b.Tri(c, i1, i0);
    else
      b.Tri(c, i0, i1);
  }
}

}  // namespace

// Detail 0 is the finest, with 20 segments round, and 2 or more the coarsest, with 6. The shapes
// span -0.5 to 0.5; a capsule's aspect changes only how much of its height the round ends take.
MeshData BuildPrimitive(Prim p, float capsuleAspect, int detail) {
  Builder b;
  const int seg = detail >= 2 ? 6 : detail == 1 ? 10 : 20;
  const int rings = detail >= 2 ? 4 : detail == 1 ? 6 : 12;
  switch (p) {
    case Prim::Box:
      Box(b);
      break;
    case Prim::Plane: {
      uint32_t i0 = b.Vertex({-0.5f, 0, -0.5f}, {0, 1, 0}), i1 = b.Vertex({0.5f, 0, -0.5f}, {0, 1, 0});
      uint32_t i2 = b.Vertex({0.5f, 0, 0.5f}, {0, 1, 0}), i3 = b.Vertex({-0.5f, 0, 0.5f}, {0, 1, 0});
      b.Quad(i0, i1, i2, i3);
      break;
    }
    case Prim::Sphere: {
      std::vector<std::array<float, 4>> prof;
      for (int k = 0; k <= rings; ++k) {
        float a = -kPi / 2 + kPi * static_cast<float>(k) / static_cast<float>(rings);
        prof.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), std::cos(a), std::sin(a)});
      }
      Lathe(b, prof, seg);
      break;
    }
    case Prim::Cylinder:
      Lathe(b, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, seg);
      Disc(b, 0.5f, 0.5f, 1, seg);
      Disc(b, -0.5f, 0.5f, -1, seg);
      break;
    case Prim::Cone: {
      // The side runs from (0.5, -0.5) to (0, 0.5), so (1, 0.5) is square to it; its length,
      // 1.118, makes the normal a unit one.
      float nl = std::sqrt(1.0f + 0.25f);
      Lathe(b, {{0.5f, -0.5f, 1 / nl, 0.5f / nl}, {0.0f, 0.5f, 1 / nl, 0.5f / nl}}, seg);
      Disc(b, -0.5f, 0.5f, -1, seg);
      break;
    }
    case Prim::Capsule: {
      // In units of the height: the radius is half the diameter = 0.5 / aspect.
      float r = 0.5f / std::max(1.0f, capsuleAspect);
      std::vector<std::array<float, 4>> prof;
      const int cap = std::max(2, rings / 2);
      for (int k = 0; k <= cap; ++k) {
        float a = -kPi / 2 + (kPi / 2) * static_cast<float>(k) / static_cast<float>(cap);
        prof.push_back({r * std::cos(a), -0.5f + r + r * std::sin(a), std::cos(a), std::sin(a)});
      }
      // Starts again at angle 0, so the widest ring occurs twice and the quads between the two
      // form the straight side. At aspect 3.5, r is 0.143, the side runs from y -0.357 to 0.357,
      // and the widening below brings the radius back to 0.5.
      for (int k = 0; k <= cap; ++k) {
        float a = (kPi / 2) * static_cast<float>(k) / static_cast<float>(cap);
        prof.push_back({r * std::cos(a), 0.5f - r + r * std::sin(a), std::cos(a), std::sin(a)});
      }
      // Radii are in height units; the draw scales x and z by the diameter, so widen here.
      for (auto& q : prof) q[0] *= std::max(1.0f, capsuleAspect);
      Lathe(b, prof, seg);
      break;
    }
  }
  // The move is needed: a member of a local is not moved by a plain return, so the vectors would
  // be copied.
  return std::move(b.d);
}

// Ten floats per vertex: position, normal and colour. A grid whose height count does not fit its
// cells gives an empty mesh.
MeshData BuildTerrain(const hx::Terrain& t) {
  MeshData d;
  const int n = t.cells;
  if (n <= 0 || t.heights.size() != static_cast<std::size_t>((n + 1) * (n + 1))) return d;
  const float step = 2 * t.half / static_cast<float>(n);
  // At least 1, so flat ground does not divide by zero and low bumps do not take the full ridge
  // colour.
  const float top = std::max(1.0f, t.maxHeight());
  // The clamps let the normals below ask for neighbours beyond the edge of the grid.
  auto h = [&](int x, int z) {
    x = std::clamp(x, 0, n);
    z = std::clamp(z, 0, n);
    return t.heights[static_cast<std::size_t>(z * (n + 1) + x)];
  };
  d.vertices.reserve(static_cast<std::size_t>((n + 1) * (n + 1) * 10));
  for (int iz = 0; iz <= n; ++iz)
    for (int ix = 0; ix <= n; ++ix) {
      float x = -t.half + step * static_cast<float>(ix), z = -t.half + step * static_cast<float>(iz);
      float y = h(ix, iz);
      // The height differences across two cells give the slope: ground rising 1 per cell of width
      // 1 along x gives (-2, 2, 0), normalised to (-0.707, 0.707, 0).
      Vec3 nrm = Vec3{h(ix - 1, iz) - h(ix + 1, iz), 2 * step, h(ix, iz - 1) - h(ix, iz + 1)}.normalized();
      // Valley colour below, bare slopes and ridge tops above.
      float k = std::clamp(y / top * 1.4f, 0.0f, 1.0f);
      // That slope gives (1 - 0.707) * 2.5 = 0.73 at full strength, but only half of it at height
      // 2, so steep banks near height 0 keep the valley colour.
      k = std::max(k, std::clamp((1 - nrm.y) * 2.5f, 0.0f, 1.0f) * std::min(1.0f, y / 4));
      hx::Color c{t.low.r + (t.high.r - t.low.r) * k, t.low.g + (t.high.g - t.low.g) * k,
                  t.low.b + (t.high.b - t.low.b) * k, 1};
      d.vertices.insert(d.vertices.end(), {x, y, z, nrm.x, nrm.y, nrm.z, c.r, c.g, c.b, 1});
    }
  d.indices.reserve(static_cast<std::size_t>(n * n * 6));
  // Must match the order in which the vertices were pushed, row by row along z: with n = 2, id(1,
  // 1) is 4.
  auto id = [&](int x, int z) { return static_cast<uint32_t>(z * (n + 1) + x); };
  for (int iz = 0; iz < n; ++iz)
    for (int ix = 0; ix < n; ++ix) {
      // Wound clockwise seen from above, like the primitives in our left-handed space.
      d.indices.insert(d.indices.end(), {id(ix, iz), id(ix, iz + 1), id(ix + 1, iz)});
      d.indices.insert(d.indices.end(), {id(ix + 1, iz), id(ix, iz + 1), id(ix + 1, iz + 1)});
    }
  return d;
}

// Bakes position, normal and colour of each static into world space, so shapes of different
// colours can share a mesh. A bucket holds one look, emissive flag, sidedness and cell.
std::vector<CombinedMesh> CombineStatics(const std::vector<MeshDraw>& statics, float cell) {
  struct Key {
    int look, emissive, twoSided, cx, cz;
    auto operator<=>(const Key&) const = default;  // NOLINT(modernize-use-nullptr): tidy 14 misreads it
  };
  std::map<Key, CombinedMesh> buckets;
  // Each unit shape is built once and reused; capsules are told apart by aspect in quarters, so
  // 3.5 is filed under 14.
  std::map<std::pair<int, int>, MeshData> units;
  cell = std::max(1.0f, cell);
  for (const MeshDraw& d : statics) {
    int aspectKey = d.primitive == Prim::Capsule ? static_cast<int>(std::lround(d.capsuleAspect * 4)) : 0;
    auto uk = std::make_pair(static_cast<int>(d.primitive), aspectKey);
    auto u = units.find(uk);
    if (u == units.end()) u = units.emplace(uk, BuildPrimitive(d.primitive, d.capsuleAspect, 0)).first;
    Vec3 c = d.model.Point({0, 0, 0});
    bool twoSided = d.primitive == Prim::Plane;
    // floor and not a plain cast, which rounds towards zero: with cell 32, x = -5 belongs to cell
    // -1, where a cast would put it in 0 together with x = 5.
    Key k{static_cast<int>(d.look), d.emissive ? 1 : 0, twoSided ? 1 : 0, static_cast<int>(std::floor(c.x / cell)),
          static_cast<int>(std::floor(c.z / cell))};
    CombinedMesh& m = buckets[k];
    m.look = d.look;
    m.emissive = d.emissive;
    m.twoSided = twoSided;
    const MeshData& src = u->second;
    // The unit mesh counts its indices from 0, so they are shifted by the vertices already in the
    // bucket: a second box starts at 24.
    const auto base = static_cast<uint32_t>(m.data.vertices.size() / 10);
    const auto& n = d.normal;
    for (std::size_t i = 0; i + 5 < src.vertices.size(); i += 6) {
      Vec3 p = d.model.Point({src.vertices[i], src.vertices[i + 1], src.vertices[i + 2]});
      Vec3 q{src.vertices[i + 3], src.vertices[i + 4], src.vertices[i + 5]};
      // The normal matrix is column-major, hence n[0], n[3], n[6] for x. Normalising undoes the
      // length change that scaling brings.
      Vec3 nn = Vec3{n[0] * q.x + n[3] * q.y + n[6] * q.z, n[1] * q.x + n[4] * q.y + n[7] * q.z,
                     n[2] * q.x + n[5] * q.y + n[8] * q.z}
                    .normalized();
      m.data.vertices.insert(m.data.vertices.end(),
                             {p.x, p.y, p.z, nn.x, nn.y, nn.z, d.color.r, d.color.g, d.color.b, 1});
    }
    for (std::size_t i = 0; i + 2 < src.indices.size(); i += 3) {
      // A mirrored part turns its winding round, so all faces of the merged mesh wind one way.
      if (d.mirrored)
        m.data.indices.insert(m.data.indices.end(),
                              {base + src.indices[i], base + src.indices[i + 2], base + src.indices[i + 1]});
      else
        m.data.indices.insert(m.data.indices.end(),
                              {base + src.indices[i], base + src.indices[i + 1], base + src.indices[i + 2]});
    }
  }
  std::vector<CombinedMesh> out;
  for (auto& [k, m] : buckets) {
    // The bounding sphere of its vertices, about their box's centre.
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (std::size_t i = 0; i + 9 < m.data.vertices.size() + 0; i += 10) {
      lo = {std::min(lo.x, m.data.vertices[i]), std::min(lo.y, m.data.vertices[i + 1]),
            std::min(lo.z, m.data.vertices[i + 2])};
      hi = {std::max(hi.x, m.data.vertices[i]), std::max(hi.y, m.data.vertices[i + 1]),
            std::max(hi.z, m.data.vertices[i + 2])};
    }
    // Taken from the vertices and not the cell, because a shape is filed by its centre and may
    // reach far over the cell's edge.
    m.centre = (lo + hi) * 0.5f;
    m.radius = (hi - lo).magnitude() * 0.5f;
    out.push_back(std::move(m));
  }
  return out;
}

}  // namespace heliops::desktop
