/*
 * Switches the player between walking and riding a helicopter. Board and GetOutFromHelicopter
 * mostly just change IsRFPS; Update compares that with the helicopter camera's state and brings
 * cameras, controls and buttons into line. FollowTargetCamera::HelicopterNumber, set on boarding,
 * selects the landing point that carries the commando along. A landing after a real flight in the
 * helicopter mission schedules the win.
 */
#include "commando/two_player_contrlleer.hpp"

#include <array>

#include "commando/battle_kit.hpp"
#include "commando/campaign_kit.hpp"
#include "flight/follow_target_camera.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/kits/helicopter/heli_flight.hpp"
#include "progress/keys.hpp"

namespace heliops {

hx::EngineRef<TwoPlayerContrlleer> TwoPlayerContrlleer::instance;
bool TwoPlayerContrlleer::ShowGetInBtn = false;

namespace {

// Acts only on a difference, so Update can call it every frame without switching an object that is
// already in the wanted state.
void Show(const hx::Ref<hx::GameObject>& o, bool on) {
  if (hx::GameObject* g = o.get())
    if (g->activeSelf() != on) g->SetActive(on);
}

bool Shown(const hx::Ref<hx::GameObject>& o) {
  hx::GameObject* g = o.get();
  return g && g->activeSelf();
}

// Height of the helicopter's skids over whatever lies below them.
float HeightAboveGround(const hx::kits::HeliFlight& heli) {
  const hx::Vec3 p = heli.transform().position();
  constexpr float kBelowSkids = 0.05f;  // starts under its own body
  // The ray starts 0.05 below the position, which is added back: a hit at 6 means a height of
  // 6.05. Ground more than 2000 away counts as none and gives 0.
  auto hit = hx::Physics::Raycast(p - hx::Vec3{0, kBelowSkids, 0}, {0, -1, 0}, 2000);
  return hit ? hit->distance + kBelowSkids : 0;  // nothing below: sunk into the ground, not flying
}

}  // namespace

int TwoPlayerContrlleer::HelicopterNumberOf(std::string_view name) {
  // The order is the numbering: each index also selects the helicopter's entry in
  // PlayerLandPosition, so both lists must change together.
  constexpr std::array<std::string_view, 4> kNames = {"Mi24", "Mi24 1", "Mi24 2", "Mi24 3"};
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<int>(i);
  return -1;
}

void TwoPlayerContrlleer::Awake() { instance = ref<TwoPlayerContrlleer>(); }

void TwoPlayerContrlleer::Start() {
  DisableController();
  Show(GetOutBtn, false);
}

void TwoPlayerContrlleer::SetPanel(bool on) {
  // The panel is a component on this same object; it is enabled or disabled, while the object
  // itself stays active.
  if (auto* panel = gameObject().GetComponent<hx::kits::HeliControlPanel>())
    if (panel->enabled() != on) panel->setEnabled(on);
}

void TwoPlayerContrlleer::DisableController() {
  // Helicopters are found upwards from their landing points, so one without a point in this list
  // is not switched off here.
  for (const auto& point : PlayerLandPosition)
    if (hx::GameObject* p = point.get())
      if (auto* heli = p->GetComponentInParent<hx::kits::HeliFlight>()) heli->setEnabled(false);
  SetPanel(false);
  Show(HeliControler, false);
  Show(RfpsContrller, true);
}

// Null when the shared helicopter number has no entry; callers then leave the commando where he
// is.
hx::GameObject* TwoPlayerContrlleer::LandPoint() const {
  const int n = FollowTargetCamera::HelicopterNumber;
  if (n < 0 || n >= static_cast<int>(PlayerLandPosition.size())) return nullptr;
  return PlayerLandPosition[static_cast<std::size_t>(n)].get();
}

void TwoPlayerContrlleer::Update() {
  hx::kits::HeliFlight* heli = hx::kits::HeliFlight::current.get();
  const bool panelUp = gamecontroler::isgameover || gamecontroler::isgmeclear || gamecontroler::ispause;
  Show(GetOutBtn, heli && heli->OnGround && !IsRFPS && !panelUp);

  // The commando takes no orders while he rides: the helicopter's panel has them.
  if (hx::GameObject* player = RfpsPlayer.get()) campaignkit::SetControllable(*player, IsRFPS);
  if (IsRFPS) {
    // The helicopter camera doubles as the memory of the last mode: still shown while on foot
    // means he has just got out, so the far plane is restored once.
    if (Shown(HeliCopterCamera)) {
      Show(HeliCopterCamera, false);
      if (hx::Camera* cam = RfpsCamera.get()) cam->farClipPlane = cameraDistance;
    }
    Show(GetOutBtn, false);
    SetPanel(false);
  } else {
    if (!Shown(HeliCopterCamera)) {
      Show(HeliCopterCamera, true);
      // While he rides, his own camera keeps a far plane of 0.22, which leaves it next to nothing
      // to draw.
      if (hx::Camera* cam = RfpsCamera.get()) cam->farClipPlane = kFlyingFarClip;
      Show(HeliControler, true);
      Show(RfpsContrller, false);
    }
    // Repeated every frame, so the commando travels with the helicopter and is already beside it
    // when he gets out.
    if (hx::GameObject* point = LandPoint())
      if (hx::GameObject* player = RfpsPlayer.get()) battlekit::Teleport(*player, point->transform().position());
    SetPanel(true);
    // Latches for the whole ride: after climbing to 5 and sinking to 1 it is still true. Boarding
    // and getting out clear it.
    if (heli && HeightAboveGround(*heli) >= kAirborneHeight) Flown = true;
  }

  // What he aimed at may be gone (a mission item taken), or he rides: the prompt goes.
  if (!IsRFPS) ShowGetInBtn = false;
  if (ShowGetInBtn)
    if (hx::GameObject* player = RfpsPlayer.get())
      if (!campaignkit::AimsAtUsable(*player)) ShowGetInBtn = false;
  if (ShowGetInBtn) {
    Show(GetInBtn, true);
    hx::Debug("show btn");
  } else {
    Show(GetInBtn, false);
    hx::Debug("Hide btn");
  }
}

void TwoPlayerContrlleer::GetOutFromHelicopter() {
  if (hx::GameObject* point = LandPoint())
    if (hx::GameObject* player = RfpsPlayer.get()) battlekit::Teleport(*player, point->transform().position());
  const hx::kits::HeliFlight* heli = hx::kits::HeliFlight::current.get();
  // Must be worked out before the next lines overwrite IsRFPS and Flown. With no current
  // helicopter the landing is taken as given; the ground test decides only the win, not whether he
  // gets out.
  const bool landedAfterFlight = !IsRFPS && Flown && (!heli || heli->OnGround);
  IsRFPS = true;
  Flown = false;
  // Puts the walking controls back at once; the camera and its far plane follow in the next
  // Update.
  DisableController();
  // Boarding and stepping straight out again is no flight: only a landing after one wins.
  if (landedAfterFlight && hx::PlayerPrefs::GetInt(keys::kCurrentLevels, 0) == kHelicopterMission)
    Invoke("WinDelay", kWinDelay);
}

// Mission 2 is won here, since MissionController's ObjectiveMet always returns false for it.
void TwoPlayerContrlleer::WinDelay() { gamecontroler::isgmeclear = true; }

void TwoPlayerContrlleer::Board(hx::GameObject& helicopter) {
  const int n = HelicopterNumberOf(helicopter.name);
  if (n >= 0) {
    // Set before IsRFPS turns false, so that the next Update already moves the commando to the
    // right landing point.
    FollowTargetCamera::HelicopterNumber = n;
    if (auto* heli = helicopter.GetComponent<hx::kits::HeliFlight>()) heli->setEnabled(true);
  }
  hx::Debug(helicopter.name);
  if (TwoPlayerContrlleer* me = instance.get()) {
    me->IsRFPS = false;
    // Each ride must earn its own flight; height reached on an earlier one does not carry over.
    me->Flown = false;
  }
}

void TwoPlayerContrlleer::Operations(hx::Ops& ops) {
  ops.Add("GetOutFromHelicopter", &TwoPlayerContrlleer::GetOutFromHelicopter);
  ops.Add("WinDelay", &TwoPlayerContrlleer::WinDelay);
  ops.Add("DisableController", &TwoPlayerContrlleer::DisableController);
}

void TwoPlayerContrlleer::Describe(hx::Fields& f) {
  f.Field("ShowGetInBtn", ShowGetInBtn);
  f.Field("IsRFPS", IsRFPS);
  f.Field("RfpsCamera", RfpsCamera);
  f.Field("HeliCopterCamera", HeliCopterCamera);
  f.Field("RfpsPlayer", RfpsPlayer);
  f.List("PlayerLandPosition", PlayerLandPosition);
  f.Field("GetOutBtn", GetOutBtn);
  f.Field("GetInBtn", GetInBtn);
  f.Field("HeliControler", HeliControler);
  f.Field("RfpsContrller", RfpsContrller);
  f.Field("cameraDistance", cameraDistance);
  f.Field("Flown", Flown);
}

}  // namespace heliops
