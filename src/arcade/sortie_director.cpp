/*
 * Keeps enemies coming at the player in numbered waves. Start settles the sortie number and stored
 * best, then schedules NextWave by name; NextWave calls Spawn once per kind, and Spawn fills
 * Alive. Update prunes Alive and, once it is empty, schedules the next NextWave. The waiting_ flag
 * spans the gap between scheduling and arrival, so one gap schedules one wave, and OnGUI reads it
 * to choose its caption.
 */
#include "arcade/sortie_director.hpp"

#include <algorithm>
#include <cmath>

#include "arcade/game_manager.hpp"
#include "arcade/game_ui.hpp"
#include "flight/damage_manager.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/gui.hpp"
#include "progress/keys.hpp"
#include "progress/scene_catalogue.hpp"

namespace heliops {

// Adds the whole part of the accumulated growth to the first wave's count, then limits it to
// 0..cap. With first 2, grow 0.5 and wave 4, growth is 1.5, which floors to 1 and gives 3. With
// first 0 and grow 0.5, waves 1 and 2 send none and wave 3 sends one.
int SortieDirector::CountFor(int first, float grow, int wave, int cap) {
  if (first <= 0 && grow <= 0) return 0;
  // The small addend keeps a product that rounding left just under a whole number from losing a
  // unit in floor.
  int n = first + static_cast<int>(std::floor(grow * static_cast<float>(std::max(0, wave - 1)) + 1e-4f));
  return std::clamp(n, 0, std::max(0, cap));
}

void SortieDirector::Start() {
  if (Sortie == 0) Sortie = scenes::SortieNumber(hx::SceneManager::activeSceneName()).value_or(0);
  if (auto key = keys::SortieBestKey(Sortie)) Best = hx::PlayerPrefs::GetInt(*key, 0);
  Wave = 0;
  // Set before the first wave exists: Alive is still empty, and Update would otherwise schedule a
  // second NextWave.
  waiting_ = true;
  Invoke("NextWave", 1.0f);  // a moment to find one's bearings
}

void SortieDirector::Update() {
  // Runs ahead of the early returns, so a score gained as the player disappears is still kept.
  KeepBest();
  hx::GameObject* player = hx::FindWithTag("Player");
  if (!player) return;
  if (hx::GameObject* ground = Terrain.get()) {
    hx::Vec3 at = player->transform().position(), g = ground->transform().position();
    // Only x and z follow the player; the terrain keeps its own height.
    ground->transform().SetPosition({at.x, g.y, at.z});
  }
  if (player->transform().position().y < FloorY) {
    // The dead check stops the crash damage from being applied again each frame the wreck stays
    // below FloorY.
    if (auto* damage = player->GetComponent<DamageManager>(); damage && !damage->dead)
      damage->ApplyDamage(CrashDamage, nullptr);
    return;
  }
  std::erase_if(Alive, [](const hx::Ref<hx::GameObject>& r) { return !r; });
  // A wave that spawned nothing also leaves Alive empty, so the next one follows after the same
  // delay.
  if (Alive.empty() && !waiting_) {
    waiting_ = true;
    Invoke("NextWave", WaveDelay);
  }
}

void SortieDirector::OnGUI() {
  auto* ui = hx::Engine::current().FindObjectOfType<GameUI>();
  if (!ui || ui->Mode != GameUI::kPlaying || !hx::FindWithTag("Player")) return;
  const float x = static_cast<float>(hx::Screen::width() / 2 - 120);
  hx::GUI::SetAlignment(hx::TextAnchor::UpperCenter);
  if (waiting_) {
    // Wave goes up only when NextWave runs, so the coming wave is one ahead of the counter.
    hx::GUI::Label({x, 20, 240, 30}, "Wave " + std::to_string(Wave + 1) + " incoming");
  } else if (Wave > 0) {
    hx::GUI::Label({x, 20, 240, 30}, "Wave " + std::to_string(Wave));
  }
}

void SortieDirector::KeepBest() {
  auto* manager = hx::Engine::current().FindObjectOfType<GameManager>();
  if (!manager || manager->Score <= Best) return;
  Best = manager->Score;
  if (auto key = keys::SortieBestKey(Sortie)) hx::PlayerPrefs::SetInt(*key, Best);
}

void SortieDirector::NextWave() {
  // Cleared before the player check: if nobody is there, the number stays put and Update can
  // schedule this wave again once a player is back.
  waiting_ = false;
  hx::GameObject* player = hx::FindWithTag("Player");
  if (!player) return;
  ++Wave;
  // Linear growth: with HpGrow 0.15, wave 3 gives 1.3, so a copy with 100 HP gets 130.
  float hpScale = 1 + HpGrow * static_cast<float>(Wave - 1);
  Spawn(JetTemplate, CountFor(Jets, JetsGrow, Wave, MaxPerKind), hpScale, true, *player);
  Spawn(HeliTemplate, CountFor(Helis, HelisGrow, Wave, MaxPerKind), hpScale, true, *player);
  Spawn(GroundTemplate, CountFor(Ground, GroundGrow, Wave, MaxPerKind), hpScale, false, *player);
  hx::Debug("Sortie wave " + std::to_string(Wave) + ": " + std::to_string(Alive.size()) + " enemies");
}

void SortieDirector::Spawn(const std::string& prefab, int count, float hpScale, bool aircraft, hx::GameObject& player) {
  if (prefab.empty() || count <= 0) return;
  hx::Engine& e = hx::Engine::current();
  if (!e.HasPrefab(prefab)) {
    hx::Debug("SortieDirector: no template '" + prefab + "'");
    return;
  }
  hx::Vec3 at = player.transform().position();
  for (int i = 0; i < count; ++i) {
    float angle = hx::Random::Range(0.0f, 360.0f) * hx::kDeg2Rad;
    // Angle 0 points along +z and 90 degrees along +x, the same convention as the atan2 below.
    hx::Vec3 dir{std::sin(angle), 0, std::cos(angle)};
    hx::Vec3 pos;
    if (aircraft) {
      pos = at + dir * SpawnDistance;
      // Aircraft start at the player's height or 40 above GroundY, whichever is higher, plus up to
      // 40 more.
      pos.y = std::max(at.y, GroundY + 40) + hx::Random::Range(0.0f, 40.0f);
    } else {
      // The inner max keeps the range in order when GroundRadius is set below GroundMin.
      pos = at + dir * hx::Random::Range(GroundMin, std::max(GroundMin, GroundRadius));
      pos.y = GroundY;
    }
    hx::Vec3 face = at - pos;
    // Yaw only, turning the copy towards the player: one placed due +z of the player gets 180
    // degrees.
    float heading = std::atan2(face.x, face.z) * hx::kRad2Deg;
    hx::GameObject* o = e.Instantiate(prefab, pos, hx::Quat::Euler(0, heading, 0));
    if (!o) continue;
    if (!EnemyName.empty()) o->name = EnemyName;
    if (auto* damage = o->GetComponent<DamageManager>())
      damage->HP = static_cast<int>(std::lround(static_cast<float>(damage->HP) * hpScale));
    Alive.push_back(o->ref());
  }
}

// The name must match the string given to Invoke in Start and Update.
void SortieDirector::Operations(hx::Ops& ops) { ops.Add("NextWave", &SortieDirector::NextWave); }

void SortieDirector::Describe(hx::Fields& f) {
  f.Field("Sortie", Sortie);
  f.Field("JetTemplate", JetTemplate);
  f.Field("HeliTemplate", HeliTemplate);
  f.Field("GroundTemplate", GroundTemplate);
  f.Field("Jets", Jets);
  f.Field("Helis", Helis);
  f.Field("Ground", Ground);
  f.Field("JetsGrow", JetsGrow);
  f.Field("HelisGrow", HelisGrow);
  f.Field("GroundGrow", GroundGrow);
  f.Field("HpGrow", HpGrow);
  f.Field("MaxPerKind", MaxPerKind);
  f.Field("EnemyName", EnemyName);
  f.Field("Terrain", Terrain);
  f.Field("Wave", Wave);
  f.Field("Best", Best);
  f.List("Alive", Alive);
}

}  // namespace heliops
