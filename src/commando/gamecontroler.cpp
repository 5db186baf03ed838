/*
 * Turns a few static flags into what a commando level shows: hooks, buttons and delayed calls set
 * the flags, and Update reads them every frame to freeze the game, switch panels and write the
 * counters. The statics outlive a scene, so Start puts the flags back before play. Pause, failure
 * and victory are handled in that order, and failure clears the other two. Time scale and audio
 * pause are engine-wide, so the buttons that leave a level release both.
 */
#include "commando/gamecontroler.hpp"

#include "ads/adsfather.hpp"
#include "commando/battle_controler.hpp"
#include "commando/menucontroler.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/input/input.hpp"
#include "platform/services/services.hpp"
#include "progress/keys.hpp"
#include "progress/scene_catalogue.hpp"

namespace heliops {

hx::EngineRef<gamecontroler> gamecontroler::instance;
bool gamecontroler::ispause = false;
bool gamecontroler::isgameover = false;
bool gamecontroler::isgmeclear = false;
int gamecontroler::DeadEnemies = 0;
bool gamecontroler::ShowKillText = false;
int gamecontroler::CurrentLevel = 0;
bool gamecontroler::MissionItemDrop = false;
std::string gamecontroler::GameObjectName;

namespace {

void Show(const hx::Ref<hx::GameObject>& o, bool on) {
  if (hx::GameObject* g = o.get()) g->SetActive(on);
}

void ShowText(const hx::Ref<hx::Text>& t, bool on) {
  if (hx::Text* x = t.get()) x->gameObject().SetActive(on);
}

bool TextShown(const hx::Ref<hx::Text>& t) {
  hx::Text* x = t.get();
  return x && x->gameObject().activeSelf();
}

void Ad(int placement) {
  if (adsfather* a = adsfather::Instance()) a->ShowSequence(placement);
}

void Freeze(bool frozen) {
  hx::Time::SetTimeScale(frozen ? 0.0f : 1.0f);
  hx::AudioListener::SetPause(frozen);
}

// The mission controller of the campaign scene, on whichever object holds it.
MissionDropSites* FindDropSites() {
  for (hx::GameObject* r : hx::Engine::current().roots())
    if (auto* s = r->GetComponentInChildren<MissionDropSites>(false)) return s;
  return nullptr;
}

// A campaign scene without a vehicle switcher counts as on foot, so resumegame brings the touch
// controls back there.
bool CommandoOnFoot() {
  for (hx::GameObject* r : hx::Engine::current().roots())
    if (auto* v = r->GetComponentInChildren<CommandoVehicle>(false)) return v->OnFoot();
  return true;
}

hx::Vec3 PositionOf(hx::GameObject* o) { return o ? o->transform().position() : hx::Vec3{}; }

}  // namespace

void gamecontroler::Start() {
  instance = ref<gamecontroler>();
  hx::Screen::SetSleepTimeout(hx::Screen::kNeverSleep);
  // menucontroler::LevelNumber stores this zero-based index when a mission is chosen.
  CurrentLevel = hx::PlayerPrefs::GetInt(keys::kCurrentLevels, 0);
  DeadEnemies = 0;

  Show(PauseBtn, true);
  Show(gameover, false);
  Show(gameclear, false);
  Show(gamepause, false);
  Show(Minimap, true);

  ispause = isgameover = isgmeclear = MissionItemDrop = false;
  Show(DropButton, false);
  ShowText(KillText, false);
  ShowKillText = false;

  Show(ui2freak, true);
  hx::Time::SetTimeScale(1);
  // Each latch allows its panel one advertisement per level start. Update clears it on first use,
  // because its blocks run again every frame.
  pausead = overad = sucad = true;
  hx::AudioListener::SetPause(false);

  currentSceneIndex = hx::SceneManager::activeSceneIndex();
  LogMissingReferences();
}

// A scene table that lost a reference still plays; the log says what is missing, once.
void gamecontroler::LogMissingReferences() {
  const std::pair<const char*, bool> refs[] = {
      {"gameover", gameover.isNone()},       {"gameclear", gameclear.isNone()}, {"gamepause", gamepause.isNone()},
      {"ui2freak", ui2freak.isNone()},       {"Minimap", Minimap.isNone()},     {"KillText", KillText.isNone()},
      {"KilledEnemy", KilledEnemy.isNone()}, {"PauseBtn", PauseBtn.isNone()},   {"DropButton", DropButton.isNone()},
  };
  for (const auto& [field, missing] : refs)
    if (missing) hx::Debug(std::string("gamecontroler: no ") + field + " in this scene");
}

void gamecontroler::Update() {
  // Escape raises the flag and does not toggle it, so a second press does not resume; resumegame
  // does that.
  if (hx::Input::GetKeyDown("Escape")) ispause = true;

  // This block repeats on every paused frame, so whatever ends the pause must clear ispause, or
  // its changes are overwritten on the next frame.
  if (ispause) {
    ShowKillText = false;
    hx::Time::SetTimeScale(0);
    Show(ui2freak, false);
    Show(Minimap, false);
    Show(gamepause, true);
    Show(PauseBtn, false);
    ShowText(KillText, false);
    hx::AudioListener::SetPause(true);
    if (pausead) {
      pausead = false;
      Ad(1);
    }
  }

  // Standing before the victory block lets failure win: with isgameover and isgmeclear both set,
  // isgmeclear is cleared here, the block below is skipped and the scene is not recorded as
  // cleared.
  if (isgameover) {
    hx::AudioListener::SetPause(true);
    isgmeclear = ShowKillText = ispause = false;
    Show(ui2freak, false);
    Show(Minimap, false);
    hx::Time::SetTimeScale(0);
    Show(PauseBtn, false);
    Show(gameover, true);
    if (overad) {
      overad = false;
      DeadEnemies = 0;
      Ad(2);
    }
  }

  if (isgmeclear) {
    const std::string& scene = hx::SceneManager::activeSceneName();
    hx::PlayerPrefs::SetInt(keys::SceneClearedKey(scene), 1);
    hx::Debug(scene);
    hx::AudioListener::SetPause(true);
    ispause = isgameover = ShowKillText = false;
    Show(ui2freak, false);
    Show(Minimap, false);
    Show(PauseBtn, false);
    hx::Time::SetTimeScale(0);
    Show(gameclear, true);
    if (sucad) {
      // Only a win on the newest open mission advances the counter. With unlocked at 3, winning
      // index 3 stores 4, while replaying index 1 leaves 3. menucontroler::Start enables its
      // buttons up to this number.
      const int unlocked = hx::PlayerPrefs::GetInt(keys::kUnlockedLevels, 0);
      if (hx::SceneManager::activeSceneIndex() == scenes::kCampaignMissionsIndex && CurrentLevel >= unlocked)
        hx::PlayerPrefs::SetInt(keys::kUnlockedLevels, unlocked + 1);
      sucad = false;
      Ad(2);
    }
  }

  // Acts only when the flag and the visible text disagree, so the text is composed at the moment
  // the notice appears, for example "4 Kill".
  if (ShowKillText && !TextShown(KillText)) {
    if (hx::Text* t = KillText.get()) {
      t->gameObject().SetActive(true);
      t->text = std::to_string(DeadEnemies) + " Kill";
    }
  } else if (!ShowKillText && TextShown(KillText)) {
    ShowText(KillText, false);
  }

  if (hx::Text* t = KilledEnemy.get()) {
    std::string s = "Dead " + std::to_string(DeadEnemies);
    // The battle appends its target, so 7 kills of 20 read "Dead 7/20"; elsewhere it is just "Dead
    // 7".
    if (currentSceneIndex == scenes::kBattleIndex)
      if (BattleControler* b = BattleControler::instance.get()) s += "/" + std::to_string(b->EnemyToKill);
    t->text = std::move(s);
  }

  if (MissionItemDrop) {
    Show(DropButton, true);
  } else if (hx::GameObject* d = DropButton.get(); d && d->activeSelf()) {
    d->SetActive(false);
  }

  // Mouse look holds the pointer while the level is played; a panel gives it back. A phone has
  // no pointer to hold.
  const bool playing = !ispause && !isgameover && !isgmeclear;
  hx::Input::LockCursor(playing && hx::Application::platform() != hx::Platform::Android);
}

void gamecontroler::OnApplicationPause(bool paused) {
  // Once the level is decided, losing focus must not put a pause over the result panel. Regaining
  // focus does not resume; the player does.
  if (paused && !isgameover && !isgmeclear) ispause = true;
}

void gamecontroler::OnDestroy() { hx::Input::LockCursor(false); }

void gamecontroler::pausebutton() { ispause = true; }

void gamecontroler::resumegame() {
  ispause = false;
  Show(gamepause, false);
  hx::AudioListener::SetPause(false);
  Show(PauseBtn, true);
  Show(Minimap, true);
  hx::Time::SetTimeScale(1);
  // In the campaign scene the touch controls return only when he is on foot, and stay hidden while
  // he flies. Other scenes do not ask.
  if (hx::SceneManager::activeSceneIndex() != scenes::kCampaignMissionsIndex || CommandoOnFoot()) Show(ui2freak, true);
}

void gamecontroler::retrygame() {
  hx::AudioListener::SetPause(false);
  Show(PauseBtn, true);
  Show(ui2freak, true);
  Show(Minimap, true);
  hx::Time::SetTimeScale(1);
  // Reloading the active index starts the same level again, and its Start resets this class's
  // flags. The battle's death flag is a static of another class, so it is reset separately.
  hx::SceneManager::LoadScene(hx::SceneManager::activeSceneIndex());
  BattleControler::IsPlayerDieInBattle = false;
}

// The panels left time stopped and audio paused; neither is tied to a scene, so both are released
// before another one loads.
void gamecontroler::Leave() { Freeze(false); }

void gamecontroler::gotmenu() {
  Leave();
  hx::SceneManager::LoadScene(scenes::kCommandoMenuIndex);
  Ad(1);
}

void gamecontroler::gotEXPERT() {
  Leave();
  hx::SceneManager::LoadScene(scenes::kBattleIndex);
}

void gamecontroler::gotnext() {
  // The string left in menucontroler tells its Start which panel to open: the mission list after a
  // campaign mission, the mode choice after a battle. From other scenes it stays as it was.
  const int index = hx::SceneManager::activeSceneIndex();
  if (index == scenes::kCampaignMissionsIndex)
    menucontroler::IsNextBtnClicked = "MissionsMode";
  else if (index == scenes::kBattleIndex)
    menucontroler::IsNextBtnClicked = "DeathMatch";
  hx::AudioListener::SetPause(false);
  Show(ui2freak, true);
  hx::Time::SetTimeScale(1);
  hx::SceneManager::LoadScene(scenes::kCommandoMenuIndex);
}

void gamecontroler::ItemDrop() {
  hx::Debug("drop clicked");
  MissionDropSites* sites = FindDropSites();
  if (!sites) {
    hx::Debug("gamecontroler: no mission controller to drop the item for");
    return;
  }
  hx::Engine& e = hx::Engine::current();
  const int current = hx::PlayerPrefs::GetInt(keys::kCurrentLevels, 0);
  // Index 8 is the ninth mission, the one with several sites. The zone's object name picks the
  // site, so "level 9-3" gives k = 2; renaming those scene objects breaks the match.
  if (current == 8) {
    int k = -1;
    if (GameObjectName == "level 9-1") {
      k = 0;
    } else if (GameObjectName == "level 9-2") {
      k = 1;
    } else if (GameObjectName == "level 9-3") {
      k = 2;
      hx::Debug("level 9-3");
    } else if (GameObjectName == "level 9-4") {
      k = 3;
    } else if (GameObjectName == "level 9-5") {
      k = 4;
    }
    if (k >= 0) {
      hx::GameObject* site = sites->LandMinePosition(k);
      hx::GameObject* bomb = sites->DropItem(8);
      // The position is taken before the site is destroyed, because the bomb is placed there
      // afterwards.
      const hx::Vec3 at = PositionOf(site);
      if (site) e.Destroy(site);
      if (bomb) e.Instantiate(bomb, at, hx::Quat{});
    }
    MissionItemDrop = false;
    // This is a reference into the mission controller, so the increment changes its own count. The
    // equality test schedules the win once, as the count goes from 4 to 5.
    int& placed = sites->LandMinesPlaced();
    ++placed;
    if (placed == kBombSites) Invoke("LelelWinDelay", kDropWinDelaySeconds);
    Show(DropButton, false);
    return;
  }
  // The other missions have one item and one destination, so a single drop schedules the win.
  hx::GameObject* item = sites->DropItem(current);
  hx::GameObject* place = sites->DestinationPlace(current);
  if (item && place) e.Instantiate(item, place->transform().position(), hx::Quat{});
  Invoke("LelelWinDelay", kDropWinDelaySeconds);
  Show(DropButton, false);
}

// Raising the flag is enough: the next Update records the win and shows the panel, unless
// isgameover is set too.
void gamecontroler::LelelWinDelay() { isgmeclear = true; }

void gamecontroler::DisableKillText() { ShowKillText = false; }

void gamecontroler::LoseDelay() { isgameover = true; }

// A squad member's death shows the notice without adding to the count. The function is static, so
// it needs instance to schedule the notice's end; without one the count still rises.
void gamecontroler::EnemyKilled(bool isGoodSoilder) {
  if (!isGoodSoilder) ++DeadEnemies;
  ShowKillText = true;
  if (gamecontroler* g = instance.get()) g->Invoke("DisableKillText", kKillTextSeconds);
}

void gamecontroler::CommandoFadedOut() {
  if (hx::SceneManager::activeSceneIndex() == scenes::kBattleIndex) {
    BattleControler::ContinueAfterDeath();
    return;
  }
  if (gamecontroler* g = instance.get()) g->Invoke("LoseDelay", kLoseDelaySeconds);
}

// The name is kept for ItemDrop, which compares it with the bomb site names.
void gamecontroler::EnteredDropZone(const std::string& zone) {
  MissionItemDrop = true;
  GameObjectName = zone;
}

void gamecontroler::LeftDropZone() {
  MissionItemDrop = false;
  GameObjectName.clear();
}

// Invoke is given LelelWinDelay, DisableKillText and LoseDelay as strings that match entries here,
// so a rename has to change both places.
void gamecontroler::Operations(hx::Ops& ops) {
  ops.Add("pausebutton", &gamecontroler::pausebutton);
  ops.Add("resumegame", &gamecontroler::resumegame);
  ops.Add("retrygame", &gamecontroler::retrygame);
  ops.Add("gotmenu", &gamecontroler::gotmenu);
  ops.Add("gotEXPERT", &gamecontroler::gotEXPERT);
  ops.Add("gotnext", &gamecontroler::gotnext);
  ops.Add("ItemDrop", &gamecontroler::ItemDrop);
  ops.Add("LelelWinDelay", &gamecontroler::LelelWinDelay);
  ops.Add("DisableKillText", &gamecontroler::DisableKillText);
  ops.Add("LoseDelay", &gamecontroler::LoseDelay);
}

void gamecontroler::Describe(hx::Fields& f) {
  f.Field("instance", instance);
  f.Field("ispause", ispause);
  f.Field("isgameover", isgameover);
  f.Field("isgmeclear", isgmeclear);
  f.Field("DeadEnemies", DeadEnemies);
  f.Field("ShowKillText", ShowKillText);
  f.Field("CurrentLevel", CurrentLevel);
  f.Field("MissionItemDrop", MissionItemDrop);
  f.Field("GameObjectName", GameObjectName);
  f.Field("gameover", gameover);
  f.Field("gameclear", gameclear);
  f.Field("gamepause", gamepause);
  f.Field("ui2freak", ui2freak);
  f.Field("Minimap", Minimap);
  f.Field("KillText", KillText);
  f.Field("KilledEnemy", KilledEnemy);
  f.Field("PauseBtn", PauseBtn);
  f.Field("DropButton", DropButton);
  f.Field("pausead", pausead);
  f.Field("overad", overad);
  f.Field("sucad", sucad);
  f.Field("currentSceneIndex", currentSceneIndex);
}

}  // namespace heliops
