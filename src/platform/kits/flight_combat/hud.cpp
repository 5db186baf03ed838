/*
 * Draws the radar and target markers, and manages which camera is active and how a chase view
 * follows. Radar and Indicator look their targets up by tag on each draw, so they hold no contacts
 * that could go stale. CameraSwitcher keeps one Index into its list, and its changes reach the
 * scene through Apply. ChaseView works in the late update from the target's current transform.
 */
#include "platform/kits/flight_combat/hud.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/render.hpp"
#include "platform/input/input.hpp"

namespace hx::kits {

std::vector<Radar::Contact> Radar::Contacts() const {
  std::vector<Contact> out;
  // Range divides the offsets below, so zero, negative and NaN stop here.
  if (!(Range > 0)) return out;
  const Transform& t = transform();
  Vec3 nose = t.forward();
  float heading = std::atan2(nose.x, nose.z);
  float c = std::cos(heading), s = std::sin(heading);
  for (const std::string& tag : TargetTags) {
    for (GameObject* o : FindGameObjectsWithTag(tag)) {
      if (o == &gameObject()) continue;
      Vec3 d = o->transform().position() - t.position();
      // Compares squared distance on the horizontal plane; height plays no part.
      if (d.x * d.x + d.z * d.z > Range * Range) continue;
      // Into the aircraft's heading frame: y ahead, x to the right.
      float x = d.x * c - d.z * s, y = d.x * s + d.z * c;
      // Offsets stay within the unit circle. Heading along +x with Range 200, a target 100 further
      // along x becomes {0, 0.5}, straight ahead.
      out.push_back({{x / Range, y / Range}, o->ref()});
    }
  }
  return out;
}

void Radar::OnGUI() {
  float w = static_cast<float>(Screen::width());
  Rect box{w - Size - 10, Top, Size, Size};
  GUI::DrawTexture(box, Background);
  float half = Size * 0.5f, dot = std::max(4.0f, Size * 0.04f);
  // GUI y grows downwards, so the forward offset is subtracted. With Size 200, an offset of {0,
  // 0.5} puts the blip 50 above the centre.
  for (const Contact& k : Contacts())
    GUI::DrawTexture(
        {box.x + half + k.offset.x * half - dot * 0.5f, box.y + half - k.offset.y * half - dot * 0.5f, dot, dot}, Blip);
}

void Radar::Describe(Fields& f) {
  f.List("TargetTags", TargetTags);
  f.Field("Range", Range);
  f.Field("Size", Size);
  f.Field("Top", Top);
  f.Field("Background", Background);
  f.Field("Blip", Blip);
}

// ---------------------------------------------------------------------------------------

void Indicator::OnGUI() {
  Shown = 0;
  Camera* cam = nullptr;
  if (GameObject* o = CockpitCamera.get()) cam = o->GetComponent<Camera>();
  if (!cam) cam = Camera::main();
  if (!cam) return;
  float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
  Vec3 eye = cam->transform().position();
  for (const std::string& tag : TargetTags) {
    for (GameObject* o : FindGameObjectsWithTag(tag)) {
      Vec3 p = o->transform().position();
      if (Distance(p, eye) > Range) continue;
      Vec3 s = cam->WorldToScreenPoint(p);
      // A point behind the camera has z at or below 0 and could still project inside the screen,
      // so depth is tested too.
      if (s.z <= 0 || s.x < 0 || s.x > w || s.y < 0 || s.y > h) continue;
      // Screen points count y from the bottom, the GUI from the top: at height 1080, y 1000 is
      // drawn around 80.
      GUI::DrawTexture({s.x - MarkerSize * 0.5f, h - s.y - MarkerSize * 0.5f, MarkerSize, MarkerSize}, Marker);
      ++Shown;
    }
  }
}

void Indicator::Describe(Fields& f) {
  f.Field("CockpitCamera", CockpitCamera);
  f.List("TargetTags", TargetTags);
  f.Field("Range", Range);
  f.Field("Marker", Marker);
  f.Field("Shown", Shown);
}

// ---------------------------------------------------------------------------------------

void CameraSwitcher::Start() { Apply(); }

void CameraSwitcher::AddCamera(GameObject* camera) {
  if (!camera) return;
  for (const Ref<GameObject>& c : Cameras)
    if (c.get() == camera) return;
  Cameras.push_back(camera->ref());
  // Switches the newcomer off unless it sits at Index; the first camera in an empty list becomes
  // the active one.
  Apply();
}

void CameraSwitcher::Update() {
  // The key, or the camera in use gone.
  if ((!Key.empty() && Input::GetKeyDown(Key)) ||
      (Index >= 0 && Index < static_cast<int>(Cameras.size()) && !Cameras[static_cast<std::size_t>(Index)])) {
    SwitchCamera();
  }
}

void CameraSwitcher::Apply() {
  if (Cameras.empty()) return;
  if (Index < 0 || Index >= static_cast<int>(Cameras.size())) Index = 0;
  // Destroyed cameras keep their slots, so the positions of the others still match Index.
  for (std::size_t i = 0; i < Cameras.size(); ++i)
    if (GameObject* o = Cameras[i].get()) o->SetActive(static_cast<int>(i) == Index);
}

void CameraSwitcher::SwitchCamera() {
  if (Cameras.empty()) return;
  int n = static_cast<int>(Cameras.size());
  // The next camera that still exists; the current one again when it is the only one left.
  for (int step = 1; step <= n; ++step) {
    // The second modulo keeps the result in range for a negative Index: with n 3, Index -5 and
    // step 1 give 2. From Index 2 it wraps to 0.
    int next = ((Index + step) % n + n) % n;
    if (Cameras[static_cast<std::size_t>(next)]) {
      Index = next;
      break;
    }
  }
  Apply();
}

void CameraSwitcher::SwitchCamera(int index) {
  if (index < 0 || index >= static_cast<int>(Cameras.size())) return;
  // The slot may hold a destroyed camera. Apply then turns the others off, and the next Update
  // moves on to one that exists.
  Index = index;
  Apply();
}

void CameraSwitcher::Operations(Ops& ops) {
  // The cast picks the overload without arguments.
  ops.Add("SwitchCamera", static_cast<void (CameraSwitcher::*)()>(&CameraSwitcher::SwitchCamera));
}

void CameraSwitcher::Describe(Fields& f) {
  f.List("Cameras", Cameras);
  f.Field("Index", Index);
  f.Field("Key", Key);
}

// ---------------------------------------------------------------------------------------

void ChaseView::LateUpdate() {
  GameObject* target = Target.get();
  if (!target) return;
  const Transform& t = target->transform();
  Vec3 nose = t.forward();
  Vec3 flat{nose.x, 0, nose.z};
  // A nose pointing straight up or down has no horizontal direction, so world +z stands in.
  flat = flat.magnitude() > 1e-3f ? flat.normalized() : Vec3{0, 0, 1};
  Vec3 right{flat.z, 0, -flat.x};
  // Offset is applied in the level heading frame, so pitch and bank do not swing the camera: {0,
  // 5, -15} stays 15 behind and 5 above.
  Vec3 goal = t.position() + right * Offset.x + Vec3{0, Offset.y, 0} + flat * Offset.z;
  Transform& me = transform();
  // The first frame jumps straight to the goal. Later ones cover a share of the gap, and the clamp
  // prevents overshoot on a long frame.
  float k = placed_ ? Clamp01(Ease * Time::deltaTime()) : 1.0f;
  placed_ = true;
  me.SetPosition(me.position() + (goal - me.position()) * k);
  // Uses the real nose, pitch included, and the camera position just set above.
  Vec3 look = t.position() + nose * LookAhead - me.position();
  if (look.magnitude() > 1e-3f) me.SetRotation(Quat::LookRotation(look.normalized(), {0, 1, 0}));
}

void ChaseView::Describe(Fields& f) {
  f.Field("Target", Target);
  f.Field("Offset", Offset);
  f.Field("LookAhead", LookAhead);
  f.Field("Ease", Ease);
}

}  // namespace hx::kits
