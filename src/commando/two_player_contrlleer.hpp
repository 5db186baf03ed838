// Vehicle switching in the missions scene: the get-in prompt, boarding a helicopter (its camera
// and controls on, the commando riding along), and getting out once it stands on the ground.
#pragma once
#include <string_view>
#include <vector>

#include "commando/gamecontroler.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/render.hpp"

namespace heliops {

class TwoPlayerContrlleer : public hx::Component, public CommandoVehicle {
  HX_COMPONENT(TwoPlayerContrlleer)
 public:
  static hx::EngineRef<TwoPlayerContrlleer> instance;
  static bool ShowGetInBtn;  // the commando aims at a helicopter or a mission item he can use

  bool IsRFPS = true;  // on foot
  hx::Ref<hx::Camera> RfpsCamera;
  hx::Ref<hx::GameObject> HeliCopterCamera;
  hx::Ref<hx::GameObject> RfpsPlayer;
  std::vector<hx::Ref<hx::GameObject>> PlayerLandPosition;  // by helicopter number
  hx::Ref<hx::GameObject> GetOutBtn;
  hx::Ref<hx::GameObject> GetInBtn;
  hx::Ref<hx::GameObject> HeliControler;
  hx::Ref<hx::GameObject> RfpsContrller;
  float cameraDistance = 150;
  // The ride so far has taken the helicopter this high above the ground: getting out can win.
  bool Flown = false;

  static constexpr float kFlyingFarClip = 0.22f;
  static constexpr float kWinDelay = 3;
  static constexpr int kHelicopterMission = 2;
  static constexpr float kAirborneHeight = 5;  // metres above the ground that count as a flight

  void Awake() override;
  void Start() override;
  void Update() override;
  void DisableController();
  void GetOutFromHelicopter();
  void WinDelay();

  // The helicopter pickup's rule when the commando uses it: the helicopter number from its name,
  // its controller on, the commando flying. A name that is no helicopter boards nothing.
  static void Board(hx::GameObject& helicopter);
  // "Mi24" -> 0 ... "Mi24 3" -> 3; -1 for any other name.
  static int HelicopterNumberOf(std::string_view name);

  bool OnFoot() const override { return IsRFPS; }

  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

 private:
  hx::GameObject* LandPoint() const;
  void SetPanel(bool on);
};

}  // namespace heliops
