// The flying and firing half of a helicopter mission scene, added by the mission builder.
#pragma once
#include <vector>

#include "platform/engine/engine.hpp"

namespace heliops {

struct FlightScene {
  hx::Engine* engine = nullptr;
  std::vector<hx::GameObject*> models;  // the five flyable models, inactive, in model-number order
  hx::GameObject* plane = nullptr;      // the object "Plane"
  hx::GameObject* hud = nullptr;        // the HUD canvas
  hx::GameObject* camera = nullptr;     // the main camera object
  float lowerY = 10, upperY = 120;      // height band
  float fuelSeconds = 600;              // flying-time limit
};

// Adds flight control, rotors, camera markers, crosshairs, muzzles, fire controls, gauges,
// the calibrator, spawners, jets and enemy groups.
void AddFlightParts(const FlightScene& s);

}  // namespace heliops
