// Runs an arcade sortie: sends the enemies in waves (each one larger and tougher than the last,
// the next once the last is gone), crashes a player who flies into the ground, and keeps the
// sortie's best score in the progress store.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

namespace heliops {

class SortieDirector : public hx::Component {
  HX_COMPONENT(SortieDirector)
 public:
  int Sortie = 0;  // 1-12; 0: the loaded scene's sortie number
  // Enemy templates (registered prefab names); an empty one sends none of its kind.
  std::string JetTemplate, HeliTemplate, GroundTemplate;
  // The first wave, and what each later wave adds (fractions add up over waves).
  int Jets = 1, Helis = 0, Ground = 2;
  float JetsGrow = 0.5f, HelisGrow = 0.5f, GroundGrow = 1;
  float HpGrow = 0.15f;       // enemy hit points grow by this part of theirs per wave
  int MaxPerKind = 12;        // no wave sends more of one kind
  float SpawnDistance = 650;  // aircraft arrive this far from the player
  float GroundRadius = 450;   // ground targets appear within this of the player, and
  float GroundMin = 180;      // at least this far from it
  float GroundY = 0;
  float FloorY = 3;     // the player crashes below this height
  float WaveDelay = 4;  // seconds between a wave's end and the next
  int CrashDamage = 100000;
  std::string EnemyName = "Enemy";  // what the copies are called; empty keeps the copy's name
  hx::Ref<hx::GameObject> Terrain;  // kept under the player, so the field never ends

  int Wave = 0;  // the wave in the air, from 1
  int Best = 0;  // the best score kept for this sortie
  std::vector<hx::Ref<hx::GameObject>> Alive;

  // How many of a kind wave `wave` (from 1) sends.
  static int CountFor(int first, float grow, int wave, int cap);

  void Start() override;
  void Update() override;
  // "Wave N" at the top centre while flying ("Wave N incoming" between waves).
  void OnGUI() override;
  void NextWave();

  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

 private:
  void Spawn(const std::string& prefab, int count, float hpScale, bool aircraft, hx::GameObject& player);
  void KeepBest();
  bool waiting_ = false;
};

}  // namespace heliops
