// Shooter kit: the walkable ground of a scene for its soldiers. It builds a navigation mesh from the
// scene's static colliders (boxes, and the terrain's heights) inside its area on the first frame,
// keeps one crowd on it, and steps the crowd once a frame for every soldier that walks on it.
#pragma once
#include <memory>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/navigation/navigation.hpp"

namespace hx::kits {

class NavigationArea : public Component {
  HX_COMPONENT(NavigationArea)
 public:
  Vec3 Min{-100, -5, -100}, Max{100, 30, 100};  // the area covered, world units
  float CellSize = 1.0f;  // coarse: the build is paid at every load, the gaps walked are metres wide
  int MaxAgents = 64;
  int Polygons = 0;  // of the built mesh; 0 until built, or when nothing walkable was found

  // The scene's enabled area, or none (a search: callers keep what it found).
  static NavigationArea* Current();

  // Builds the mesh now if it is not built yet; true when there is one.
  bool Ensure();
  const nav::NavMesh* Mesh() const { return state_.b->mesh.get(); }
  nav::Crowd* Crowd() { return state_.b->crowd.get(); }
  // Steps the crowd once this frame, after taking every agent's character where it stands.
  void Step();
  // An agent for a character that walks on its own motor; an invalid handle off the mesh.
  nav::AgentHandle Join(GameObject& who, const nav::AgentParams& p);
  void Leave(nav::AgentHandle h);
  // Places beside solid cover (crates, sandbags, walls' ends), on the walkable ground.
  const std::vector<Vec3>& CoverPoints() const { return state_.b->cover; }
  // The mesh for this geometry and these settings: built, or the one built for the same before in this
  // process (a scene reloaded after the commando's death finds its mesh ready).
  static std::shared_ptr<const nav::NavMesh> MeshFor(const nav::Geometry& g, const nav::BuildSettings& s);
  static void ForgetMeshes();
  // The collected solid geometry, as the mesh was built from it (the benchmark times the build).
  static nav::Geometry CollectGeometry(Engine& e, Vec3 min, Vec3 max, std::vector<Vec3>* cover = nullptr);

  void Start() override;
  void OnDisable() override;
  void Describe(Fields& f) override;

 private:
  struct Member {
    Ref<GameObject> who;
    nav::AgentHandle agent;
  };
  // What is built from the scene; a copy of the component starts without it.
  struct Built {
    std::shared_ptr<const nav::NavMesh> mesh;
    std::unique_ptr<nav::Crowd> crowd;
    std::vector<Member> members;
    std::vector<Vec3> cover;
    bool done = false;
    uint64_t steppedFrame = ~uint64_t{0};
  };
  struct Fresh {
    std::unique_ptr<Built> b = std::make_unique<Built>();
    Fresh() = default;
    Fresh(const Fresh&) : Fresh() {}
    Fresh& operator=(const Fresh&) {
      b = std::make_unique<Built>();
      return *this;
    }
  };
  Fresh state_;
};

}  // namespace hx::kits
