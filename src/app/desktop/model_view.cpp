/*
 * Turns shapes that name a model into posed draws, in two passes over one list of ModelDraw.
 * CollectModel runs during the scene walk: it settles which shape stands for the whole model and
 * queues one draw with its matrix, depth and key. ModelAnimator::Animate then runs over the queued
 * draws, picks a clip from the object's components and fills in the node and bone matrices. The
 * key ties a draw to its State from earlier frames. Forced clips, shared under a mutex, override
 * the picked clip by object name.
 */
#include "app/desktop/model_view.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>

#include "app/desktop/testing.hpp"
#include "platform/kits/shooter/character.hpp"
#include "platform/kits/shooter/damage.hpp"
#include "platform/kits/shooter/soldier.hpp"

namespace heliops::desktop {

namespace {

// A disabled shape counts here too, whereas the host search in CollectModel passes over disabled
// ones.
bool NamesModel(const hx::GameObject& o, const std::string& model) {
  for (const auto& c : o.components())
    if (auto* m = dynamic_cast<const hx::MeshRenderer*>(c.get()); m && m->model.name == model) return true;
  return false;
}

}  // namespace

StandIn CollectModel(const hx::MeshRenderer& mr, hx::GameObject& o, const Mat4& world, SceneView& v) {
  if (!v.drawModels || mr.model.empty()) return StandIn::None;
  const hx::Model& model = hx::Models().Get(mr.model.name);
  if (!model.valid || !model.full || model.meshes.empty()) return StandIn::None;
  for (hx::GameObject* p = o.parent(); p; p = p->parent())
    if (NamesModel(*p, mr.model.name)) return StandIn::Part;
  // The object's first shape naming the model is the host; any further one is a part of it.
  for (const auto& c : o.components()) {
    auto* m = dynamic_cast<const hx::MeshRenderer*>(c.get());
    if (!m || !m->enabled() || m->model.name != mr.model.name) continue;
    if (m != &mr) return StandIn::Part;
    break;
  }
  // Culled by the model's bounding sphere.
  const std::pair<hx::Vec3, float> sphere{(model.lo + model.hi) * 0.5f,
                                          (model.hi - model.lo).magnitude() * 0.5f + 1.0f};
  hx::Vec3 centre = world.Point(sphere.first);
  // The length of the transformed unit x step gives the world scale: at scale 2 a sphere of radius
  // 3 gets 3 * 2 * 1.2 = 7.2.
  hx::Vec3 axis = world.Point(sphere.first + hx::Vec3{1, 0, 0}) - centre;
  float radius = sphere.second * std::max(1e-3f, axis.magnitude()) * 1.2f;
  // Host is returned although nothing is queued: None would make CollectScene draw the plain shape
  // instead.
  if (!std::isfinite(centre.x) || !v.InView(centre, radius)) return StandIn::Host;  // drawn by nobody
  ModelDraw d;
  d.model = &model;
  d.depth = v.view.Point(centre).z;
  d.key = (static_cast<uint64_t>(mr.handleIndex()) << 32) ^ static_cast<uint64_t>(mr.handleGeneration());
  d.object = &o;
  d.world = world;
  // Propellers of aircraft the game flies by route turn for the eye alone.
  for (std::size_t n = 0; n < model.nodes.size(); ++n)
    if (model.nodes[n].name.starts_with("Propeller"))
      d.turned.emplace_back(
          static_cast<int>(n),
          hx::Quat::AngleAxis(static_cast<float>(std::fmod(hx::Engine::current().time() * 1500.0, 360.0)), {0, 0, 1}));
  for (hx::GameObject* c : o.children()) {
    int n = model.FindNode(c->name);
    if (n >= 0) d.turned.emplace_back(n, c->transform().localRotation());
  }
  v.models.push_back(std::move(d));
  return StandIn::Host;
}

// The order of the tests is the priority: a dead character that is still moving gives "die", and
// one firing at speed 4 gives "fire", not "run".
std::string ClipForState(hx::GameObject& o, float speed, bool firing, bool hurt) {
  auto* soldier = o.GetComponent<hx::kits::Soldier>();
  auto* damage = o.GetComponent<hx::kits::CharacterDamage>();
  auto* motor = o.GetComponent<hx::kits::CharacterMotor>();
  if (!soldier && !damage && !motor) return "";
  if (damage && (damage->Dead || damage->HitPoints <= 0)) return "die";
  if (hurt) return "hit";
  if (motor && !motor->Grounded && motor->Velocity.y > 1.5f) return "jump";
  if (firing) return "fire";
  if (speed > 3.2f) return "run";
  if (speed > 0.3f) return "walk";
  if (soldier && soldier->TargetVisible) return "aim";
  return "idle";
}

namespace {

std::mutex forcedMu;
// Keyed by object name, so every object of that name plays the forced clip. Callers hold forcedMu
// while they use the map.
std::map<std::string, std::pair<std::string, float>>& Forced() {
  static std::map<std::string, std::pair<std::string, float>> f;
  return f;
}

}  // namespace

void ForceClip(const std::string& object, const std::string& clip, float time) {
  std::lock_guard lock(forcedMu);
  Forced()[object] = {clip, time};
}

void ClearForcedClips() {
  std::lock_guard lock(forcedMu);
  Forced().clear();
}

void ModelAnimator::Animate(hx::Engine& e, std::vector<ModelDraw>& draws) {
  const double now = e.time();
  for (ModelDraw& d : draws) {
    const hx::Model& m = *d.model;
    if (!m.clips.empty() && d.object) {
      State& s = states_[d.key];
      s.seen = now;
      hx::Vec3 pos = d.object->transform().position();
      float speed = 0;
      // Horizontal distance over game time: 0.1 units in 0.02 s is a speed of 5, which reads as
      // "run". A new State has lastTime -1, so its first frame counts as standing still.
      if (s.lastTime >= 0 && now > s.lastTime) {
        hx::Vec3 step = pos - s.lastPos;
        step.y = 0;
        speed = step.magnitude() / static_cast<float>(now - s.lastTime);
      } else if (s.lastTime >= 0) {
        speed = s.clip == "walk" || s.clip == "run" ? (s.clip == "run" ? 4.0f : 1.0f) : 0.0f;  // paused: hold it
      }
      if (now > s.lastTime) {
        s.lastPos = pos;
        s.lastTime = now;
      }
      if (auto* dmg = d.object->GetComponent<hx::kits::CharacterDamage>()) {
        // A lastHp of -1 means no reading yet, so a first sight is no hit. A drop from 100 to 80
        // at time 10 keeps "hit" on until 10.35.
        if (s.lastHp >= 0 && dmg->HitPoints < s.lastHp && !dmg->Dead) s.hurtUntil = now + 0.35;
        s.lastHp = dmg->HitPoints;
      }
      if (auto* soldier = d.object->GetComponent<hx::kits::Soldier>()) {
        if (s.lastShots >= 0 && soldier->ShotsFired > s.lastShots) s.firingUntil = now + 0.2;
        s.lastShots = soldier->ShotsFired;
      }
      std::string clip = ClipForState(*d.object, speed, now < s.firingUntil, now < s.hurtUntil);
      float time = 0;
      std::optional<std::pair<std::string, float>> forced;
      {
        std::lock_guard lock(forcedMu);
        if (auto f = Forced().find(d.object->name); f != Forced().end()) forced = f->second;
      }
      if (forced) {
        // The State's own clip and start time stay untouched, so the picked clip carries on from
        // its old start once the forcing ends.
        clip = forced->first;
        time = forced->second;
      } else {
        // Only a change of clip restarts its clock; otherwise the clip time would be zero every
        // frame.
        if (clip != s.clip) {
          s.clip = clip;
          s.started = now;
        }
        time = static_cast<float>(now - s.started);
      }
      d.clip = clip;
      d.clipTime = time;
      d.loop = clip != "die";
    }
    const hx::ModelClip* clip = d.clip.empty() ? nullptr : m.FindClip(d.clip);
    std::vector<hx::Matrix4> pose = hx::PoseModel(m, clip, d.clipTime, d.loop, d.turned);
    d.nodes.clear();
    for (const hx::Matrix4& p : pose) d.nodes.push_back(p);
    d.bones.clear();
    if (!m.joints.empty())
      for (const hx::Matrix4& b : hx::BonePalette(m, pose)) d.bones.push_back(b);
  }
  // States of hosts gone for a while are dropped, so a long run keeps few.
  for (auto it = states_.begin(); it != states_.end();)
    it = now - it->second.seen > 5 || it->second.seen > now ? states_.erase(it) : std::next(it);
}

}  // namespace heliops::desktop
