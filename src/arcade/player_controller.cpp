/*
 * Passes the player's input to the flight kit and the weapons in each Update while Active, the
 * switch GameUI sets to match its screen. Steering needs only the flight system; an aircraft
 * without weapons still flies.
 */
#include "arcade/player_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/kits/flight_combat/flight_combat.hpp"
#include "platform/services/settings.hpp"

namespace heliops {

void PlayerController::Start() {
  if (auto* f = gameObject().GetComponent<hx::kits::FlightSystem>()) flight = f->ref<hx::kits::FlightSystem>();
}

void PlayerController::Update() {
  hx::kits::FlightSystem* f = flight.get();
  // Returning before the lock matters: an inactive controller must leave the pointer free for the
  // menu screens.
  if (!f || !Active) return;
  hx::Input::LockCursor(true);
  // The keys are looked up on the first active frame and again when the settings' revision moves.
  // keysRead_ covers a first revision of 0, which would equal the initial keysRevision_.
  if (const hx::Settings& s = hx::Settings::Get(); !keysRead_ || s.revision() != keysRevision_) {
    keysRead_ = true;
    keysRevision_ = s.revision();
    turnLeftKey = s.String("input.jet.turnLeft", "A");
    turnRightKey = s.String("input.jet.turnRight", "D");
    boostKey = s.String("input.jet.boost", "W");
    switchWeaponKey = s.String("input.jet.switchWeapon", "R");
  }
  f->AxisControl({hx::Input::GetAxis("Mouse X"), hx::Input::GetAxis("Mouse Y")});
  // The kit keeps the last turn it was given, so both keys add up (held together they cancel)
  // and no key means no turn.
  float turn = 0;
  if (hx::Input::GetKey(turnLeftKey)) turn -= 1;
  if (hx::Input::GetKey(turnRightKey)) turn += 1;
  f->TurnControl(turn);
  f->SpeedUp(hx::Input::GetKey(boostKey));
  auto* weapons = gameObject().GetComponent<hx::kits::WeaponController>();
  if (!weapons) return;
  // Held fire asks for a launch in each frame, while switching takes a new press, so a long press
  // moves on by one weapon.
  if (hx::Input::GetButton("Fire1")) weapons->LaunchWeapon();
  if (hx::Input::GetKeyDown(switchWeaponKey)) weapons->SwitchWeapon();
}

void PlayerController::Describe(hx::Fields& f) {
  f.Field("Active", Active);
  f.Field("flight", flight);
}

}  // namespace heliops
