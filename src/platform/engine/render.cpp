#include "platform/engine/render.hpp"

#include <cmath>

#include "platform/input/input.hpp"

namespace hx {

Camera* Camera::main() {
  for (GameObject* o : Engine::current().FindGameObjectsWithTag("MainCamera")) {
    for (const auto& c : o->components())
      if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled()) return cam;
    return nullptr;  // only the first active object tagged "MainCamera" counts
  }
  return nullptr;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Transform& t = transform();
  Vec3 local = t.rotation().inverse() * (world - t.position());
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float z = local.z;
  if (std::fabs(z) < 1e-6f) z = 1e-6f;
  float f = 1.0f / std::tan(fieldOfView * 0.5f * kDeg2Rad);
  float aspect = h > 0 ? w / h : 1.0f;
  float ndcX = local.x * f / aspect / z, ndcY = local.y * f / z;
  return {(ndcX + 1) * 0.5f * w, (ndcY + 1) * 0.5f * h, local.z};
}

void Camera::Describe(Fields& f) {
  f.Field("fieldOfView", fieldOfView);
  f.Field("farClipPlane", farClipPlane);
}

void MeshRenderer::Describe(Fields& f) { f.Field("size", size); }

MeshRenderer* AddMeshTo(GameObject* o, MeshRenderer::Primitive p, Vec3 size, Vec3 offset, Color color,
                        Vec3 localEuler) {
  auto* m = o->AddComponent<MeshRenderer>();
  m->primitive = p;
  m->size = size;
  m->offset = offset;
  m->rotation = localEuler;
  m->color = color;
  return m;
}

GameObject* AddMesh(Engine& e, GameObject* parent, std::string name, MeshRenderer::Primitive p, Vec3 size,
                    Vec3 localPos, Color color, Vec3 localEuler) {
  GameObject* o = e.CreateObject(std::move(name), parent);
  o->transform().SetLocalPosition(localPos);
  o->transform().SetLocalEulerAngles(localEuler);
  auto* m = o->AddComponent<MeshRenderer>();
  m->primitive = p;
  m->size = size;
  m->color = color;
  return o;
}

}  // namespace hx
