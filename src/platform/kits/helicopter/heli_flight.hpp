// Helicopter kit: a helicopter the player boards and flies (lift, pitch, roll and yaw with
// inertia, ground contact), and its on-screen control panel.
#pragma once
#include <functional>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/ui/gui.hpp"

namespace hx::kits {

// What the pilot asks for, each -1..1: lift up, nose down (forward), roll right, yaw right.
struct HeliControls {
  float lift = 0, pitch = 0, roll = 0, yaw = 0;
};

// Flies its object by transform in physics steps while enabled. A kinematic body that static
// colliders block (the scene gives it one) stops it at the ground and walls.
class HeliFlight : public Component {
  HX_COMPONENT(HeliFlight)
 public:
  // The most recently started or enabled helicopter, process-wide; none when it is gone.
  static EngineRef<HeliFlight> current;

  float ClimbSpeed = 10;     // vertical speed at full lift, units per second
  float MaxSpeed = 35;       // horizontal speed at full tilt
  float Response = 1.5f;     // per second: how fast the speeds close on what the controls ask (inertia)
  float TiltMax = 20;        // degrees of pitch and bank at full stick
  float YawRate = 70;        // degrees per second at full yaw
  float Ease = 3;            // attitude easing factor
  float SettleSpeed = 1.5f;  // sink speed with no lift on the ground, so it stays in contact
  float MaxAltitude = 400;   // world height it will not climb above
  bool OnGround = false;     // touching something that counts as ground
  float GroundProbe = 0.3f;  // when switched on: ground this close under its pivot counts as a contact
  // Contacts with objects of this tag are not ground (the game sets its player's tag).
  std::string IgnoreContactTag;
  HeliControls controls;  // set each frame by a control panel; kept until changed

  Vec3 velocity() const { return velocity_; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& c) override;
  void OnCollisionExit(const Collision& c) override;
  void Describe(Fields& f) override;

 private:
  bool CountsAsGround(const Collision& c) const;
  bool ProbeGround() const;
  Vec3 velocity_{};
  float heading_ = 0, pitch_ = 0, bank_ = 0, yawSpeed_ = 0;
  int groundContacts_ = 0;
  bool probed_ = false;
};

// The touch panel: a stick for pitch and roll at the bottom left, lift and yaw buttons at the
// bottom right, held by touches or the pointer; the keyboard and the named axes do the same.
// Feeds the current helicopter while enabled.
class HeliControlPanel : public Component {
  HX_COMPONENT(HeliControlPanel)
 public:
  Texture Up = MakeTexture("HeliUp"), Down = MakeTexture("HeliDown");
  Texture YawLeft = MakeTexture("HeliYawLeft"), YawRight = MakeTexture("HeliYawRight");
  Texture Stick = MakeTexture("HeliMoveRadar");
  float ButtonSize = 0.14f;  // of the screen height
  HeliControls last;         // what the panel gave in the last frame

  struct Layout {
    Rect up, down, yawLeft, yawRight, stick;
  };
  static Layout LayoutFor(int screenW, int screenH, float buttonSize);

  void Update() override;
  void OnGUI() override;
  void OnDisable() override;
  void Describe(Fields& f) override;
};

// Named axes a front end may drive (a gamepad's triggers and right stick), -1..1.
inline constexpr const char* kHeliLiftAxis = "HeliLift";
inline constexpr const char* kHeliYawAxis = "HeliYaw";

// The keys that lift and turn a flown helicopter; the front end sets them from the settings.
struct HeliKeys {
  std::string climb = "Space", descend = "LeftShift", turnLeft = "Q", turnRight = "E";
};
HeliKeys& FlownHeliKeys();

// The desktop's keys and axes for a helicopter: FlownHeliKeys() or "HeliLift" lift and
// "HeliYaw" yaw; pitch and roll come from the "Vertical" and "Horizontal" axes.
HeliControls KeyboardHeliControls();

}  // namespace hx::kits
