// The models of a frame: which objects draw a model in place of their shapes, where, and in
// which pose. The clip each plays is read from the game state here, in the front end alone, so
// headless runs never evaluate animation.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/desktop/scene_view.hpp"
#include "platform/engine/engine.hpp"
#include "platform/models/model.hpp"

namespace heliops::desktop {

// What the game state says a character is doing, in clip names ("idle", "walk", "run", "aim",
// "fire", "reload", "hit", "die", "jump"); "" when the object is not a character.
std::string ClipForState(hx::GameObject& o, float speed, bool firing, bool hurt);

// Per-host animation state across frames.
class ModelAnimator {
 public:
  // Picks each model's clip from its object's state, advances it by game time and poses it.
  void Animate(hx::Engine& e, std::vector<ModelDraw>& draws);

 private:
  struct State {
    std::string clip;
    double started = 0;
    hx::Vec3 lastPos;
    double lastTime = -1;
    int lastHp = -1;
    double hurtUntil = -1;
    int lastShots = -1;
    double firingUntil = -1;
    double seen = 0;
  };
  std::map<uint64_t, State> states_;
};

// How a shape that names a model is drawn this frame. The host (the first object up the
// hierarchy whose shape names the model) gets a ModelDraw in `out`, once; its other shapes and
// those of its children that name the same model are parts the model replaces. None: no model
// to draw (not loaded, a bad file), the shape is drawn as it is.
StandIn CollectModel(const hx::MeshRenderer& mr, hx::GameObject& o, const Mat4& world, SceneView& v);

}  // namespace heliops::desktop
