/*
 * Moves, aims and fires computer-controlled soldiers, one decision per frame. Sight and hits taken
 * choose a target, kept in Target, targetComponent_ and targetCombatant_, which are set and
 * cleared together. Both Update methods handle death first, then take heading_ from the transform,
 * because the looks and turns that follow work from it. Movement runs through MoveTowards, which
 * follows the navigation crowd when the soldier can join it and steers straight otherwise. EnemyAI
 * puts a state machine on top of this, while SquadMember goes down a fixed order: fight, follow,
 * hold the post.
 */
#include "platform/kits/shooter/soldier.hpp"

#include <array>
#include <cmath>

#include "platform/engine/physics_bridge.hpp"
#include "platform/kits/damageable.hpp"
#include "platform/kits/shooter/character.hpp"
#include "platform/kits/shooter/navigation_area.hpp"
#include "platform/kits/shooter/weapons.hpp"

namespace hx::kits {

namespace {
// Climbs to the topmost parent, so that a hit on a child object and the soldier owning it compare
// as equal. Null gives null.
GameObject* Root(GameObject* o) {
  while (o && o->parent()) o = o->parent();
  return o;
}
// Drops the height, so distances and headings are measured along the ground and a goal lying
// higher or lower can still be reached.
Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

constexpr float kFacing = 12;  // degrees off the target at which a soldier may fire
// The clock is a sum of frame steps: a time due on a frame's edge is taken as due whatever the
// rounding, so a fight goes the same at any hour of the clock.
constexpr double kClockSlack = 1e-6;
}  // namespace

// --- Soldier -----------------------------------------------------------------------------

CharacterMotor* Soldier::Motor() const { return motor_.get(); }

// Keeps a motor or damage component already on the object and adds one only when it is missing.
// The heading starts from the placed rotation.
void Soldier::Awake() {
  GameObject& o = gameObject();
  motor_ = o.GetComponent<CharacterMotor>() ? o.GetComponent<CharacterMotor>() : o.AddComponent<CharacterMotor>();
  damage_ = o.GetComponent<CharacterDamage>() ? o.GetComponent<CharacterDamage>() : o.AddComponent<CharacterDamage>();
  heading_ = transform().eulerAngles().y;
}

void Soldier::OnEnable() { CombatRoster::Add(*this, *this); }
void Soldier::OnDisable() { CombatRoster::Remove(*this); }

// Without a damage component the soldier counts as dead, and HandleDeath then keeps it still.
bool Soldier::Alive() const {
  const CharacterDamage* d = damage_.get();
  return d && !d->Dead;
}

// 70% of the body height: 1.8 units tall gives a point 1.26 above the feet. The same 1.8 stands in
// when there is no motor.
Vec3 Soldier::AimPoint() const {
  const CharacterMotor* m = motor_.get();
  return transform().position() + Vec3{0, (m ? m->Height : 1.8f) * 0.7f, 0};
}

Vec3 Soldier::EyePoint() const { return transform().position() + Vec3{0, EyeHeight, 0}; }

bool Soldier::CanSee(const Combatant& who, GameObject& whoObject) const {
  const Vec3 eye = EyePoint();
  const Vec3 to = who.AimPoint() - eye;
  const float dist = to.magnitude();
  if (dist > SightRange) return false;
  // Practically at the eye there is no direction to divide out, so it counts as seen.
  if (dist < 1e-3f) return true;
  const Vec3 dir = to / dist;
  const Vec3 ahead = Quat::Euler(0, heading_, 0) * Vec3::forward();
  // Compares cosines instead of angles: a field of view of 120 gives cos 60 = 0.5, and a smaller
  // dot product lies outside the cone.
  if (Dot(dir, ahead) < std::cos(Clamp(FieldOfView, 0, 360) * 0.5f * kDeg2Rad)) return false;
  // A comrade in the way hides nothing: it looks past his shoulders (and then steps aside to shoot).
  Vec3 from = eye;
  // Distance still to cover from the current ray start to the aim point. Three rays at most, so a
  // long row of comrades does block the view.
  float left = dist;
  for (int pass = 0; pass < 3; ++pass) {
    auto hit = Physics::Raycast(from, dir, left + 0.5f);
    if (!hit) return true;  // nothing solid between, nor the target itself
    // The ray runs 0.5 past the aim point, and whatever it meets in the last 0.3 before that
    // point, or beyond it, no longer hides the target.
    if (Root(hit->other()) == Root(&whoObject) || hit->distance >= left - 0.3f) return true;
    const Combatant* in = CombatantOf(hit->other());
    if (!in || in->CombatSide() != CombatSide()) return false;
    // Restarts 0.9 past the point of impact to come out behind the comrade. With 10 units left and
    // a comrade hit at 4, 5.1 remain.
    from = hit->point + dir * 0.9f;
    left -= hit->distance + 0.9f;
    if (left <= 0) return true;
  }
  return false;
}

// Between looks it returns false and leaves Target and TargetVisible as the last look set them.
bool Soldier::LookAround() {
  const double now = Time::time();
  const double period = SightRate > 0 ? 1.0 / SightRate : 1.0;
  if (nextLook_ < 0) nextLook_ = now + Random::Range(0.0f, static_cast<float>(period));  // its own phase
  if (now < nextLook_ - kClockSlack) return false;
  // Counts on from the due time, not from now, so late frames do not lower the rate. If that is
  // already past after a long frame, missed looks are dropped rather than made up.
  nextLook_ += period;
  if (nextLook_ <= now) nextLook_ = now + period;

  // Range and field of view first, nearest first; rays only for those, until one is seen.
  struct Candidate {
    float dist2;
    const CombatRoster::Entry* entry;
  };
  // Holds the eight nearest candidates, sorted by distance. Enemies further down are not tried in
  // this look.
  std::array<Candidate, 8> near{};
  std::size_t count = 0;
  const Vec3 eye = EyePoint();
  const Vec3 ahead = Quat::Euler(0, heading_, 0) * Vec3::forward();
  const float cosHalf = std::cos(Clamp(FieldOfView, 0, 360) * 0.5f * kDeg2Rad);
  const float range2 = SightRange * SightRange;
  for (const CombatRoster::Entry& e : CombatRoster::All()) {
    // The component reference is tested first: the raw combatant pointer is used only while that
    // still resolves.
    if (!e.component || e.combatant->CombatSide() == CombatSide() || !e.combatant->Alive()) continue;
    const Vec3 to = e.combatant->AimPoint() - eye;
    const float d2 = to.sqrMagnitude();
    if (d2 > range2) continue;
    // The dot product equals length times cosine, so scaling cosHalf by the length saves
    // normalizing each vector.
    if (d2 > 1e-6f && Dot(to, ahead) < cosHalf * std::sqrt(d2)) continue;
    Candidate c{d2, &e};
    if (count < near.size()) {
      near[count++] = c;
    } else if (d2 < near[count - 1].dist2) {
      near[count - 1] = c;
    } else {
      continue;
    }
    // Moves the new entry forward past those farther away. This keeps the farthest in the last
    // slot, which is the one a nearer newcomer replaces once the array is full.
    for (std::size_t i = count - 1; i > 0 && near[i].dist2 < near[i - 1].dist2; --i) std::swap(near[i], near[i - 1]);
  }
  // Only the visibility is cleared. Target and LastSeen survive a look that finds nobody, so a
  // chase still has a place to go.
  TargetVisible = false;
  for (std::size_t i = 0; i < count; ++i) {
    const CombatRoster::Entry& e = *near[i].entry;
    GameObject& o = e.component->gameObject();
    // The first one seen wins, so a nearer visible enemy takes over from the current target.
    if (!CanSee(*e.combatant, o)) continue;
    Target = &o;
    targetComponent_ = e.component;
    targetCombatant_ = e.combatant;
    TargetVisible = true;
    LastSeen = o.transform().position();
    break;
  }
  return true;
}

Combatant* Soldier::TargetCombatant() {
  // Both references must resolve before targetCombatant_ is touched, since it is a plain pointer
  // that does not notice its object going away.
  if (targetComponent_.get() && Target.get() && targetCombatant_->Alive()) return targetCombatant_;
  Target.reset();
  targetComponent_.reset();
  targetCombatant_ = nullptr;
  TargetVisible = false;
  return nullptr;
}

bool Soldier::TakeAttacker() {
  CharacterDamage* d = damage_.get();
  if (!d || d->LastDamageTime <= lastHit_) return false;
  // Marks the hit as dealt with before the attacker is looked up, so a hit without a usable
  // attacker is not examined again next frame.
  lastHit_ = d->LastDamageTime;
  GameObject* by = d->LastAttacker.get();
  if (!by) return false;
  for (const CombatRoster::Entry& e : CombatRoster::All()) {
    if (!e.component || e.combatant->CombatSide() == CombatSide()) continue;
    GameObject& o = e.component->gameObject();
    // Compares roots because the attacker and the component in the roster may sit on different
    // objects of one hierarchy.
    if (Root(&o) != Root(by)) continue;
    Target = &o;
    targetComponent_ = e.component;
    targetCombatant_ = e.combatant;
    // Set even though the attacker may be out of sight: it gives the chase a place to head for.
    // TargetVisible is left to the next look.
    LastSeen = o.transform().position();
    return true;
  }
  return false;
}

bool Soldier::FaceTowards(Vec3 point) {
  const Vec3 d = Flat(point - transform().position());
  if (d.sqrMagnitude() < 1e-6f) return true;
  // Yaw is zero along +z, hence x before z: a point straight along +x gives 90 degrees.
  const float want = std::atan2(d.x, d.z) * kRad2Deg;
  const float delta = DeltaAngle(heading_, want);
  // The most it may turn this frame: 360 degrees a second over a 0.02 second frame is 7.2 degrees.
  const float maxTurn = TurnSpeed * Time::deltaTime();
  heading_ = Repeat360(heading_ + Clamp(delta, -maxTurn, maxTurn));
  transform().SetRotation(Quat::Euler(0, heading_, 0));
  return std::fabs(DeltaAngle(heading_, want)) <= kFacing;
}

nav::Crowd* Soldier::Walkway() {
  // The area is searched for once only, whether or not one is found.
  if (!navSearched_) {
    navSearched_ = true;
    if (NavigationArea* a = NavigationArea::Current()) nav_ = a;
  }
  NavigationArea* a = nav_.get();
  if (!a || !a->Ensure()) return nullptr;
  nav::Crowd* crowd = a->Crowd();
  if (crowd->Alive(agent_)) return crowd;
  const double now = Time::time();
  if (now < nextJoin_) return nullptr;
  nextJoin_ = now + 0.5;  // off the mesh: tried again now and then, not every frame
  const CharacterMotor* m = motor_.get();
  nav::AgentParams p;
  if (m) {
    p.radius = m->Radius;
    p.height = m->Height;
    p.maxSpeed = m->WalkSpeed;
  }
  agent_ = a->Join(gameObject(), p);
  // A new agent has no destination yet, so the old one is forgotten and MoveTowards sends it
  // again.
  navTargetSet_ = false;
  return agent_.valid() ? crowd : nullptr;
}

// Stops the motor and the crowd agent both, as the agent would otherwise keep its destination.
// Clearing navTargetSet_ makes the next walk set it anew.
void Soldier::Halt() {
  if (CharacterMotor* m = motor_.get()) m->Stop();
  if (navTargetSet_)
    if (NavigationArea* a = nav_.get(); a && a->Crowd()) a->Crowd()->Stop(agent_);
  navTargetSet_ = false;
}

void Soldier::MoveTowards(Vec3 point, bool run) {
  CharacterMotor* m = motor_.get();
  if (!m) return;
  const Vec3 at = transform().position();
  if (nav::Crowd* crowd = Walkway()) {
    const float speed = std::max(run ? m->RunSpeed : m->WalkSpeed, 0.1f);
    crowd->SetMaxSpeed(agent_, speed);
    // A new destination is sent only once the goal has moved over half a unit from the last one
    // sent, so a moving target does not cause a request every frame. Slow drift adds up and still
    // triggers it.
    if (!navTargetSet_ || Distance(Flat(navTarget_), Flat(point)) > 0.5f) {
      navTargetSet_ = crowd->SetTarget(agent_, point);
      navTarget_ = point;
    }
    if (navTargetSet_) {
      nav_->Step();
      const Vec3 v = crowd->Velocity(agent_);
      if (v.sqrMagnitude() > 1e-4f) {
        // The motor takes a share of full speed: a crowd velocity of 2 at speed 4 becomes a move
        // of length 0.5.
        m->SetMove(v / speed, run);
        FaceTowards(at + v);
      } else {
        m->Stop();  // its way is being found, or it is there
      }
      return;
    }
  }
  // Reached when there is no crowd to walk in or it refused the destination.
  FaceTowards(point);
  Vec3 dir = Flat(point - at).normalized();
  // Bodies of characters do not stop each other; walking ones step round those close by instead.
  const float room = 2.5f * m->Radius;
  for (const CombatRoster::Entry& e : CombatRoster::All()) {
    if (!e.component || e.component.get() == this || !e.combatant->Alive()) continue;
    const Vec3 away = Flat(at - e.component->transform().position());
    const float d2 = away.sqrMagnitude();
    if (d2 >= room * room || d2 < 1e-8f) continue;
    const float d = std::sqrt(d2);
    // The push has length 2 * (1 - d / room): 1 at half the room, as strong as the pull to the
    // goal, fading to 0 at its edge.
    dir += away * ((room - d) / (room * d) * 2);
  }
  m->SetMove(dir.normalized(), run);
}

void Soldier::ShootAt(const Combatant& who) {
  const double now = Time::time();
  if (now < nextShot_ - kClockSlack) return;
  // The interval is spent here, before the ray, so a miss costs as much time as a hit.
  nextShot_ = now + FireRate;
  const Vec3 eye = EyePoint();
  const Vec3 to = who.AimPoint() - eye;
  const float dist = to.magnitude();
  if (dist < 1e-3f) return;
  // With the default spread a target 20 units away gets a cone of 1 + 0.15 * 20 = 4 degrees
  // half-angle.
  const Vec3 dir = SpreadDirection(to / dist, SpreadAt(dist));
  ++ShotsFired;
  // The ray goes 5 units beyond the target, so a round that misses can strike what stands behind.
  if (auto hit = Physics::Raycast(eye, dir, dist + 5); hit && hit->other()) {
    // A comrade in the way stops the round unhurt: soldiers do not shoot their own side.
    const Combatant* struck = CombatantOf(hit->other());
    if (!struck || struck->CombatSide() != CombatSide())
      DeliverImpact(hit->other(), hit->point, Damage, 0, Root(&gameObject()));
  }
  if (GameObject* flash = MuzzleFlash.get()) {
    flash->SetActive(true);
    flashEnds_ = now + 0.05;
  }
  PlayOneShotOn(gameObject(), FireSound);
}

void Soldier::HideFlash() {
  // A negative flashEnds_ means no flash is waiting to be put out.
  if (flashEnds_ < 0 || Time::time() < flashEnds_) return;
  if (GameObject* flash = MuzzleFlash.get()) flash->SetActive(false);
  flashEnds_ = -1;
}

bool Soldier::HandleDeath() {
  if (Alive()) return false;
  if (!deathHandled_) {
    deathHandled_ = true;
    // Halt comes before Leave because it still uses agent_, and the handle is cleared only after
    // both.
    Halt();
    if (NavigationArea* a = nav_.get()) a->Leave(agent_);
    agent_ = {};
    if (GameObject* flash = MuzzleFlash.get()) flash->SetActive(false);
    Target.reset();
    targetComponent_.reset();
    targetCombatant_ = nullptr;
    TargetVisible = false;
  }
  return true;
}

void Soldier::Describe(Fields& f) {
  f.Field("SightRange", SightRange);
  f.Field("FieldOfView", FieldOfView);
  f.Field("SightRate", SightRate);
  f.Field("AttackRange", AttackRange);
  f.Field("Damage", Damage);
  f.Field("FireRate", FireRate);
  f.Field("SpreadBase", SpreadBase);
  f.Field("SpreadPerUnit", SpreadPerUnit);
  f.Field("Target", Target);
  f.Field("TargetVisible", TargetVisible);
  f.Field("ShotsFired", ShotsFired);
  f.Field("FireSound", FireSound);
}

// --- EnemyAI ---------------------------------------------------------------------------

void EnemyAI::Start() {
  post_ = transform().position();
  lastSeenTime_ = Time::time();
}

// Drops the target before onLost runs, so a listener finds the soldier already returning and
// without a target.
void EnemyAI::GiveUp() {
  Mode = State::Return;
  Target.reset();
  targetComponent_.reset();
  targetCombatant_ = nullptr;
  TargetVisible = false;
  onLost(*this);
}

void EnemyAI::Update() {
  if (HandleDeath()) {
    Mode = State::Dead;
    return;
  }
  heading_ = transform().eulerAngles().y;  // whoever turned it last, it looks where it faces
  HideFlash();
  const double now = Time::time();
  // Taken before the hit and the look are examined. Only a calm soldier notices, so changing
  // targets in mid-fight does not call onNotice again.
  const bool calm = Mode == State::Patrol || Mode == State::Return || Mode == State::Search;
  const bool shot = TakeAttacker();
  const bool looked = LookAround();
  if ((looked && TargetVisible) || shot) lastSeenTime_ = now;
  if (calm && Target && (TargetVisible || shot)) {
    Mode = State::Chase;
    // Sets a deadline, not a wait: after CoverTime it fights from wherever it has got to.
    if (PickCover(Target->transform().position())) coverUntil_ = now + CoverTime;
    onNotice(*this, Target.get());
  }

  switch (Mode) {
    case State::Patrol:
      Patrol();
      break;
    case State::Chase:
    case State::Attack: {
      Combatant* t = TargetCombatant();
      if (!t) {
        GiveUp();
        break;
      }
      const Vec3 there = Target->transform().position();
      if (now < coverUntil_) {
        // First into cover near him, then the fight.
        if (Distance(Flat(transform().position()), Flat(cover_)) > WaypointReach) {
          Mode = State::Chase;
          MoveTowards(cover_, true);
          break;
        }
        // Cover reached: cleared so that it is not drawn back there during the rest of the fight.
        coverUntil_ = -1;
      }
      if (TargetVisible && Distance(transform().position(), there) <= AttackRange) {
        Mode = State::Attack;
        Halt();
        // It turns over several frames if need be and holds fire until within kFacing of the
        // target.
        if (FaceTowards(there)) ShootAt(*t);
        break;
      }
      Mode = State::Chase;
      if (Distance(Flat(transform().position()), Flat(LastSeen)) > WaypointReach) {
        MoveTowards(LastSeen, RunWhenChasing);
      } else if (!TargetVisible) {
        Mode = State::Search;  // at the last place it saw the target, and nothing there
        Halt();
      }
      // Also runs right after the change to Search, and then Return replaces it at once.
      if (!TargetVisible && now - lastSeenTime_ > LoseTime) GiveUp();
      break;
    }
    case State::Search:
      Halt();
      // The point lies always 90 degrees to the right of the current heading, so the turn never
      // finishes and the view sweeps round until time runs out.
      FaceTowards(transform().position() + Quat::Euler(0, heading_ + 90, 0) * Vec3::forward());  // looks around
      if (now - lastSeenTime_ > LoseTime) GiveUp();
      break;
    case State::Return: {
      Vec3 home = post_;
      if (!Waypoints.empty()) {
        const int n = static_cast<int>(Waypoints.size());
        // The double modulo keeps any index in range, negative ones too: -1 with 4 waypoints gives
        // 3. If that waypoint is gone, home stays the post.
        if (GameObject* wp = Waypoints[static_cast<std::size_t>(((CurrentWaypoint % n) + n) % n)].get())
          home = wp->transform().position();
      }
      if (Distance(Flat(transform().position()), Flat(home)) <= WaypointReach) {
        Mode = State::Patrol;
        Halt();
      } else {
        MoveTowards(home, false);
      }
      break;
    }
    case State::Dead:
      break;
  }
}

bool EnemyAI::PickCover(Vec3 target) {
  NavigationArea* a = nav_.get();
  if (!a && !navSearched_) {
    // Called for its side effect, the one search that fills nav_. A soldier that has not walked
    // yet would otherwise find no cover.
    Walkway();
    a = nav_.get();
  }
  if (!a || !a->Ensure()) return false;
  const Vec3 at = transform().position();
  const float toTarget = Distance(Flat(at), Flat(target));
  float best = toTarget;  // never further than the target itself
  bool found = false;
  for (const Vec3& p : a->CoverPoints()) {
    const float d = Distance(Flat(p), Flat(target));
    // Cover must lie at least 5 units from the target and within 80% of the attack range, which is
    // 24 for a range of 30.
    if (d < 5 || d > AttackRange * 0.8f) continue;
    const float walk = Distance(Flat(at), Flat(p));
    if (walk < best) {
      best = walk;
      cover_ = p;
      found = true;
    }
  }
  return found;
}

void EnemyAI::Patrol() {
  const int n = static_cast<int>(Waypoints.size());
  if (n == 0) {
    if (Distance(Flat(transform().position()), Flat(post_)) > WaypointReach) {
      MoveTowards(post_, false);
    } else {
      Halt();
    }
    return;
  }
  // One try per waypoint at most, so a list whose waypoints are all gone or within reach ends in
  // Halt instead of looping on.
  for (int tries = 0; tries < n; ++tries) {
    CurrentWaypoint = ((CurrentWaypoint % n) + n) % n;
    GameObject* wp = Waypoints[static_cast<std::size_t>(CurrentWaypoint)].get();
    if (!wp) {
      ++CurrentWaypoint;
      continue;
    }
    const Vec3 p = wp->transform().position();
    if (Distance(Flat(transform().position()), Flat(p)) <= WaypointReach) {
      ++CurrentWaypoint;
      continue;
    }
    MoveTowards(p, false);
    return;
  }
  Halt();
}

void EnemyAI::Describe(Fields& f) {
  Soldier::Describe(f);
  f.List("Waypoints", Waypoints);
  f.Field("LoseTime", LoseTime);
  int mode = static_cast<int>(Mode);
  f.Field("Mode", mode);
  // Mode passes through an int, and only a value naming one of the six states is taken back.
  if (mode >= 0 && mode <= 5) Mode = static_cast<State>(mode);
  f.Field("CurrentWaypoint", CurrentWaypoint);
}

// --- SquadMember -----------------------------------------------------------------------

void SquadMember::Start() {
  // A post set earlier by HoldPost is kept.
  if (!postSet_) {
    Post = transform().position();
    postSet_ = true;
  }
}

void SquadMember::HoldPost() {
  Follow = false;
  Post = transform().position();
  postSet_ = true;
}

void SquadMember::FollowLeader() { Follow = true; }

void SquadMember::Update() {
  if (HandleDeath()) return;
  heading_ = transform().eulerAngles().y;
  HideFlash();
  TakeAttacker();
  LookAround();
  // Unscaled time keeps the search going once a second even when game time is slowed or stopped.
  if (Follow && !Leader && Time::unscaledTime() >= nextLeaderSearch_) {
    nextLeaderSearch_ = Time::unscaledTime() + 1;
    Leader = FindWithTag("Player");
  }
  if (Combatant* t = TargetCombatant(); t && TargetVisible) {
    const Vec3 there = Target->transform().position();
    if (Distance(transform().position(), there) <= AttackRange) {
      if (LeaderInTheWay(there)) {
        // A step aside, away from the leader, for a line of fire past him.
        const Vec3 at = transform().position();
        const Vec3 to = Flat(there - at).normalized();
        // A quarter turn on the ground: facing (0, 0, 1) gives (1, 0, 0), his right. It is flipped
        // when the leader stands on that side.
        Vec3 side{to.z, 0, -to.x};
        if (const GameObject* l = Leader.get(); l && Dot(side, Flat(l->transform().position() - at)) > 0)
          side = side * -1.0f;
        MoveTowards(at + side * 3.0f, true);
        return;
      }
      Halt();
      if (FaceTowards(there)) ShootAt(*t);
      return;
    }
  }
  if (Follow) {
    GameObject* leader = Leader.get();
    if (!leader) {
      Halt();
      return;
    }
    const Vec3 offset = FormationOffset == Vec3{} ? Vec3{0, 0, -FollowDistance} : FormationOffset;
    const Quat facing = Quat::Euler(0, leader->transform().eulerAngles().y, 0);
    const Vec3 slot = leader->transform().position() + facing * offset;
    const float d = Distance(Flat(transform().position()), Flat(slot));
    // The 0.45 of slack keeps him from shuffling after each small move of the leader.
    if (d > 0.45f) {
      MoveTowards(slot, d > RunDistance);
    } else {
      Halt();
      FaceTowards(transform().position() + facing * Vec3::forward());  // looks where he looks
    }
    return;
  }
  if (Distance(Flat(transform().position()), Flat(Post)) > 0.6f) {
    MoveTowards(Post, false);
  } else {
    Halt();
  }
}

bool SquadMember::LeaderInTheWay(Vec3 there) const {
  const GameObject* l = Leader.get();
  if (!l) return false;
  const Vec3 a = Flat(transform().position()), b = Flat(there), p = Flat(l->transform().position());
  const Vec3 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  if (len2 < 1e-6f) return false;
  // Where the leader falls along the line, 0 at the soldier and 1 at the target; outside that he
  // is behind one or the other. With the target 10 ahead and the leader 4 ahead and 0.5 aside, t
  // is 0.4 and the gap of 0.5 is under 0.9, so he is in the way.
  const float t = Dot(p - a, ab) / len2;
  if (t <= 0 || t >= 1) return false;
  return Distance(a + ab * t, p) < 0.9f;  // his shoulders and a little spread
}

void SquadMember::Operations(Ops& ops) {
  ops.Add("HoldPost", &SquadMember::HoldPost);
  ops.Add("FollowLeader", &SquadMember::FollowLeader);
}

void SquadMember::Describe(Fields& f) {
  Soldier::Describe(f);
  f.Field("Leader", Leader);
  f.Field("Follow", Follow);
  f.Field("FollowDistance", FollowDistance);
  f.Field("FormationOffset", FormationOffset);
  f.Field("Post", Post);
}

}  // namespace hx::kits
