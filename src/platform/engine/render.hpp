// What the renderer draws: cameras, primitive meshes, lights and short-lived effects,
// as data on scene objects. Headless runs keep them and draw nothing.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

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
  Vec3 size{1, 1, 1};  // full extents before the object's scale
  Vec3 offset{};       // local position of the mesh
  Vec3 rotation{};     // local Euler angles of the mesh
  Color color{0.7f, 0.7f, 0.7f, 1};
  Material material;      // its kind is the look the front end gives it (ground, water)
  bool emissive = false;  // drawn unlit (muzzle flashes, explosions)
  // Scenery that never moves: the front end may merge it with its like into one draw. Its
  // object keeps its name and collider.
  bool isStatic = false;
  // The model this shape stands in for. The first object up the hierarchy whose shape names it
  // draws the model at its own transform, in place of every shape on it and below it that names
  // the same model; without the model (a headless run, a bad file) the shapes are drawn.
  ModelAsset model;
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

// A soft dark spot on the ground below the object, so its height above the ground reads.
class ContactShadow : public Component {
  HX_COMPONENT(ContactShadow)
 public:
  float radius = 4;       // on the ground, when the object touches it
  float fadeHeight = 80;  // gone at this height above the ground
};

// Ground relief: heights on a square grid centred on the object, in world units above it.
// Every scene's ground is drawn from it; colliders made from it match what is drawn.
class Terrain : public Component {
  HX_COMPONENT(Terrain)
 public:
  float half = 1000;  // half the side of the square
  int cells = 0;      // grid cells a side; heights has (cells + 1)^2 values, rows along z
  std::vector<float> heights;
  Color low{0.36f, 0.42f, 0.25f, 1}, high{0.48f, 0.44f, 0.38f, 1};  // valley floor, ridge tops
  uint32_t version = 0;  // bumped when the heights change, so drawn copies follow

  // Height above the object at local (x, z), bilinear between the grid points; 0 off the grid.
  float HeightAt(float x, float z) const;
  float maxHeight() const;
  // Flat inside `flatRadius` (the play area stays as it was laid out), rising to ridges of about
  // `peak` towards the edge; the same seed gives the same hills.
  void Ridges(float flatRadius, float peak, uint32_t seed, int gridCells = 96);
  void Describe(Fields& f) override;
};

// Blended particles in world space: fire, smoke, sparks, dust. Data only; the front end draws
// them as soft camera-facing discs.
class ParticleSystem : public Component {
  HX_COMPONENT(ParticleSystem)
 public:
  struct Particle {
    Vec3 position, velocity;
    float age = 0, life = 1;
    float size0 = 1, size1 = 1;  // diameter at birth and at death
    Color color0, color1;        // colour and opacity at birth and at death
    float drag = 0, lift = 0;    // velocity *= 1 - drag * dt; lift adds to vertical speed per second
    bool glow = false;           // added to what is behind (fire, flashes) instead of covering it
    float size() const;
    Color color() const;
  };
  struct Burst {
    int count = 10;
    float speed = 5, speedJitter = 0.5f;  // speed * (1 +- jitter)
    float spread = 1;                     // 0: along `direction` only, 1: every direction
    Vec3 direction{0, 1, 0};              // local to the object
    float radius = 0;                     // birth positions scattered within it
    float life = 1, lifeJitter = 0.3f;
    float size0 = 1, size1 = 2;
    Color color0{1, 0.7f, 0.2f, 1}, color1{0.3f, 0.1f, 0, 0};
    float drag = 1, lift = 0;
    bool glow = false;
  };
  std::vector<Burst> onStart;  // emitted once when the object starts
  Burst trail;                 // emitted continuously while trailRate > 0
  float trailRate = 0;         // particles a second
  int maxParticles = 256;
  std::vector<Particle> particles;

  void Emit(const Burst& b);
  void Step(float dt);
  void Start() override;
  void Update() override;
  void Describe(Fields& f) override;

 private:
  float Next();  // 0..1, the system's own sequence: effects never shift the game's random numbers
  uint32_t seed_ = 0x9e3779b9u;
  float trailDebt_ = 0;
};

// Adds one more primitive to the object itself: a model is several meshes on one object,
// which keeps a scene's object count (and every walk over it) small.
MeshRenderer* AddMeshTo(GameObject* o, MeshRenderer::Primitive p, Vec3 size, Vec3 offset, Color color,
                        Vec3 localEuler = {});

// Adds a primitive mesh on a new child object, a convenience for scene builders.
GameObject* AddMesh(Engine& e, GameObject* parent, std::string name, MeshRenderer::Primitive p, Vec3 size,
                    Vec3 localPos, Color color, Vec3 localEuler = {});

}  // namespace hx
