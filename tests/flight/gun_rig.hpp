// A helicopter at the origin facing +z with a gun pivot, two muzzles, a crosshair ahead and
// an optional wall ahead for the aim ray; bullets and missiles note where and when they appear.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "fly_fixture.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/engine/render.hpp"
#include "platform/kits/flight_combat/weapons.hpp"

namespace fly_test {

struct Shot {
  double time;
  hx::Vec3 pos;
  hx::Ref<hx::GameObject> obj;
};

struct ShotNote : hx::Component {
  HX_COMPONENT(ShotNote)
 public:
  static std::vector<Shot>& Bullets() {
    static std::vector<Shot> v;
    return v;
  }
  static std::vector<Shot>& Missiles() {
    static std::vector<Shot> v;
    return v;
  }
  bool missile = false;
  void Awake() override {
    (missile ? Missiles() : Bullets()).push_back({hx::Time::time(), transform().position(), &gameObject()});
  }
};

class GunRig : public FlyScene {
 protected:
  void SetUp() override {
    FlyScene::SetUp();
    ShotNote::Bullets().clear();
    ShotNote::Missiles().clear();
    Platform(hx::Platform::Android);
    e.RegisterPrefab("testbullet", [](hx::Engine& en) {
      hx::GameObject* o = en.CreateObject("testbullet");
      auto* rb = o->AddComponent<hx::Rigidbody>();
      rb->useGravity = false;
      rb->mass = 1;
      o->AddComponent<hx::Collider>()->shapes = {hx::Collider::Sphere(0.1f)};
      o->AddComponent<ShotNote>();
      return o;
    });
    e.RegisterPrefab("testmissile", [](hx::Engine& en) {
      hx::GameObject* o = en.CreateObject("testmissile");
      o->AddComponent<ShotNote>()->missile = true;
      return o;
    });
    heli = e.CreateObject("Appache");
    heli->tag = "Player";
    pivot = e.CreateObject("Gun", heli);
    pivot->transform().SetLocalPosition({0, 0, 2});
    left = e.CreateObject("Leftlauncher", heli);
    left->transform().SetLocalPosition({-1, 0, 2});
    right = e.CreateObject("Rightlauncher", heli);
    right->transform().SetLocalPosition({1, 0, 2});
    cross = e.CreateObject("Crosshair", heli);
    cross->AddComponent<hx::MeshRenderer>();
    AimAt(0);
    GameObject* ml = e.CreateObject("MissileLauncher", heli);
    ml->transform().SetLocalPosition({0, -1, 3});
    missiles = ml->AddComponent<hx::kits::WeaponLauncher>();
    missiles->Missile = "testmissile";
    missiles->FireRate = 0;
    missiles->InfinityAmmo = true;
  }
  using GameObject = hx::GameObject;
  // Puts the crosshair `degrees` to the right of the nose, `ahead` in front of the gun, facing it.
  void AimAt(float degrees, float ahead = 50) {
    const float r = degrees * hx::kDeg2Rad;
    const hx::Vec3 p{ahead * std::sin(r), 0, 2 + ahead * std::cos(r)};
    cross->transform().SetLocalPosition(p);
    cross->transform().SetLocalRotation(hx::Quat::LookRotation(hx::Vec3{0, 0, 2} - p));
  }
  // A wall whose near face is at world z.
  GameObject* Wall(float z) {
    GameObject* w = e.CreateObject("Wall");
    w->transform().SetPosition({0, 0, z + 5});
    // Shapes are read when the collider is enabled: set them while the object is inactive.
    w->SetActive(false);
    w->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({400, 400, 10})};
    w->SetActive(true);
    return w;
  }
  bool CrosshairShown() const { return cross->GetComponent<hx::MeshRenderer>()->enabled(); }
  int Bullets() const { return static_cast<int>(ShotNote::Bullets().size()); }
  int Missiles() const { return static_cast<int>(ShotNote::Missiles().size()); }
  GameObject* heli = nullptr;
  GameObject* pivot = nullptr;
  GameObject* left = nullptr;
  GameObject* right = nullptr;
  GameObject* cross = nullptr;
  hx::kits::WeaponLauncher* missiles = nullptr;
};

}  // namespace fly_test
