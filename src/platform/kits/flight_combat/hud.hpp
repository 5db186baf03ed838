// Flight-combat kit: the radar, the target indicator of a cockpit camera, and the camera switcher.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/ui/gui.hpp"

namespace hx::kits {

// Shows objects of the given tags around its aircraft as blips, drawn in its GUI pass while enabled.
class Radar : public Component {
  HX_COMPONENT(Radar)
 public:
  std::vector<std::string> TargetTags;
  float Range = 600;  // world units shown to the rim
  float Size = 160;   // pixels, a square at the top-right corner
  float Top = 10;     // pixels from the top of the screen
  Texture Background;
  Texture Blip;

  struct Contact {
    Vec2 offset;  // -1..1 on both axes: x right of the nose, y ahead
    Ref<GameObject> object;
  };
  // Contacts within range, relative to the aircraft's heading.
  std::vector<Contact> Contacts() const;
  void OnGUI() override;
  void Describe(Fields& f) override;
};

// Marks objects of the given tags that lie in view of its camera, in the GUI pass.
class Indicator : public Component {
  HX_COMPONENT(Indicator)
 public:
  Ref<GameObject> CockpitCamera;  // an object with a Camera; the main camera when none
  std::vector<std::string> TargetTags;
  float Range = 800;
  float MarkerSize = 32;
  Texture Marker;
  int Shown = 0;  // markers drawn in the last pass
  void OnGUI() override;
  void Describe(Fields& f) override;
};

// Keeps one of its camera objects active; SwitchCamera (or Key, when set) moves to the next.
// A camera that is gone (it rode on a destroyed aircraft) hands over to the next one left.
class CameraSwitcher : public Component {
  HX_COMPONENT(CameraSwitcher)
 public:
  std::vector<Ref<GameObject>> Cameras;
  int Index = 0;
  std::string Key;
  void AddCamera(GameObject* camera);
  void Start() override;
  void Update() override;
  void SwitchCamera();
  void SwitchCamera(int index);
  void Operations(Ops& ops) override;
  void Describe(Fields& f) override;

 private:
  void Apply();
};

// A chase view: keeps Offset behind and above its target (in the target's heading frame) and
// looks LookAhead units ahead of it, easing by Ease per second. Stays where it is once the target is gone.
class ChaseView : public Component {
  HX_COMPONENT(ChaseView)
 public:
  Ref<GameObject> Target;
  Vec3 Offset{0, 6, -22};
  float LookAhead = 40;
  float Ease = 6;
  void LateUpdate() override;
  void Describe(Fields& f) override;

 private:
  bool placed_ = false;
};

}  // namespace hx::kits
