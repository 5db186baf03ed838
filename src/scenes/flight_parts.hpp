// The flying and firing half of a helicopter mission scene, added by the mission builder.
#pragma once
#include <vector>

#include "platform/engine/engine.hpp"

namespace heliops {

struct FlightScene {
  hx::Engine* engine = nullptr;
  std::vector<hx::GameObject*> models;  // the five flyable models, inactive, in model-number order
  hx::GameObject* plane = nullptr;      // the object "Plane"
  hx::GameObject* hud = nullptr;        // where the gauges go: the HUD's top bar
  hx::GameObject* camera = nullptr;     // the main camera object
  float lowerY = 10, upperY = 120;      // height band
  float fuelSeconds = 600;              // flying-time limit
  // Enemy population: where the spawner tops up its enemies, how many, and where jets arrive.
  hx::Vec3 spawnPoint{-170, 0, 0};  // at the lake's edge: some bunkers land in the water and splash
  int spawnRadius = 50;
  float spawnCount = 3;
  hx::Vec3 carrier{0, 0, 0};
  int jets = 3;
  // An enemy group that shows while the player is inside a volume around `groupVolume`.
  hx::Vec3 groupVolume{0, 60, -150}, groupVolumeSize{320, 160, 200};
  std::vector<hx::Vec3> groupGuns{{-40, 0, -100}, {40, 0, -80}};
};

// Adds flight control, rotors, camera markers, crosshairs, muzzles, fire controls, gauges,
// the calibrator, spawners, jets and enemy groups.
void AddFlightParts(const FlightScene& s);

// Registers the templates the flight parts copy ("FighterAI", "Bunker", "Splash").
void RegisterFlightTemplates(hx::Engine& e);

}  // namespace heliops
