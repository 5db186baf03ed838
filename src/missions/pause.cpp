/*
 * Keeps a mission's interruptions in three flags: p for a pause, Gameover and MissionComplete for
 * the two ends. Calling pause sets p and shows the menu at once, but time stops 0.4 s later,
 * through Timing. Calling unpause works only on a frozen game and not after an end, so Menu and
 * Restart also call Thaw, which clears a freeze already made or still pending. Awake notes the
 * cash at the start; Missioncomplete settles against it and saves the new sum.
 */
#include "missions/pause.hpp"

#include "flight/ammo_used_cost.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/flight_combat/flight_combat.hpp"
#include "progress/keys.hpp"
#include "progress/scene_catalogue.hpp"

namespace heliops {

namespace {
void Show(const hx::Ref<hx::GameObject>& o, bool on) {
  if (hx::GameObject* g = o.get()) g->SetActive(on);
}
void SetText(const hx::Ref<hx::Text>& t, const std::string& s) {
  if (hx::Text* x = t.get()) x->text = s;
}
std::string Dollars(int v) { return std::to_string(v) + " $"; }
}  // namespace

const std::vector<std::string>& Pause::AllTips() {
  static const std::vector<std::string> tips = {
      "TIP : Calliberate for better control",   "TIP : Use Guided missiles when required",
      "TIP : Upgrade heli for deadly missions", "TIP : Use ammo efficiently",
      "TIP : Be aware of missile turrets.",     "TIP : Destroy turrets from safe distance",
  };
  return tips;
}

void Pause::Awake() {
  // The baseline for Missioncomplete, which takes the growth of kCash since this read as the
  // destruction cash.
  PreviousCash = hx::PlayerPrefs::GetInt(keys::kCash, 0);
  hx::Debug("hide banner");
  // A missing entry counts as sound on; only a stored 0 mutes.
  if (hx::PlayerPrefs::GetInt(keys::kSound, 1) == 0) hx::AudioListener::SetVolume(0);
}

void Pause::Start() {
  p = Gameover = MissionComplete = false;
  Tips = AllTips();
}

void Pause::Update() {
  if (!hx::Input::GetKeyDown("Escape")) return;
  // Once Gameover or MissionComplete is set, pause and unpause both return early, so Escape
  // neither opens nor closes the menu on an end screen.
  if (p) {
    unpause();
  } else {
    pause();
  }
}

void Pause::OnApplicationPause(bool paused) {
  if (paused && !p && !Gameover && !MissionComplete) pause();
}

void Pause::OnDestroy() { Thaw(); }

// Undoes a pause whatever its stage, the freeze still to come included.
void Pause::Thaw() {
  // A Timing still pending would otherwise stop time again after the scale went back to 1.
  CancelInvoke("Timing");
  hx::Time::SetTimeScale(1);
  hx::AudioListener::SetPause(false);
}

void Pause::ClickSound() {
  if (hx::PlayerPrefs::GetInt(keys::kSound, 1) == 1 && !click.empty()) hx::PlayClipAtPoint(click, hx::Vec3{});
}

// The radar rides on the player's helicopter; no player, no switch.
void Pause::SetRadar(bool on) {
  hx::GameObject* player = hx::FindWithTag("Player");
  if (!player) return;
  if (auto* radar = player->GetComponentInChildren<hx::kits::Radar>(true)) radar->setEnabled(on);
}

const std::string& Pause::RandomTip() {
  // An empty list is refilled first, so there is a tip to pick; the index also relies on Range
  // leaving out its upper bound.
  if (Tips.empty()) Tips = AllTips();
  return Tips[static_cast<std::size_t>(hx::Random::Range(0, static_cast<int>(Tips.size())))];
}

void Pause::pause() {
  hx::Debug("pause button");
  ClickSound();
  if (Gameover || MissionComplete) return;
  // p is set right away, so losing the focus within these 0.4 s does not start a second pause.
  Invoke("Timing", 0.4f);
  p = true;
  SetRadar(false);
  hx::AudioListener::SetPause(true);
  Show(PauseMenu, true);
  Show(TopBar, false);
  SetText(PauseTip, RandomTip());
}

// The zero scale is also the sign unpause looks for before it resumes.
void Pause::Timing() { hx::Time::SetTimeScale(0); }

void Pause::unpause() {
  // Only a frozen game resumes: during the 0.4 s before the freeze and on the end dialogs the
  // request is dropped, not queued.
  if (Gameover || MissionComplete || hx::Time::timeScale() != 0) return;
  hx::Debug("unpausen hide banner");
  hx::Time::SetTimeScale(1);
  SetRadar(true);
  hx::AudioListener::SetPause(false);
  p = false;
  Show(PauseMenu, false);
  Show(TopBar, true);
}

void Pause::Resume() {
  ClickSound();
  unpause();
}

void Pause::Menu() {
  ClickSound();
  unpause();
  Thaw();  // pressed before the freeze, unpause refuses
  hx::SceneManager::LoadScene(scenes::kStoreScene);
}

void Pause::Restart() {
  ClickSound();
  unpause();
  Thaw();
  hx::SceneManager::LoadScene(hx::SceneManager::activeSceneIndex());
}

void Pause::next() {
  // Where no mission follows, NextMission yields nothing and the current scene stays.
  if (auto n = scenes::NextMission(hx::SceneManager::activeSceneName())) hx::SceneManager::LoadScene(*n);
}

void Pause::GameOver() {
  Show(TopBar, false);
  SetRadar(false);
  Show(GameOverDialog, true);
  Gameover = true;
  SetText(gameOverTip, RandomTip());
  hx::Debug("level fail/ game over");
}

// Must run once per mission, which chk in MissionCompleteController sees to: it saves the new
// cash, and a second run would take the first reward for destruction cash.
void Pause::Missioncomplete() {
  Show(TopBar, false);
  SetRadar(false);
  Show(MissionCompdialog, true);
  MissionComplete = true;

  SetText(PreviousCashText, Dollars(PreviousCash));
  DestructionCash = hx::PlayerPrefs::GetInt(keys::kCash, 0) - PreviousCash;
  SetText(DestructionCashText, Dollars(DestructionCash));
  AmmoUsedCash = 0;
  if (hx::GameObject* player = hx::FindWithTag("Player"))
    if (auto* cost = player->GetComponent<AmmoUsedCost>()) AmmoUsedCash = cost->AmmoUsedPrice;
  SetText(AmmoUsedText, Dollars(AmmoUsedCash));
  MissionRewardCash = hx::Random::Range(30000, 50000);
  SetText(MissionRewardText, Dollars(MissionRewardCash));
  // With 10000 at the start, 12500 now, a reward of 40000 and ammo for 800: 10000 + 2500 + 40000 -
  // 800 = 51700. The saved cash does not go below 0.
  TotalCash = PreviousCash + DestructionCash + MissionRewardCash - AmmoUsedCash;
  hx::PlayerPrefs::SetInt(keys::kCash, TotalCash > 0 ? TotalCash : 0);
  SetText(TotalCashText, Dollars(TotalCash));
  p = true;
}

void Pause::Operations(hx::Ops& ops) {
  ops.Add("pause", &Pause::pause);
  ops.Add("unpause", &Pause::unpause);
  ops.Add("Timing", &Pause::Timing);
  ops.Add("Resume", &Pause::Resume);
  ops.Add("Menu", &Pause::Menu);
  ops.Add("Restart", &Pause::Restart);
  ops.Add("next", &Pause::next);
  ops.Add("GameOver", &Pause::GameOver);
  ops.Add("Missioncomplete", &Pause::Missioncomplete);
}

void Pause::Describe(hx::Fields& f) {
  f.Field("p", p);
  f.Field("Gameover", Gameover);
  f.Field("MissionComplete", MissionComplete);
  f.Field("TopBar", TopBar);
  f.Field("PauseMenu", PauseMenu);
  f.Field("GameOverDialog", GameOverDialog);
  f.Field("MissionCompdialog", MissionCompdialog);
  f.Field("click", click);
  f.Field("PauseTip", PauseTip);
  f.Field("gameOverTip", gameOverTip);
  f.Field("PreviousCashText", PreviousCashText);
  f.Field("DestructionCashText", DestructionCashText);
  f.Field("AmmoUsedText", AmmoUsedText);
  f.Field("MissionRewardText", MissionRewardText);
  f.Field("TotalCashText", TotalCashText);
  f.List("Tips", Tips);
  f.Field("PreviousCash", PreviousCash);
  f.Field("DestructionCash", DestructionCash);
  f.Field("AmmoUsedCash", AmmoUsedCash);
  f.Field("MissionRewardCash", MissionRewardCash);
  f.Field("TotalCash", TotalCash);
}

}  // namespace heliops
