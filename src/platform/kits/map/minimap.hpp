// Map kit: markers on objects and the minimap that shows them around the player.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/kits/hooks.hpp"
#include "platform/ui/gui.hpp"
#include "platform/ui/ui.hpp"

namespace hx::kits {

// Marks its object on the minimap while enabled (switching the marker off is disabling it).
// Besides the icon it carries three hook points:
//   - the kill hook: HideEnemy hides the marker and runs onKill; the character-damage component of a
//     marked character calls it when the character dies;
//   - the drop-zone trigger: with DropZone set, a collider whose object has ZoneTag entering or leaving
//     the trigger volume of the marker's object runs onZoneEnter / onZoneExit;
//   - onDestroyed, when the marked object is destroyed during play (not when its scene is unloaded).
class MinimapMarker : public Component {
  HX_COMPONENT(MinimapMarker)
 public:
  Texture Icon = MakeTexture("blip");
  float IconSize = 12;    // pixels at a 720-pixel-high screen
  bool PinToRim = false;  // beyond the map's range it stays on the rim, in its direction
  // Flags the game's rules read; the kit gives them no meaning of its own.
  bool isZombieDog = false;
  bool isGoodSoilder = false;
  bool DropZone = false;
  std::string ZoneTag = "Player";

  Hook<MinimapMarker&> onKill;
  Hook<MinimapMarker&, GameObject& /*who*/> onZoneEnter;
  Hook<MinimapMarker&, GameObject& /*who*/> onZoneExit;
  Hook<MinimapMarker&> onDestroyed;

  // The kill hook: hides the marker, then runs onKill (each call runs it).
  void HideEnemy();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerStay(GameObject& other) override;
  void OnTriggerExit(GameObject& other) override;
  void Operations(Ops& ops) override;
  void Describe(Fields& f) override;

  // The enabled markers of the loaded scene, in the order they were enabled (kept up by the markers).
  static const std::vector<Ref<MinimapMarker>>& All();

 private:
  // Who is inside the drop zone, and the physics step that last said so: one that leaves without an exit
  // (its body was made anew, disabled or destroyed) is let out when the steps stop seeing it.
  struct Occupant {
    Ref<GameObject> who;
    uint64_t seen = 0;
  };
  bool Counts(GameObject& other) const;
  void Leave(std::size_t i);
  std::vector<Occupant> inside_;
  uint64_t steps_ = 0;
};

// A top-down view around the player: the player at the centre, heading up when RotateWithPlayer, the
// markers within Range as icons. Drawn in the GUI pass at the top-right corner while enabled; the icon
// positions are data (Blips) a test can read.
class Minimap : public Component {
  HX_COMPONENT(Minimap)
 public:
  Ref<GameObject> Player;  // the active object tagged "Player" when none (looked up at most once a second)
  float Range = 80;        // world units from the centre to the rim
  float Size = 180;        // pixels across at a 720-pixel-high screen (scaled with the height)
  float Margin = 16;       // pixels from the screen's top and right edges, scaled likewise
  bool RotateWithPlayer = true;
  Texture Background = MakeTexture("minimap");
  Texture PlayerIcon = MakeTexture("crosshair");

  struct Blip {
    Vec2 offset;  // -1..1 on both axes: x right, y ahead (or north)
    Rect rect;    // where the icon is drawn, GUI pixels
    Ref<MinimapMarker> marker;
    bool pinned = false;  // beyond the range, held on the rim
  };
  // The blips of the last refresh (the GUI pass, or Refresh).
  const std::vector<Blip>& Blips() const { return blips_; }
  // Recomputes the blips for a screen size; the GUI pass does it every frame.
  void Refresh(int screenWidth, int screenHeight);
  Rect Frame(int screenWidth, int screenHeight) const;

  void OnGUI() override;
  void Describe(Fields& f) override;

 private:
  GameObject* FindPlayer();
  std::vector<Blip> blips_;
  double nextSearch_ = -1;
};

}  // namespace hx::kits
