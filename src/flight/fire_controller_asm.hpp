// The full cockpit's fire controls: a gun button firing from two muzzles in turn at a
// crosshair within 22 degrees of the nose, and a missile button asking the launcher to shoot.
#pragma once
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/kits/flight_combat/flight_combat.hpp"
#include "platform/ui/gui.hpp"

namespace heliops {

// Aiming and the single shot, shared by both cockpits' fire controls.
namespace gun {
constexpr float kMaxAngle = 22;         // degrees off the nose at which the gun still fires
constexpr float kUnaimedForce = 15000;  // push along the gun's axis when the aim ray hits nothing
// Turns the pivot to the crosshair, finds the push direction from `muzzle` (zero when the aim ray
// hits nothing), returns the angle between the pivot's and its parent's forward axes, and shows
// the crosshair only within the firing cone.
float Aim(hx::Component& pivot, hx::GameObject* crosshair, const hx::Transform& muzzle, hx::Vec3& bulletDirection);
// Plays the gun sound, copies the bullet template at the muzzle and pushes it.
void FireOne(hx::Component& pivot, const std::string& bullet, const hx::Transform& muzzle, hx::Vec3 bulletDirection,
             float fireForce);
bool Ready(float angle);
}  // namespace gun

class FireControllerASM : public hx::Component {
  HX_COMPONENT(FireControllerASM)
 public:
  hx::Ref<hx::kits::WeaponLauncher> mesileLauncher;
  hx::Ref<hx::GameObject> Crosshair;
  std::string bullet;  // template (a registered prefab name) with a rigid body
  double t = 0;        // engine time of the last shot
  hx::Rect RectFire, RectFireN, RectFireP;
  hx::Rect RectFireM, RectFireMN, RectFireMP;
  hx::Texture Fire;
  hx::Texture FireRocket;
  hx::Vec3 bulletDirection;
  hx::Ref<hx::GameObject> Rightlauncher;
  hx::Ref<hx::GameObject> Leftlauncher;
  hx::Ref<hx::GameObject> launcher;  // fires next
  float angle = 0;
  float FireForce = 60;
  int chk = 0;

  void Start() override;
  void Update() override;

  void Begin(int finger, hx::Vec2 p);
  void Ended(int finger, hx::Vec2 p);
  void Cancelled(int finger, hx::Vec2 p);
  void Moved(int finger, hx::Vec2 p);
  void Stationary(int finger, hx::Vec2 p);

  void Describe(hx::Fields& f) override;

  static void ButtonRects(float w, float h, hx::Rect& gunN, hx::Rect& gunP, hx::Rect& missileN, hx::Rect& missileP);

 private:
  void Layout();  // follows the window size
  int layoutW_ = 0, layoutH_ = 0;
  void Held(hx::Vec2 p);
  void TryGun();
  void ShootMissile();
  const hx::Transform& Muzzle() const;
};

}  // namespace heliops
