// What you see is what you hit: every model a scene draws fills its object's collider, within
// 15 % of the collider's largest side on each axis (size and centre), in the scenes that use it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/session.hpp"
#include "platform/engine/assets.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/engine/render.hpp"
#include "platform/kits/shooter/character.hpp"
#include "platform/models/model.hpp"

using namespace heliops;

namespace {

namespace fs = std::filesystem;
const fs::path kModels = fs::path(HELIOPS_TEST_DIR).parent_path() / "assets" / "models";

struct Box {
  hx::Vec3 lo, hi;
  hx::Vec3 size() const { return hi - lo; }
  hx::Vec3 centre() const { return (lo + hi) * 0.5f; }
};

// The solid part of the object in its own space: its non-trigger shapes together. A character's
// capsule starts a step above the feet, which it walks on: its box goes down to them.
bool SolidBox(hx::GameObject& o, Box& out) {
  bool any = false;
  out = {{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
  for (const auto& c : o.components()) {
    auto* col = dynamic_cast<hx::Collider*>(c.get());
    if (!col || col->isTrigger) continue;
    for (const hx::ColliderShape& s : col->shapes) {
      hx::Vec3 half;
      if (s.kind == hx::ColliderShape::Kind::Box)
        half = s.size * 0.5f;
      else if (s.kind == hx::ColliderShape::Kind::Capsule)
        half = {s.radius, s.height * 0.5f, s.radius};
      else if (s.kind == hx::ColliderShape::Kind::Sphere)
        half = {s.radius, s.radius, s.radius};
      else
        continue;
      out.lo = {std::min(out.lo.x, s.center.x - half.x), std::min(out.lo.y, s.center.y - half.y),
                std::min(out.lo.z, s.center.z - half.z)};
      out.hi = {std::max(out.hi.x, s.center.x + half.x), std::max(out.hi.y, s.center.y + half.y),
                std::max(out.hi.z, s.center.z + half.z)};
      any = true;
    }
  }
  if (any && o.GetComponent<hx::kits::CharacterMotor>()) out.lo.y = std::min(out.lo.y, 0.0f);
  return any;
}

struct Checked {
  std::string scene, object;
  Box model, solid;
};

// Every host of a model with a collider in the scene (and in the copies of `prefabs` made in it),
// the first of each model.
void Collect(const std::string& scene, std::map<std::string, Checked>& out,
             std::initializer_list<const char*> prefabs = {}) {
  static int runs = 0;
  Options o;
  o.headless = true;
  o.scene = scene;
  o.seed = 1;
  o.dataDir =
      (fs::temp_directory_path() / ("heliops_bounds_" + std::to_string(::getpid()) + "_" + std::to_string(runs++)))
          .string();
  o.config = o.dataDir + "/none.json";
  {
    std::ostringstream err;
    Session s(o);
    ASSERT_LT(s.Start(err), 0) << err.str();
    for (int i = 0; i < 10; ++i) s.Frame();
    for (const char* p : prefabs) ASSERT_NE(s.engine().Instantiate(p, {0, 300, 0}, {}), nullptr) << p;
    s.engine().ForEachObject([&](hx::GameObject& g) {
      auto* mr = g.GetComponent<hx::MeshRenderer>();
      for (const auto& c : g.components())
        if (auto* m = dynamic_cast<hx::MeshRenderer*>(c.get()); m && !m->model.empty()) {
          mr = m;
          break;
        }
      if (!mr || mr->model.empty() || out.contains(mr->model.name)) return;
      for (hx::GameObject* p = g.parent(); p; p = p->parent())
        for (const auto& c : p->components())
          if (auto* m = dynamic_cast<hx::MeshRenderer*>(c.get()); m && m->model == mr->model) return;  // a part
      Box solid;
      if (!SolidBox(g, solid)) return;  // nothing to hit (a gun in the hand)
      std::string file = hx::Assets().Find(hx::AssetKind::Model, mr->model.name);
      ASSERT_FALSE(file.empty()) << mr->model.name;
      hx::Model model = hx::LoadModel((kModels / file).string(), hx::ModelLoad::Full);
      ASSERT_TRUE(model.valid) << file;
      // Rotors sweep a thin disc round the hull (the game turns them where it has their objects):
      // not part of what is hit.
      std::vector<std::string> turned;
      for (const hx::ModelNode& n : model.nodes)
        if (n.name.ends_with("Rotor")) turned.push_back(n.name);
      Box box;
      ASSERT_TRUE(model.Bounds(box.lo, box.hi, turned)) << file;
      out[mr->model.name] = {scene, g.name, box, solid};
    });
  }
  std::error_code ec;
  fs::remove_all(o.dataDir, ec);
}

TEST(ModelBounds, EachModelFillsItsCollider) {
  std::map<std::string, Checked> checked;
  for (const char* scene : {"Battle", "CampaignMissions", "level1", "level2", "level3", "level4", "level5", "level6",
                            "level7", "level8", "level9", "level10"})
    Collect(scene, checked);
  Collect("level1", checked, {"FighterAI"});  // the missions' jets come in waves
  Collect("Sortie1", checked, {"EnemyJet"});
  for (const auto& [name, c] : checked) {
    SCOPED_TRACE(name + " on " + c.object + " in " + c.scene);
    hx::Vec3 ms = c.model.size(), cs = c.solid.size(), mc = c.model.centre(), cc = c.solid.centre();
    const float tol = 0.15f * std::max({cs.x, cs.y, cs.z});
    EXPECT_NEAR(ms.x, cs.x, tol);
    EXPECT_NEAR(ms.y, cs.y, tol);
    EXPECT_NEAR(ms.z, cs.z, tol);
    EXPECT_NEAR(mc.x, cc.x, tol);
    EXPECT_NEAR(mc.y, cc.y, tol);
    EXPECT_NEAR(mc.z, cc.z, tol);
  }
  // Every model with something to hit was seen: the soldiers of both sides and every helicopter.
  for (const char* m : {"soldier_enemy", "soldier_squad",  "apache",        "tiger",      "cobra",       "havoc",
                        "mi17",          "mi24",           "mi24_campaign", "barrel",     "jet_fighter", "jet_enemy",
                        "jet_player",    "minijeep",       "apc",           "suv",        "aagun",       "oiltank",
                        "turret_rocket", "turret_missile", "tents",         "watchtower", "mi24_parked"})
    EXPECT_TRUE(checked.contains(m)) << m << " was not found on a solid object";
}

}  // namespace
