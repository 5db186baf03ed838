/*
 * Turns described rows into engine objects: a function here creates an object, or takes one it is
 * given, attaches components and copies the row's fields onto them. The UI half rests on AddUi for
 * the rectangle and Dress for the skin; panels, labels and buttons pass through both. The world
 * half adds meshes, colliders, lights, launchers and sounds in the same way. No state is kept here
 * between calls, and what is returned is a plain pointer, through which the caller can set what
 * the row does not cover. In a few functions the order of steps matters, as noted there.
 */
#include "scenes/content.hpp"

#include <utility>

#include "ads/ad_settings.hpp"
#include "ads/adsfather.hpp"
#include "platform/engine/physics_bridge.hpp"

namespace heliops::content {

GameObject* AddUi(hx::Engine& e, GameObject* parent, std::string name, Anchor anchor, Vec2 offset, Vec2 size) {
  return hx::CreateUiObject(e, std::move(name), parent, anchor.min, anchor.max, offset, size);
}

GameObject* AddCanvas(hx::Engine& e) {
  GameObject* o = AddUi(e, nullptr, "Canvas", kStretch, {}, {});
  // Laid out for 1280 x 720; a smaller window shrinks it to fit rather than cutting it off.
  o->AddComponent<hx::Canvas>()->referenceResolution = {1280, 720};
  return o;
}

// A null object or an empty skin passes straight through, and an object without a RectTransform is
// left as it is. Returning the object lets the call wrap AddUi in one expression.
GameObject* Dress(GameObject* o, const std::string& skin) {
  if (o && !skin.empty())
    if (auto* rt = o->GetComponent<hx::RectTransform>()) rt->skin = hx::MakeSprite(skin);
  return o;
}

GameObject* AddPanel(hx::Engine& e, GameObject* parent, const PanelRow& r) {
  GameObject* o = Dress(AddUi(e, parent, r.name, r.anchor, r.offset, r.size), r.skin);
  auto* im = o->AddComponent<hx::Image>();
  im->sprite = hx::MakeSprite(r.sprite);
  im->color = r.color;
  // Done last, once the panel has its components; children added later by the caller are hidden
  // with it.
  if (!r.active) o->SetActive(false);
  return o;
}

hx::Text* AddText(GameObject* o, std::string text, int fontSize, std::optional<Color> color) {
  auto* t = o->AddComponent<hx::Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  if (color) t->color = *color;
  return t;
}

hx::Text* AddLabel(hx::Engine& e, GameObject* parent, const LabelRow& r) {
  hx::Text* t =
      AddText(Dress(AddUi(e, parent, r.name, r.anchor, r.offset, r.size), r.skin), r.text, r.fontSize, r.color);
  t->alignment = r.align;
  return t;
}

hx::Image* AddPicture(hx::Engine& e, GameObject* parent, const PictureRow& r) {
  auto* im = AddUi(e, parent, r.name, r.anchor, r.offset, r.size)->AddComponent<hx::Image>();
  im->sprite = hx::MakeSprite(r.sprite);
  im->color = r.color;
  return im;
}

hx::Button* AddButton(hx::Engine& e, GameObject* parent, hx::Component* target, const ButtonRow& r,
                      const ButtonLook& look) {
  // The look's size steps in when both sides are zero. A row with one side set is taken as
  // written, so {220, 0} would give a key without height.
  const Vec2 size = (r.size.x == 0 && r.size.y == 0) ? look.size : r.size;
  GameObject* o = Dress(AddUi(e, parent, r.name, r.anchor, r.offset, size), r.skin.empty() ? look.skin : r.skin);
  auto* im = o->AddComponent<hx::Image>();
  im->sprite = hx::MakeSprite(r.sprite.empty() ? look.sprite : r.sprite);
  im->color = r.color.value_or(look.color);
  // The row's size wins, then the look's, then the default read from a fresh hx::Text, so the
  // engine's value is not repeated here.
  const int fontSize = r.fontSize.value_or(look.fontSize.value_or(hx::Text{}.fontSize));
  const bool caption = !r.caption.empty();
  // With a caption, exactly one of the two AddText calls runs, before or after the button
  // component; without one, neither does.
  if (caption && !look.captionLast) AddText(o, r.caption, fontSize);
  auto* b = o->AddComponent<hx::Button>();
  b->Bind(target, r.action, r.arg);
  if (!look.click.empty()) b->clickSound = hx::MakeClip(look.click, 0.2f);
  if (caption && look.captionLast) AddText(o, r.caption, fontSize);
  return b;
}

void AddButtons(hx::Engine& e, GameObject* parent, hx::Component* target, std::span<const ButtonRow> rows,
                const ButtonLook& look) {
  for (const ButtonRow& r : rows) AddButton(e, parent, target, r, look);
}

GameObject* AddMeshObject(hx::Engine& e, GameObject* parent, const MeshRow& r) {
  GameObject* o = hx::AddMesh(e, parent, r.name, r.primitive, r.size, r.pos, r.color, r.euler);
  auto* m = o->GetComponent<hx::MeshRenderer>();
  m->isStatic = r.isStatic;
  m->model = hx::MakeModel(r.model);
  return o;
}

hx::MeshRenderer* AddShape(GameObject* o, const ShapeRow& r) {
  hx::MeshRenderer* m = hx::AddMeshTo(o, r.primitive, r.size, r.offset, r.color, r.euler);
  m->isStatic = r.isStatic;
  m->model = hx::MakeModel(r.model);
  return m;
}

// Reaches the shapes on the object itself, not those of its children, and replaces the model a
// shape's own row may have named.
void StandIn(GameObject* o, const std::string& model) {
  for (const auto& c : o->components())
    if (auto* m = dynamic_cast<hx::MeshRenderer*>(c.get())) m->model = hx::MakeModel(model);
}

// Goes through the children as well, unlike StandIn. Null is handed back, so it can wrap a call
// that makes the object.
GameObject* MarkStatic(GameObject* o) {
  if (!o) return o;
  for (hx::MeshRenderer* m : o->GetComponentsInChildren<hx::MeshRenderer>(true)) m->isStatic = true;
  return o;
}

GameObject* Place(hx::Engine& e, const std::string& name, GameObject* parent, Vec3 pos, float heading) {
  GameObject* o = e.CreateObject(name, parent);
  o->transform().SetLocalPosition(pos);
  o->transform().SetLocalEulerAngles({0, heading, 0});
  return o;
}

void SolidBox(GameObject* o, Vec3 size, Vec3 center) {
  auto* c = o->AddComponent<hx::Collider>();
  c->shapes = {hx::Collider::Box(size, center)};
}

// Kinematic and without gravity, the body is not pushed by forces, and the collider is a sphere of
// the row's radius around the object's origin.
hx::kits::Projectile* AddKinematicProjectile(GameObject* o, const ProjectileRow& r) {
  o->AddComponent<hx::Collider>()->shapes = {hx::Collider::Sphere(r.radius)};
  auto* rb = o->AddComponent<hx::Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  auto* p = o->AddComponent<hx::kits::Projectile>();
  p->Speed = r.speed;
  p->Damage = r.damage;
  return p;
}

GameObject* AddCameraAndLight(hx::Engine& e, const CameraRow& r) {
  GameObject* cam = e.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  // The position comes first because LookAt works out its direction from where the camera stands.
  // When both are given, `lookAt` wins over `euler`.
  cam->transform().SetPosition(r.pos);
  if (r.lookAt)
    cam->transform().LookAt(*r.lookAt);
  else
    cam->transform().SetEulerAngles(r.euler);
  auto* camera = cam->AddComponent<hx::Camera>();
  camera->background = r.background;
  camera->fieldOfView = r.fieldOfView;
  AddSun(e, {.intensity = r.lightIntensity});
  return cam;
}

GameObject* AddSun(hx::Engine& e, const SunRow& r) {
  GameObject* sun = e.CreateObject("Directional Light");
  sun->transform().SetEulerAngles(r.euler);
  sun->AddComponent<hx::Light>()->intensity = r.intensity;
  return sun;
}

// Colours left unset are not written, so the component keeps its defaults; the fog distances are
// written either way.
hx::RenderSettings* AddAir(hx::Engine& e, GameObject* holder, const AirRow& r) {
  if (!holder) holder = e.CreateObject("RenderSettings");
  auto* air = holder->AddComponent<hx::RenderSettings>();
  if (r.fogColor) air->fogColor = *r.fogColor;
  air->fogStart = r.fogStart;
  air->fogEnd = r.fogEnd;
  if (r.ambient) air->ambient = *r.ambient;
  return air;
}

hx::kits::WeaponLauncher* AddEnemyLauncher(hx::Engine& e, GameObject* owner, const LauncherRow& r) {
  GameObject* g = Place(e, "Launcher", owner, r.muzzle);
  // Place turns an object about y alone, so the full set of angles is applied here and replaces
  // its heading of 0.
  g->transform().SetLocalEulerAngles(r.euler);
  auto* w = g->AddComponent<hx::kits::WeaponLauncher>();
  w->Missile = r.projectile;
  // Seconds between shots, not shots per second: the row's default of 0.5 fires twice a second.
  w->FireRate = r.rate;
  w->InfinityAmmo = true;
  w->LockTags = {"Player"};
  w->LockAngle = r.lockAngle;
  w->LockRange = r.lockRange;
  w->SoundGun = hx::MakeClip("enemyshot", 0.8f);
  return w;
}

GameObject* AddTerrain(hx::Engine& e, const TerrainRow& r) {
  GameObject* o = Place(e, "Terrain", nullptr, r.pos);
  auto* t = o->AddComponent<hx::Terrain>();
  t->half = r.half;
  t->low = r.low;
  t->high = r.high;
  // Has to come before the collider, which is built from the cells and heights of this same
  // terrain; otherwise the solid ground would not match the drawn one.
  t->Ridges(r.flatRadius, r.peak, r.seed, r.cells);
  // The relief is solid as drawn; the slab under it keeps the floor thick for fast shots.
  auto* c = o->AddComponent<hx::Collider>();
  // The slab is 2 thick around y = -1, so its top is at the object's y = 0 and its underside at
  // -2. With half = 400 it measures 800 by 800.
  c->shapes = {hx::Collider::Box({2 * r.half, 2, 2 * r.half}, {0, -1, 0}),
               hx::Collider::Heightfield(t->half, t->cells, t->heights)};
  return o;
}

void AddContactShadow(GameObject* o, float radius, float fadeHeight) {
  auto* s = o->AddComponent<hx::ContactShadow>();
  s->radius = radius;
  s->fadeHeight = fadeHeight;
}

void AddRotorBlur(GameObject* rotor, float diameter, Color tint) {
  // Overrides the alpha of whatever tint is passed, so a caller chooses the colour but not how
  // pale the disc is.
  tint.a = 0.22f;
  AddShape(rotor, {.primitive = Prim::Cylinder, .size = {diameter, 0.02f, diameter}, .color = tint});
}

hx::AudioSource* AddLoop(GameObject* o, std::string clip, float volume, bool playOnAwake) {
  auto* s = o->AddComponent<hx::AudioSource>();
  s->clip = hx::MakeClip(std::move(clip), 4.0f);
  s->loop = true;
  s->volume = volume;
  s->playOnAwake = playOnAwake;
  return s;
}

hx::SoundEmitter* AddEngineSound(GameObject* o, const EngineSoundRow& r) {
  auto* s = o->AddComponent<hx::SoundEmitter>();
  s->loop = hx::MakeClip(r.clip, 2.0f);
  s->volume = r.volume;
  s->space.priority = r.priority;
  s->space.doppler = r.doppler;
  return s;
}

hx::SoundEmitter* AddBang(GameObject* o, const char* clip, float volume) {
  auto* s = o->AddComponent<hx::SoundEmitter>();
  s->onEnable = hx::MakeClip(clip, 1.6f);
  s->volume = volume;
  return s;
}

void AddAdsFather(hx::Engine& e) {
  // The networks are set up before the component exists, and ApplyTo then gives the settings to
  // the new component.
  adsettings::ConfigureNetworks();
  GameObject* o = e.CreateObject("adsfather");
  adsettings::ApplyTo(*o->AddComponent<adsfather>());
}

}  // namespace heliops::content
