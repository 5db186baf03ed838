// The simpler cockpit's fire control: one gun button, firing from the gun pivot itself.
#pragma once
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/ui/gui.hpp"

namespace heliops {

class FireControllerBullet : public hx::Component {
  HX_COMPONENT(FireControllerBullet)
 public:
  hx::Ref<hx::GameObject> Crosshair;
  std::string bullet;  // template (a registered prefab name) with a rigid body
  double t = 0;        // engine time of the last held shot
  hx::Rect RectFire, RectFireN, RectFireP;
  hx::Texture Fire;
  hx::Vec3 bulletDirection;
  float angle = 0;
  float FireForce = 60;

  void Start() override;
  void Update() override;

  void Begin1(int finger, hx::Vec2 p);
  void Ended1(int finger, hx::Vec2 p);
  void Cancelled1(int finger, hx::Vec2 p);
  void Moved1(int finger, hx::Vec2 p);
  void Stationary1(int finger, hx::Vec2 p);

  void Describe(hx::Fields& f) override;

  static void ButtonRects(float w, float h, hx::Rect& gunN, hx::Rect& gunP);

 private:
  void Layout();  // follows the window size
  int layoutW_ = 0, layoutH_ = 0;
  void Held(hx::Vec2 p);
};

}  // namespace heliops
