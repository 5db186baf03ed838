/*
 * Keeps a per-engine list of enabled markers and draws them on a map around the player. Markers
 * enter and leave the list as they are switched on and off, and each GUI pass rebuilds the blips
 * from it before drawing. Markers with DropZone set also track who is inside them: enter and stay
 * reports stamp an occupant with the current step, and FixedUpdate lets go of those whose stamp is
 * too old.
 */
#include "platform/kits/map/minimap.hpp"

#include <algorithm>
#include <cmath>

#include "platform/input/input.hpp"

namespace hx::kits {

namespace {
std::vector<Ref<MinimapMarker>>& Registry() {
  static PerEngine<std::vector<Ref<MinimapMarker>>> markers;  // the engine's, like its objects
  return *markers;
}
}  // namespace

// --- MinimapMarker ---------------------------------------------------------------------

const std::vector<Ref<MinimapMarker>>& MinimapMarker::All() {
  auto& v = Registry();
  v.erase(std::remove_if(v.begin(), v.end(), [](const Ref<MinimapMarker>& r) { return !r; }), v.end());
  // This is the live list, not a copy: switching a marker on or off while walking it would change
  // it underfoot.
  return v;
}

void MinimapMarker::OnEnable() {
  auto& v = Registry();
  Ref<MinimapMarker> me(this);
  // The search keeps a marker from being listed, and so drawn, twice.
  if (std::find(v.begin(), v.end(), me) == v.end()) v.push_back(me);
}

void MinimapMarker::OnDisable() {
  auto& v = Registry();
  v.erase(std::remove(v.begin(), v.end(), Ref<MinimapMarker>(this)), v.end());
}

void MinimapMarker::OnDestroy() {
  // Markers that go down with their scene do not report as destroyed.
  if (!Engine::current().unloadingScene()) onDestroyed(*this);
}

void MinimapMarker::HideEnemy() {
  // Disabled before the hook runs, so onKill handlers find the marker already off.
  setEnabled(false);
  onKill(*this);
}

bool MinimapMarker::Counts(GameObject& other) const {
  if (!DropZone) return false;
  // Climbs through the parents, so an untagged child of a tagged object counts too.
  for (GameObject* o = &other; o; o = o->parent())
    if (o->CompareTag(ZoneTag)) return true;
  return false;
}

void MinimapMarker::OnTriggerEnter(GameObject& other) {
  if (!Counts(other)) return;
  for (Occupant& o : inside_)
    if (o.who.get() == &other) {
      // A repeated enter only renews the stamp; onZoneEnter is not run again.
      o.seen = steps_;
      return;
    }
  inside_.push_back({other.ref(), steps_});
  onZoneEnter(*this, other);
}

void MinimapMarker::OnTriggerStay(GameObject& other) {
  for (Occupant& o : inside_)
    if (o.who.get() == &other) {
      o.seen = steps_;
      return;
    }
  OnTriggerEnter(other);  // inside without an enter we heard of (enabled while overlapping)
}

void MinimapMarker::OnTriggerExit(GameObject& other) {
  for (std::size_t i = 0; i < inside_.size(); ++i)
    if (inside_[i].who.get() == &other) {
      Leave(i);
      return;
    }
}

void MinimapMarker::Leave(std::size_t i) {
  // Copied because the erase below ends the element. Erasing before the hook also means an exit
  // raised by a handler cannot report the same occupant twice.
  Ref<GameObject> who = inside_[i].who;
  inside_.erase(inside_.begin() + static_cast<std::ptrdiff_t>(i));
  if (GameObject* o = who.get())
    onZoneExit(*this, *o);
  else
    onZoneExit(*this, gameObject());  // gone altogether: the zone itself stands for it
}

void MinimapMarker::FixedUpdate() {
  ++steps_;
  // Each step's trigger reports come after the physics steps of the components; one that was not
  // seen in the last step has left.
  for (std::size_t i = inside_.size(); i-- > 0;) {
    // Walking from the back keeps the indexes still to visit valid when Leave erases an entry.
    const Occupant& o = inside_[i];
    GameObject* g = o.who.get();
    // An occupant stamped at step 7 is kept at step 8, since 7 + 1 is not below 8, and leaves at
    // step 9 unless renewed.
    if (!g || !g->activeInHierarchy() || o.seen + 1 < steps_) Leave(i);
  }
}

void MinimapMarker::Operations(Ops& ops) { ops.Add("HideEnemy", &MinimapMarker::HideEnemy); }

void MinimapMarker::Describe(Fields& f) {
  f.Field("Icon", Icon);
  f.Field("isZombieDog", isZombieDog);
  f.Field("isGoodSoilder", isGoodSoilder);
  f.Field("DropZone", DropZone);
  f.Field("PinToRim", PinToRim);
  f.Field("ZoneTag", ZoneTag);
}

// --- Minimap -------------------------------------------------------------------------------

GameObject* Minimap::FindPlayer() {
  if (GameObject* p = Player.get()) return p;
  const double now = Time::unscaledTime();
  // Without a player the search runs at most once a second, in unscaled time so that a paused game
  // still finds one.
  if (now < nextSearch_) return nullptr;
  nextSearch_ = now + 1;
  Player = FindWithTag("Player");
  return Player.get();
}

Rect Minimap::Frame(int w, int h) const {
  // Sizes are meant for a screen 720 pixels high; at 1080 they grow by 1.5.
  const float s = static_cast<float>(h) / 720.0f;
  const float size = Size * s, m = Margin * s;
  return {static_cast<float>(w) - m - size, m, size, size};
}

namespace {
constexpr float kRim = 0.92f;  // where a pinned icon sits: just inside the edge, whole
}  // namespace

void Minimap::Refresh(int w, int h) {
  blips_.clear();  // keeps its room: no allocation once the count has been reached
  GameObject* player = FindPlayer();
  // Range divides the offsets below, so zero or less leaves the map without blips.
  if (!player || !(Range > 0)) return;
  const Rect frame = Frame(w, h);
  const float s = static_cast<float>(h) / 720.0f;
  const float cx = frame.x + frame.width * 0.5f, cy = frame.y + frame.height * 0.5f;
  const Vec3 at = player->transform().position();
  const float heading = RotateWithPlayer ? player->transform().eulerAngles().y * kDeg2Rad : 0.0f;
  const float sn = std::sin(heading), cs = std::cos(heading);
  for (const Ref<MinimapMarker>& r : MinimapMarker::All()) {
    MinimapMarker* m = r.get();
    if (!m || !m->isActiveAndEnabled()) continue;
    GameObject& o = m->gameObject();
    if (&o == player) continue;
    const Vec3 d = o.transform().position() - at;
    // Turns the world offset into the player's frame, x right and y ahead, with 1 at the rim.
    // Facing +x (heading 90) with Range 100, a marker 50 units along +x lands at {0, 0.5},
    // straight ahead.
    Vec2 off{(d.x * cs - d.z * sn) / Range, (d.x * sn + d.z * cs) / Range};
    const float far = off.magnitude();
    const bool pinned = far > 1;
    if (pinned && !m->PinToRim) continue;
    // Keeps the direction and sets the length to kRim: an offset of length 2 is scaled by 0.46.
    if (pinned) off = off * (kRim / far);
    const float size = m->IconSize * s;
    // Screen y grows downward, so ahead is subtracted.
    const float x = cx + off.x * frame.width * 0.5f, y = cy - off.y * frame.height * 0.5f;
    blips_.push_back({off, {x - size * 0.5f, y - size * 0.5f, size, size}, r, pinned});
  }
}

void Minimap::OnGUI() {
  const int w = Screen::width(), h = Screen::height();
  Refresh(w, h);
  const Rect frame = Frame(w, h);
  GUI::DrawTexture(frame, Background);
  for (const Blip& b : blips_)
    if (MinimapMarker* m = b.marker.get()) GUI::DrawTexture(b.rect, m->Icon);
  const float s = static_cast<float>(h) / 720.0f, p = 14 * s;
  // Drawn last, so the player's icon stays on top of blips near the centre.
  GUI::DrawTexture({frame.x + frame.width * 0.5f - p * 0.5f, frame.y + frame.height * 0.5f - p * 0.5f, p, p},
                   PlayerIcon);
}

void Minimap::Describe(Fields& f) {
  f.Field("Player", Player);
  f.Field("Range", Range);
  f.Field("Size", Size);
  f.Field("RotateWithPlayer", RotateWithPlayer);
  f.Field("Background", Background);
  f.Field("PlayerIcon", PlayerIcon);
}

}  // namespace hx::kits
