// The content layer's building blocks: every scene builder makes its camera, canvas, panels,
// labels, pictures, buttons and meshes with these, from described rows written with designated
// initialisers, e.g.
//   AddButton(e, menu, pause, {.name = "Resume", .offset = {0, 10}, .size = {220, 56},
//                              .caption = "RESUME", .action = "Resume", .sprite = "button"});
// A new scene: a builder file with its tables, and one row in build_list.cpp.
#pragma once
#include <optional>
#include <span>
#include <string>

#include "platform/audio/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/render.hpp"
#include "platform/kits/flight_combat/flight_combat.hpp"
#include "platform/ui/ui.hpp"

namespace heliops::content {

using hx::Color;
using hx::GameObject;
using hx::Vec2;
using hx::Vec3;
using Prim = hx::MeshRenderer::Primitive;

// Where a UI rectangle hangs on its parent (normalised anchors).
struct Anchor {
  Vec2 min{}, max{};
};
inline constexpr Anchor kCenter{{0.5f, 0.5f}, {0.5f, 0.5f}};
inline constexpr Anchor kTop{{0.5f, 1}, {0.5f, 1}};
inline constexpr Anchor kBottom{{0.5f, 0}, {0.5f, 0}};
inline constexpr Anchor kLeft{{0, 0.5f}, {0, 0.5f}};
inline constexpr Anchor kRight{{1, 0.5f}, {1, 0.5f}};
inline constexpr Anchor kTopLeft{{0, 1}, {0, 1}};
inline constexpr Anchor kTopRight{{1, 1}, {1, 1}};
inline constexpr Anchor kBottomLeft{{0, 0}, {0, 0}};
inline constexpr Anchor kBottomRight{{1, 0}, {1, 0}};
inline constexpr Anchor kStretch{{0, 0}, {1, 1}};  // fills the parent; size adds to it

// ---- UI ----------------------------------------------------------------------------------

// One skin for every menu. A row's `skin` names the part it is dressed as; the names are assets
// (asset_table.cpp says what each looks like) and the dress is drawing only: an image keeps its
// own sprite and colour for scripts and dumps.
inline constexpr const char* kSkinPanel = "panel";
inline constexpr const char* kSkinButton = "button";
inline constexpr const char* kSkinTitle = "title";      // the game's name, on its band
inline constexpr const char* kSkinHeading = "heading";  // a panel's title, over its rule
// Buttons with a picture beside the caption, where the picture says it at a glance.
inline constexpr const char* kSkinBack = "button back";
inline constexpr const char* kSkinPlay = "button play";
inline constexpr const char* kSkinSettings = "button gear";
inline constexpr const char* kSkinExit = "button exit";
inline constexpr const char* kSkinSoundOn = "button sound";
inline constexpr const char* kSkinSoundOff = "button mute";
inline constexpr const char* kSkinBattle = "button star";
inline constexpr const char* kSkinMissions = "button shield";
inline constexpr const char* kSkinHangar = "button heli";
inline constexpr const char* kSkinArcade = "button jet";
// The skin's text colours: the game's name in brass, panel titles in warm white.
inline constexpr Color kTitleColor{0.98f, 0.8f, 0.32f, 1};
inline constexpr Color kHeadingColor{0.96f, 0.92f, 0.8f, 1};
// The plain tint a dressed element gets (the skin has its own colours).
inline constexpr Color kUndyed{1, 1, 1, 1};

// Dresses a UI object in a part of the skin (empty: leaves it as it is). Returns the object.
GameObject* Dress(GameObject* o, const std::string& skin);

// A bare UI rectangle (a group or a holder), no picture.
GameObject* AddUi(hx::Engine& e, GameObject* parent, std::string name, Anchor anchor, Vec2 offset, Vec2 size);

// The scene's screen-filling "Canvas", the root of its UI.
GameObject* AddCanvas(hx::Engine& e);

// A rectangle with a picture: a backdrop, a dialog or a box that holds buttons. An inactive
// panel is hidden from the start (its children with it).
struct PanelRow {
  std::string name{};
  Anchor anchor = kCenter;
  Vec2 offset{};
  Vec2 size{};
  Color color{};         // tint; the sprite, when named, gives the look
  std::string sprite{};  // empty: a plain coloured rectangle
  bool active = true;
  std::string skin{};  // the part of the skin it is dressed as
};
GameObject* AddPanel(hx::Engine& e, GameObject* parent, const PanelRow& r);

// A text. `color` unset leaves the text's default (white).
struct LabelRow {
  std::string name{};
  Anchor anchor = kCenter;
  Vec2 offset{};
  Vec2 size{};
  std::string text{};
  int fontSize = 24;
  std::optional<Color> color{};
  hx::Text::Align align = hx::Text::Align::Center;
  std::string skin{};  // kSkinTitle or kSkinHeading for a title
};
hx::Text* AddLabel(hx::Engine& e, GameObject* parent, const LabelRow& r);

// Puts a text on an object that has a rectangle already (a caption over a picture or a button).
hx::Text* AddText(GameObject* o, std::string text, int fontSize, std::optional<Color> color = std::nullopt);

// An image: a sprite, tinted.
struct PictureRow {
  std::string name{};
  Anchor anchor = kCenter;
  Vec2 offset{};
  Vec2 size{};
  std::string sprite{};  // empty: a plain coloured rectangle
  Color color{};
};
hx::Image* AddPicture(hx::Engine& e, GameObject* parent, const PictureRow& r);

// A button bound to an operation of a component. Named after its action (design.md's naming).
struct ButtonRow {
  std::string name{};
  Anchor anchor = kCenter;
  Vec2 offset{};
  Vec2 size{};            // zero: the look's
  std::string caption{};  // empty: the picture alone tells what it does
  std::string action{};   // the operation of the target component
  hx::Arg arg{};          // its argument, when it takes one
  std::string sprite{};   // empty: the look's, or a plain coloured rectangle
  std::optional<Color> color{};
  std::optional<int> fontSize{};  // unset: the look's, or the text's default
  std::string skin{};             // empty: the look's
};

// What a scene's buttons share, so that its rows hold only what differs.
struct ButtonLook {
  Vec2 size{};
  std::string sprite{};
  Color color{};
  std::optional<int> fontSize{};
  // The hangar's buttons carry their caption after the button component; the order shows in
  // dumps and inspectors, so each scene keeps its own.
  bool captionLast = false;
  // The clip a press plays, for screens whose controller plays none of its own.
  std::string click{};
  std::string skin{};  // the part of the skin the buttons are dressed as
};

hx::Button* AddButton(hx::Engine& e, GameObject* parent, hx::Component* target, const ButtonRow& r,
                      const ButtonLook& look = {});
void AddButtons(hx::Engine& e, GameObject* parent, hx::Component* target, std::span<const ButtonRow> rows,
                const ButtonLook& look = {});

// ---- world -------------------------------------------------------------------------------

// A named mesh object under `parent` (none: a scene root).
struct MeshRow {
  std::string name{};
  Prim primitive = Prim::Box;
  Vec3 size{1, 1, 1};
  Vec3 pos{};
  Vec3 euler{};
  Color color{};
  bool isStatic = false;  // scenery that never moves: drawn merged with its like
  std::string model{};    // the declared model this shape stands in for (hx::MeshRenderer::model)
};
GameObject* AddMeshObject(hx::Engine& e, GameObject* parent, const MeshRow& r);

// A mesh on an object itself (one object, several shapes).
struct ShapeRow {
  Prim primitive = Prim::Box;
  Vec3 size{1, 1, 1};
  Vec3 offset{};
  Color color{};
  Vec3 euler{};
  bool isStatic = false;
  std::string model{};  // the declared model this shape stands in for (hx::MeshRenderer::model)
};
hx::MeshRenderer* AddShape(GameObject* o, const ShapeRow& r);

// Every shape the object has so far stands in for `model`: a body built of many rows names its
// model once, after them and before the parts that stay drawn (a rotor's blur, a flash).
void StandIn(GameObject* o, const std::string& model);

// Marks every mesh of the object and its children as static scenery (it must never move); the
// objects keep their names and colliders. Returns the object.
GameObject* MarkStatic(GameObject* o);

// An object under `parent` at a local position, turned `heading` degrees about y.
GameObject* Place(hx::Engine& e, const std::string& name, GameObject* parent, Vec3 pos, float heading = 0);

// A solid box collider on the object.
void SolidBox(GameObject* o, Vec3 size, Vec3 center = {});

// A projectile flown by its transform: a sphere collider on a kinematic body without gravity, so
// its path is swept and it still meets barriers, triggers and shots, and the kit's projectile.
struct ProjectileRow {
  float radius = 0.3f;  // of the collider
  float speed = 100;
  int damage = 10;
};
hx::kits::Projectile* AddKinematicProjectile(GameObject* o, const ProjectileRow& r);

// The "Main Camera" (tagged "MainCamera") and the "Directional Light".
struct CameraRow {
  Vec3 pos{};
  Vec3 euler{};                  // used when `lookAt` is unset
  std::optional<Vec3> lookAt{};  // aims the camera at a point instead
  Color background{0.45f, 0.62f, 0.85f, 1};
  float fieldOfView = 60;
  float lightIntensity = 1;
};
GameObject* AddCameraAndLight(hx::Engine& e, const CameraRow& r);

// The sun alone, for scenes whose cameras are their own: a "Directional Light" at the root,
// shining along its forward.
struct SunRow {
  Vec3 euler{50, -30, 0};
  float intensity = 1;
};
GameObject* AddSun(hx::Engine& e, const SunRow& r = {});

// The air of a scene: where its fog starts and closes, and its colours (unset: the engine's).
// It goes on `holder` (the sun, the camera), or on an object of its own named "RenderSettings".
struct AirRow {
  std::optional<Color> fogColor{};
  float fogStart = hx::RenderSettings{}.fogStart;
  float fogEnd = hx::RenderSettings{}.fogEnd;
  std::optional<Color> ambient{};
};
hx::RenderSettings* AddAir(hx::Engine& e, GameObject* holder, const AirRow& r);

// An enemy's gun: a "Launcher" child at the muzzle that fires a projectile template at the
// player, with endless ammunition.
struct LauncherRow {
  Vec3 muzzle{};
  Vec3 euler{};
  std::string projectile = "Rocket";
  float rate = 0.5f;     // seconds between two shots
  float lockAngle = 30;  // half-angle of the cone it locks in, degrees
  float lockRange = 600;
};
hx::kits::WeaponLauncher* AddEnemyLauncher(hx::Engine& e, GameObject* owner, const LauncherRow& r);

// The scene's ground: flat where the play happens, hills and ridges rising towards the edge,
// solid where it is drawn.
struct TerrainRow {
  float half = 1000;       // half the side of the square
  float flatRadius = 600;  // the laid-out area that stays flat
  float peak = 150;        // about the height of the ridges at the edge
  Color low{0.36f, 0.42f, 0.25f, 1}, high{0.5f, 0.46f, 0.4f, 1};
  uint32_t seed = 1;
  Vec3 pos{};
  int cells = 48;
};
GameObject* AddTerrain(hx::Engine& e, const TerrainRow& r);

// A soft shadow on the ground under an aircraft or a vehicle, so its height reads.
void AddContactShadow(GameObject* o, float radius, float fadeHeight = 80);

// The pale disc a spinning rotor leaves to the eye, on the rotor's own object.
void AddRotorBlur(GameObject* rotor, float diameter, Color tint = {0.15f, 0.15f, 0.16f, 1});

// A looping audio source on the object.
hx::AudioSource* AddLoop(GameObject* o, std::string clip, float volume, bool playOnAwake);

// Sounds that go with an object and change nothing the game decides (they describe nothing):
// an engine's loop that follows it (Doppler for the fast ones), and a bang when it appears.
struct EngineSoundRow {
  const char* clip;
  float volume = 1;
  int priority = hx::kPriorityNormal;
  float doppler = 1;
};
hx::SoundEmitter* AddEngineSound(GameObject* o, const EngineSoundRow& r);
hx::SoundEmitter* AddBang(GameObject* o, const char* clip, float volume = 1);

// The advertising singleton, configured from the settings: the first scene that holds it
// keeps it, later copies destroy themselves.
void AddAdsFather(hx::Engine& e);

}  // namespace heliops::content
