// Keeps the number of objects tagged "Enemy" topped up around a point, one copy at a time.
#pragma once
#include <string>

#include "platform/engine/engine.hpp"

namespace heliops {

class Spawner : public hx::Component {
  HX_COMPONENT(Spawner)
 public:
  std::string Objectman;  // the enemy template (a registered prefab name)
  float timeSpawn = 0;    // frames since the last spawn
  int timeSpawnMax = 10;  // frames between spawns; 0 or less means 10
  float enemyCount = 3;
  int radiun = 50;

  void Start() override;
  void Update() override;
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
