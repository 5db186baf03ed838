/*
 * Runs a battle against the clock that can span several loads of the same scene. Awake takes one
 * of two paths, chosen by the static IsPlayerDieInBattle: a fresh start resets the stored state,
 * while a return after death restores clock, weapons and positions from PlayerPrefs and moves on
 * to the next spawn slot. Update drives the clock and watches the kill count, reporting the
 * outcome through gamecontroler's static flags. ContinueAfterDeath closes the loop by setting the
 * flag, saving the squad and reloading.
 */
#include "commando/battle_controler.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "commando/battle_kit.hpp"
#include "commando/gamecontroler.hpp"
#include "platform/engine/prefs.hpp"
#include "progress/keys.hpp"

namespace heliops {

hx::EngineRef<BattleControler> BattleControler::instance;
bool BattleControler::IsPlayerDieInBattle = false;
bool BattleControler::Solilder1Alive = true;
bool BattleControler::Solilder2Alive = true;
bool BattleControler::Solilder3Alive = true;
bool BattleControler::Solilder4Alive = true;

namespace {

void MoveTo(hx::GameObject* o, hx::Vec3 p) {
  if (o) battlekit::Teleport(*o, p);
}

// A coordinate that was never stored reads as 0.
hx::Vec3 StoredSquadPosition(int n) {
  hx::Vec3 p;
  if (auto k = keys::SquadKey(n, keys::Axis::X)) p.x = hx::PlayerPrefs::GetFloat(*k, 0);
  if (auto k = keys::SquadKey(n, keys::Axis::Y)) p.y = hx::PlayerPrefs::GetFloat(*k, 0);
  if (auto k = keys::SquadKey(n, keys::Axis::Z)) p.z = hx::PlayerPrefs::GetFloat(*k, 0);
  return p;
}

void StoreSquadPosition(int n, hx::Vec3 p) {
  if (auto k = keys::SquadKey(n, keys::Axis::X)) hx::PlayerPrefs::SetFloat(*k, p.x);
  if (auto k = keys::SquadKey(n, keys::Axis::Y)) hx::PlayerPrefs::SetFloat(*k, p.y);
  if (auto k = keys::SquadKey(n, keys::Axis::Z)) hx::PlayerPrefs::SetFloat(*k, p.z);
}

}  // namespace

hx::GameObject* BattleControler::Soilder(int n) const {
  switch (n) {
    case 1:
      return Soilder1.get();
    case 2:
      return Soilder2.get();
    case 3:
      return Soilder3.get();
    case 4:
      return Soilder4.get();
    default:
      return nullptr;
  }
}

// Returns a reference so callers can set the flag as well as read it. Numbers outside 1-3 all land
// on the fourth member's flag, so callers must check the range first.
bool& BattleControler::Alive(int n) {
  switch (n) {
    case 1:
      return Solilder1Alive;
    case 2:
      return Solilder2Alive;
    case 3:
      return Solilder3Alive;
    default:
      return Solilder4Alive;
  }
}

void BattleControler::Awake() {
  // Lets the static ContinueAfterDeath reach the battle of the loaded scene.
  instance = ref<BattleControler>();
  LogMissingReferences();
  // On a fresh start the enemies stay hidden until CheckHaveWeapons runs, which also takes the
  // inactive container as the sign that the draw is still to be made.
  if (hx::GameObject* c = GameObjectContainAllEnemy.get()) c->SetActive(false);

  if (!IsPlayerDieInBattle) {
    // A fresh battle: whoever fell in the last run stands again, and no old death spot is kept.
    for (int n = 1; n <= 4; ++n) Alive(n) = true;
    ResetWeapons();
    hx::PlayerPrefs::SetFloat(keys::kTimeLeft, timeleft);
    if (!hx::PlayerPrefs::HasKey(keys::kPositionsOfPlayer)) hx::PlayerPrefs::SetInt(keys::kPositionsOfPlayer, 0);
    // A stored slot 3 goes back to 0 here; 0-2 stay, and the first death then moves on to the
    // following slot.
    if (hx::PlayerPrefs::GetInt(keys::kPositionsOfPlayer, 0) > 2) hx::PlayerPrefs::SetInt(keys::kPositionsOfPlayer, 0);
    return;
  }

  // Active from here on, so a later CheckHaveWeapons skips its own draw.
  if (hx::GameObject* c = GameObjectContainAllEnemy.get()) c->SetActive(true);
  RendomAciveEnemy();
  timeleft = hx::PlayerPrefs::GetFloat(keys::kTimeLeft, 0);
  for (int n = 1; n <= 4; ++n) Alive(n) = true;
  // The slot advances by one per death and wraps: 1 becomes 2, 3 becomes 0, and -5 also becomes 0.
  const int last = hx::PlayerPrefs::GetInt(keys::kPositionsOfPlayer, 0);
  // A stored slot outside 0-3 (an old or edited save) starts the rotation again.
  const int s = last >= 0 && last < kSpawnSlots - 1 ? last + 1 : 0;
  // Must be stored before changeSoilderPositions, which reads the slot back from the prefs.
  hx::PlayerPrefs::SetInt(keys::kPositionsOfPlayer, s);
  if (static_cast<std::size_t>(s) < PlayerPosition.size())
    if (hx::GameObject* slot = PlayerPosition[static_cast<std::size_t>(s)].get())
      MoveTo(RFPSPlayer.get(), slot->transform().position());
  SetWeapons();
  changeSoilderPositions();
}

// Only reports. The code that uses these references checks them again, so a scene lacking some of
// them still runs with those parts skipped.
void BattleControler::LogMissingReferences() {
  const std::pair<const char*, bool> refs[] = {
      {"Soilder1", Soilder1.isNone()},     {"Soilder2", Soilder2.isNone()},
      {"Soilder3", Soilder3.isNone()},     {"Soilder4", Soilder4.isNone()},
      {"RFPSPlayer", RFPSPlayer.isNone()}, {"timer", timer.isNone()},
      {"FPSWeapons", FPSWeapons.isNone()}, {"GameObjectContainAllEnemy", GameObjectContainAllEnemy.isNone()},
  };
  for (const auto& [field, missing] : refs)
    if (missing) hx::Debug(std::string("BattleControler: no ") + field + " in this scene");
  for (std::size_t i = 0; i < PlayerPosition.size(); ++i)
    if (PlayerPosition[i].isNone()) hx::Debug("BattleControler: no PlayerPosition " + std::to_string(i));
  if (PlayerPosition.size() < kSpawnSlots) hx::Debug("BattleControler: fewer than 4 spawn slots");
}

void BattleControler::Update() {
  if (gamecontroler::isgmeclear || gamecontroler::ispause || gamecontroler::isgameover) {
    // While the battle is cleared, paused or over, the clock is hidden and timeleft stands still.
    if (hx::Text* t = timer.get()) t->gameObject().SetActive(false);
  } else {
    if (hx::Text* t = timer.get()) t->gameObject().SetActive(true);
    timercontroler();
  }
  if (gamecontroler::DeadEnemies >= EnemyToKill) {
    Invoke("winDelay", kWinDelaySeconds);
    // Zeroing the count keeps a target above zero from being met again on the next frame, which
    // would schedule another winDelay.
    gamecontroler::DeadEnemies = 0;
  }
}

// Hides randomly chosen enemies so that about EnemyToKill remain. With 20 enemies and a target of
// 12, n is 8 and 8 are hidden. With 40 and a target of 10, n is 30, but only indices 1-28 can be
// drawn, so 28 are hidden and 12 remain.
void BattleControler::RendomAciveEnemy() {
  AllEnemy.clear();
  if (hx::GameObject* c = GameObjectContainAllEnemy.get()) AllEnemy = battlekit::EnemiesUnder(*c);
  const int count = static_cast<int>(AllEnemy.size());
  const int n = count - EnemyToKill;
  hx::Debug(std::to_string(n) + "enemy");

  // The draw never picks enemy 0 (the list starts full of zeros) nor one past the container or
  // past 28; a scene with too few enemies for its target gets what there is, not an endless draw.
  const int drawable = std::max(0, std::min(count, kDrawRange) - 1);
  const int draws = std::clamp(n, 0, drawable);
  if (draws < n)
    hx::Debug("BattleControler: " + std::to_string(count) + " enemies and a target of " + std::to_string(EnemyToKill) +
              " leave only " + std::to_string(draws) + " to hide");

  // A target above the enemy count makes n negative; the max keeps it from turning into a huge
  // size in the cast.
  std::vector<int> drawn(static_cast<std::size_t>(std::max(n, 0)), 0);
  for (int index = 0; index < draws; ++index) {
    int pick;
    // Draws again while the number is past the list or already in drawn. The cap on draws leaves
    // at least one free index for each pass, so the loop can end: with 5 enemies the usable picks
    // are 1-4 and at most 4 are drawn.
    do {
      pick = hx::Random::Range(0, kDrawRange);
    } while (pick >= count || std::find(drawn.begin(), drawn.end(), pick) != drawn.end());
    drawn[static_cast<std::size_t>(index)] = pick;
    if (hx::GameObject* enemy = AllEnemy[static_cast<std::size_t>(pick)].get()) enemy->SetActive(false);
    hx::Debug(std::to_string(pick));
  }
}

void BattleControler::CheckHaveWeapons() {
  // The enemies are drawn once a load: a second draw would hide more of them than the kill
  // target leaves, and the battle could no longer be won.
  if (hx::GameObject* c = GameObjectContainAllEnemy.get(); c && !c->activeSelf()) {
    c->SetActive(true);
    RendomAciveEnemy();
  }
  // Flags are only ever raised here; a weapon no longer owned keeps its 1 until ResetWeapons.
  for (std::size_t i = 0; i < Weapons.size(); ++i)
    if (hx::GameObject* w = Weapons[i].get())
      if (battlekit::Owned(*w)) hx::PlayerPrefs::SetInt(keys::HasWeaponsKey(static_cast<int>(i)), 1);
}

void BattleControler::ResetWeapons() {
  for (std::size_t i = 0; i < Weapons.size(); ++i) hx::PlayerPrefs::SetInt(keys::HasWeaponsKey(static_cast<int>(i)), 0);
}

void BattleControler::SetWeapons() {
  for (std::size_t i = 0; i < Weapons.size(); ++i) {
    if (hx::PlayerPrefs::GetInt(keys::HasWeaponsKey(static_cast<int>(i)), 0) != 1) continue;
    if (hx::GameObject* w = Weapons[i].get()) battlekit::SetOwned(*w, true);
    // Later entries overwrite earlier ones, so the highest stored weapon among the first four
    // wins: flags at 0 and 2 give 3, then 5. Weapons from index 4 on are handed back without
    // changing the choice, and with no flag set FirstWeapon keeps its value.
    if (i < 4) FirstWeapon = 3 + static_cast<int>(i);
  }
  if (Weapons.empty()) return;
  if (hx::GameObject* holder = FPSWeapons.get()) battlekit::SetFirstWeapon(*holder, FirstWeapon);
}

// Skips the fallen, whose death spot SavePositionOfSoilder has already stored and must not be
// overwritten.
void BattleControler::SetGoodSoildersPosition() {
  for (int n = 1; n <= 4; ++n)
    if (Alive(n))
      if (hx::GameObject* o = Soilder(n)) StoreSquadPosition(n, o->transform().position());
}

// Sends each member to the spawn slot of the same index, except the one whose slot the commando
// has just taken in Awake; that one goes to its stored position instead. With slot 2, member 3
// uses the stored position while members 1, 2 and 4 go to slots 0, 1 and 3.
void BattleControler::changeSoilderPositions() {
  const int s = hx::PlayerPrefs::GetInt(keys::kPositionsOfPlayer, 0);
  for (int i = 0; i < kSpawnSlots; ++i) {
    hx::GameObject* member = Soilder(i + 1);
    if (!member) continue;
    if (i == s) {
      MoveTo(member, StoredSquadPosition(i + 1));
    } else if (static_cast<std::size_t>(i) < PlayerPosition.size()) {
      if (hx::GameObject* home = PlayerPosition[static_cast<std::size_t>(i)].get())
        MoveTo(member, home->transform().position());
    }
  }
}

// 125.7 gives 2 minutes and 5 seconds, "02:05". Negative readings show "00:00", and minutes may
// take more than two digits: 6000 gives "100:00".
std::string BattleControler::ClockText(float seconds) {
  const double t = std::max(0.0, static_cast<double>(seconds));
  const auto m = static_cast<long long>(std::floor(t / 60));
  const auto s = static_cast<long long>(std::floor(t - 60.0 * static_cast<double>(m)));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", m, s);
  return buf;
}

void BattleControler::timercontroler() {
  timeleft -= hx::Time::deltaTime();
  // Stored each time the clock advances, so the load after a death resumes from the last reading.
  hx::PlayerPrefs::SetFloat(keys::kTimeLeft, timeleft);
  if (hx::Text* t = timer.get()) t->text = ClockText(timeleft);
  // Under a second left, or a frame that stepped past zero, is the time-out.
  if (timeleft < 1) {
    // Also stops the clock, since Update no longer calls this method once the flag is up. The
    // limit of 1 matches the display, which reads "00:00" from there down.
    gamecontroler::isgameover = true;
    // The next load is then a fresh battle rather than a continuation.
    IsPlayerDieInBattle = false;
  }
}

void BattleControler::winDelay() { gamecontroler::isgmeclear = true; }

void BattleControler::SavePositionOfSoilder(int n, hx::Vec3 position) {
  // Needed because Alive would map a stray number to the fourth member.
  if (n < 1 || n > 4) return;
  Alive(n) = false;
  StoreSquadPosition(n, position);
}

void BattleControler::ContinueAfterDeath() {
  // Flag and positions must be in place before the reload, because the new scene's Awake reads
  // both.
  IsPlayerDieInBattle = true;
  if (BattleControler* b = instance.get()) b->SetGoodSoildersPosition();
  hx::SceneManager::LoadScene(hx::SceneManager::activeSceneIndex());
}

// "winDelay" must stay registered under the exact name that Update passes to Invoke.
void BattleControler::Operations(hx::Ops& ops) {
  ops.Add("CheckHaveWeapons", &BattleControler::CheckHaveWeapons);
  ops.Add("SetGoodSoildersPosition", &BattleControler::SetGoodSoildersPosition);
  ops.Add("winDelay", &BattleControler::winDelay);
  ops.Add("RendomAciveEnemy", &BattleControler::RendomAciveEnemy);
  ops.Add("SetWeapons", &BattleControler::SetWeapons);
  ops.Add("ResetWeapons", &BattleControler::ResetWeapons);
  ops.Add("changeSoilderPositions", &BattleControler::changeSoilderPositions);
  ops.Add("timercontroler", &BattleControler::timercontroler);
}

void BattleControler::Describe(hx::Fields& f) {
  f.Field("instance", instance);
  f.Field("IsPlayerDieInBattle", IsPlayerDieInBattle);
  f.Field("Solilder1Alive", Solilder1Alive);
  f.Field("Solilder2Alive", Solilder2Alive);
  f.Field("Solilder3Alive", Solilder3Alive);
  f.Field("Solilder4Alive", Solilder4Alive);
  f.Field("Soilder1", Soilder1);
  f.Field("Soilder2", Soilder2);
  f.Field("Soilder3", Soilder3);
  f.Field("Soilder4", Soilder4);
  f.List("PlayerPosition", PlayerPosition);
  f.Field("RFPSPlayer", RFPSPlayer);
  f.Field("timeleft", timeleft);
  f.Field("timer", timer);
  f.Field("FPSWeapons", FPSWeapons);
  f.List("Weapons", Weapons);
  f.Field("FirstWeapon", FirstWeapon);
  f.Field("EnemyToKill", EnemyToKill);
  f.Field("GameObjectContainAllEnemy", GameObjectContainAllEnemy);
  f.List("AllEnemy", AllEnemy);
}

}  // namespace heliops
