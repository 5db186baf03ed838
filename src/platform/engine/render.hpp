// What the renderer draws: cameras, primitive meshes, lights and short-lived effects,
// as data on scene objects. Headless runs keep them and draw nothing.
#pragma once
#include <optional>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace hx {

// The main camera is the enabled camera on the first active object tagged "MainCamera".
class Camera : public Component {
  HX_COMPONENT(Camera)
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color background{0.45f, 0.62f, 0.85f, 1};
  int depth = 0;  // higher draws later (on top)

  static Camera* main();
  // Screen pixels with the origin at the bottom-left; z is the distance in front of the camera
  // (negative behind it).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  void Describe(Fields& f) override;
};

// A primitive mesh in the object's local space: the front end builds models from these.
class MeshRenderer : public Component {
  HX_COMPONENT(MeshRenderer)
 public:
  enum class Primitive { Box, Sphere, Cylinder, Cone, Plane, Capsule } primitive = Primitive::Box;
  Vec3 size{1, 1, 1};    // full extents before the object's scale
  Vec3 offset{};         // local position of the mesh
  Vec3 rotation{};       // local Euler angles of the mesh
  Color color{0.7f, 0.7f, 0.7f, 1};
  Material material;     // a name the front end may give a look to ("water", "terrain", ...)
  bool emissive = false; // drawn unlit (muzzle flashes, explosions)
  void Describe(Fields& f) override;
};

class Light : public Component {
  HX_COMPONENT(Light)
 public:
  Color color{1, 0.97f, 0.9f, 1};
  float intensity = 1;  // a directional light along the object's forward
};

// Scene-wide look: fog and ambient light (one per scene; the first active one counts).
class RenderSettings : public Component {
  HX_COMPONENT(RenderSettings)
 public:
  bool fog = true;
  Color fogColor{0.6f, 0.7f, 0.8f, 1};
  float fogStart = 150, fogEnd = 900;
  Color ambient{0.35f, 0.35f, 0.4f, 1};
};

// Adds one more primitive to the object itself: a model is several meshes on one object,
// which keeps a scene's object count (and every walk over it) small.
MeshRenderer* AddMeshTo(GameObject* o, MeshRenderer::Primitive p, Vec3 size, Vec3 offset, Color color,
                        Vec3 localEuler = {});

// Adds a primitive mesh on a new child object, a convenience for scene builders.
GameObject* AddMesh(Engine& e, GameObject* parent, std::string name, MeshRenderer::Primitive p, Vec3 size,
                    Vec3 localPos, Color color, Vec3 localEuler = {});

}  // namespace hx
