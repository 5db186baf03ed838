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
  float Range = 600;          // world units shown to the rim
  float Size = 160;           // pixels, a square at the top-right corner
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

// Keeps one of its camera objects active; SwitchCamera moves to the next.
class CameraSwitcher : public Component {
  HX_COMPONENT(CameraSwitcher)
 public:
  std::vector<Ref<GameObject>> Cameras;
  int Index = 0;
  void Start() override;
  void SwitchCamera();
  void SwitchCamera(int index);
  void Operations(Ops& ops) override;
  void Describe(Fields& f) override;

 private:
  void Apply();
};

}  // namespace hx::kits
