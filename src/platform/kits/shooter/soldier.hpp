// Shooter kit: computer soldiers. Enemy soldiers patrol, notice by sight, chase and shoot; squad
// members follow the player or hold their post and fight the enemies they see.
// Each needs a CharacterMotor (added when missing) and a CharacterDamage (added when missing) on its
// object; their deaths are the CharacterDamage's onDeath.
#pragma once
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/kits/hooks.hpp"
#include "platform/kits/shooter/damage.hpp"
#include "platform/navigation/navigation.hpp"

namespace hx::kits {

class CharacterMotor;
class NavigationArea;

// What soldiers of both sides share: sight, aim, fire.
// Sight is cheap first: range, then field of view, and only then one line-of-sight ray, taken SightRate
// times a second at a phase of its own so soldiers do not all look in the same frame.
class Soldier : public Component, public Combatant {
 public:
  float SightRange = 40;        // units
  float FieldOfView = 120;      // degrees, the whole cone
  float SightRate = 8;          // looks a second
  float EyeHeight = 1.6f;       // above the feet
  float AttackRange = 30;       // shoots a seen target this close
  int Damage = 8;               // per hit
  float FireRate = 0.4f;        // seconds between shots
  float SpreadBase = 1;         // degrees, half-angle of the cone at the muzzle
  float SpreadPerUnit = 0.15f;  // degrees more per unit of distance to the target
  float TurnSpeed = 360;        // degrees a second
  Ref<GameObject> MuzzleFlash;  // shown for a moment at each shot
  AudioClip FireSound;

  Ref<GameObject> Target;      // the one it fights now, or none
  bool TargetVisible = false;  // at the last look
  Vec3 LastSeen;               // where the target was last seen
  int ShotsFired = 0;

  bool Alive() const override;
  Vec3 AimPoint() const override;
  Vec3 EyePoint() const override;
  CharacterMotor* Motor() const;
  CharacterDamage* Health() const { return damage_.get(); }
  // The spread half-angle, in degrees, of a shot at a target this far.
  float SpreadAt(float distance) const { return SpreadBase + SpreadPerUnit * distance; }
  // Whether `who` lies within range and field of view and a ray reaches it now.
  bool CanSee(const Combatant& who, GameObject& whoObject) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) override;

 protected:
  // One look, when due: the nearest visible enemy of this side becomes Target. True when it looked.
  bool LookAround();
  // Turns towards a point, at most TurnSpeed; true when it faces it within a few degrees.
  bool FaceTowards(Vec3 point);
  // Walks (or runs) towards a point on the ground, facing the way it goes: along the scene's
  // navigation mesh when it has one (round walls, through gaps, round others), straight otherwise.
  void MoveTowards(Vec3 point, bool run);
  // Stands still where it is.
  void Halt();
  // The crowd it walks in, joining it when it is not in it yet; none without a mesh under it.
  nav::Crowd* Walkway();
  // One shot at `who` when the interval allows.
  void ShootAt(const Combatant& who);
  // Takes the one who shot it last as its target, once per hit; true when that changed the target.
  bool TakeAttacker();
  // The target's combatant while it is there and alive, else none (and the target is dropped).
  Combatant* TargetCombatant();
  void HideFlash();
  // Stops moving and everything else once dead; true when dead.
  bool HandleDeath();
  Ref<CharacterMotor> motor_;
  Ref<CharacterDamage> damage_;
  Ref<Component> targetComponent_;
  Combatant* targetCombatant_ = nullptr;  // valid while targetComponent_ resolves
  double lastHit_ = -1;
  double nextLook_ = -1;
  double nextShot_ = 0;
  double flashEnds_ = -1;
  float heading_ = 0;
  bool deathHandled_ = false;
  Ref<NavigationArea> nav_;
  bool navSearched_ = false;
  nav::AgentHandle agent_;
  Vec3 navTarget_;
  bool navTargetSet_ = false;
  double nextJoin_ = -1;
};

// An enemy soldier: patrols its waypoints in a loop (or stands at its post), notices a player or squad
// member by sight (or when shot), chases and shoots it, loses it after LoseTime out of sight, then goes
// back to its round.
class EnemyAI : public Soldier {
  HX_COMPONENT(EnemyAI)
 public:
  enum class State { Patrol = 0, Chase = 1, Attack = 2, Search = 3, Return = 4, Dead = 5 };
  std::vector<Ref<GameObject>> Waypoints;  // none: it stands at its post
  float WaypointReach = 0.6f;
  bool RunWhenChasing = true;
  float LoseTime = 6;   // seconds out of sight before it gives up
  float CoverTime = 8;  // seconds it may take to reach cover near a target it has just noticed
  State Mode = State::Patrol;
  int CurrentWaypoint = 0;

  Hook<EnemyAI&, GameObject* /*target*/> onNotice;  // it noticed a target (from patrol or search)
  Hook<EnemyAI&> onLost;                            // it gave up and goes back

  Side CombatSide() const override { return Side::Enemy; }
  void Start() override;
  void Update() override;
  void Describe(Fields& f) override;

 private:
  void Patrol();
  void GiveUp();
  // A cover point of the scene near `target` and not beyond it, the nearest to this soldier.
  bool PickCover(Vec3 target);
  Vec3 post_;
  double lastSeenTime_ = 0;
  Vec3 cover_;
  double coverUntil_ = -1;  // on its way to cover until then
};

// A squad member: follows the player at FollowDistance, or holds its post; shoots the enemies it sees.
class SquadMember : public Soldier {
  HX_COMPONENT(SquadMember)
 public:
  Ref<GameObject>
      Leader;          // who it follows; the active object tagged "Player" when none (looked up at most once a second)
  bool Follow = true;  // false: holds its post
  float FollowDistance = 4;
  // Where it keeps beside or behind the leader: x to his right, z ahead of him, turning with him.
  // None: straight behind him at FollowDistance.
  Vec3 FormationOffset;
  float RunDistance = 10;  // runs to catch up beyond this
  Vec3 Post;               // where it holds; its start position unless set before

  Side CombatSide() const override { return Side::Player; }
  void Start() override;
  void Update() override;
  void Operations(Ops& ops) override;
  void Describe(Fields& f) override;
  void HoldPost();  // holds where it stands now
  void FollowLeader();

 private:
  // Whether the leader stands in the line of fire to `there`.
  bool LeaderInTheWay(Vec3 there) const;
  bool postSet_ = false;
  double nextLeaderSearch_ = -1;
};

}  // namespace hx::kits
