// The hangar scenes: main menu, loading screen, store, upgrade shop and mission select.
// Placements are tables; the builders below only turn them into objects.
#include "scenes/hangar_scenes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "flight/tiger_rotor_rotation.hpp"
#include "hangar/flyby_loop.hpp"
#include "hangar/main_menu_controller.hpp"
#include "hangar/missions.hpp"
#include "hangar/reset.hpp"
#include "hangar/scroll_horizontal.hpp"
#include "hangar/sound_controller.hpp"
#include "hangar/store_controller2.hpp"
#include "hangar/upgradecontroller.hpp"
#include "platform/engine/prefs.hpp"
#include "progress/keys.hpp"
#include "progress/loader1.hpp"
#include "scenes/content.hpp"
#include "scenes/options_rows.hpp"

namespace heliops {

using namespace content;

namespace {

// ---- showcase models ---------------------------------------------------------------------

enum Paint { Body, Dark, Glass, Blade, Accent };

// One row of a model table: a primitive with its size, its centre in the model's own space, its
// turn in degrees and its paint slot. Fields left out of a row keep the defaults, so a plain
// unrotated box needs no primitive or euler. The name is more than a label: BuildModel reads it to
// decide what spins, so renaming a part can stop its rotor.
struct MeshPart {
  const char* name = "";
  Prim primitive = Prim::Box;
  Vec3 size{}, pos{}, euler{};
  // A slot, not a colour: the same table can be painted in another livery without touching its
  // rows.
  Paint paint = Body;
};

// The three colours that differ from model to model. Glass and rotor blades have no entry here,
// because BuildModel gives them the same fixed colours on each model.
struct Livery {
  Color body, dark, accent;
};

// z forward, y up; about 6 units nose to tail so every model fills the same turntable.
// The Apache: tandem cockpit, stub wings with pods, four blades.
// clang-format off
const MeshPart kApache[] = {
    {.name = "fuselage", .primitive = Prim::Box, .size = {1.0f, 1.2f, 4.6f}, .pos = {0, 0, 0.4f}, .paint = Body},
    {.name = "canopy", .primitive = Prim::Box, .size = {0.8f, 0.6f, 1.8f}, .pos = {0, 0.85f, 1.5f},
     .euler = {-6, 0, 0}, .paint = Glass},
    {.name = "nose", .primitive = Prim::Sphere, .size = {0.7f, 0.7f, 0.7f}, .pos = {0, -0.2f, 2.9f}, .paint = Dark},
    {.name = "gun", .primitive = Prim::Cylinder, .size = {0.15f, 0.9f, 0.15f}, .pos = {0, -0.75f, 2.2f},
     .euler = {90, 0, 0}, .paint = Dark},
    {.name = "engines", .primitive = Prim::Box, .size = {1.7f, 0.6f, 1.6f}, .pos = {0, 0.55f, -0.2f}, .paint = Body},
    {.name = "wings", .primitive = Prim::Box, .size = {3.4f, 0.12f, 0.8f}, .pos = {0, 0.05f, 0.3f}, .paint = Body},
    {.name = "pod left", .primitive = Prim::Cylinder, .size = {0.35f, 1.3f, 0.35f}, .pos = {-1.5f, -0.3f, 0.4f},
     .euler = {90, 0, 0}, .paint = Dark},
    {.name = "pod right", .primitive = Prim::Cylinder, .size = {0.35f, 1.3f, 0.35f}, .pos = {1.5f, -0.3f, 0.4f},
     .euler = {90, 0, 0}, .paint = Dark},
    {.name = "boom", .primitive = Prim::Box, .size = {0.45f, 0.55f, 4.2f}, .pos = {0, 0.25f, -3.6f}, .paint = Body},
    {.name = "fin", .primitive = Prim::Box, .size = {0.12f, 1.5f, 0.9f}, .pos = {0, 1.0f, -5.6f},
     .euler = {-15, 0, 0}, .paint = Body},
    {.name = "stabiliser", .primitive = Prim::Box, .size = {1.8f, 0.08f, 0.5f}, .pos = {0, 0.3f, -5.4f}, .paint = Body},
    {.name = "mast", .primitive = Prim::Cylinder, .size = {0.25f, 0.6f, 0.25f}, .pos = {0, 1.1f, 0.2f}, .paint = Dark},
    {.name = "blade 0", .primitive = Prim::Box, .size = {12, 0.05f, 0.35f}, .pos = {0, 1.45f, 0.2f},
     .euler = {0, 0, 0}, .paint = Blade},
    {.name = "blade 1", .primitive = Prim::Box, .size = {12, 0.05f, 0.35f}, .pos = {0, 1.45f, 0.2f},
     .euler = {0, 90, 0}, .paint = Blade},
    {.name = "tail rotor", .primitive = Prim::Box, .size = {0.05f, 1.7f, 0.2f}, .pos = {0.25f, 1.1f, -5.7f},
     .paint = Blade},
    {.name = "wheel left", .primitive = Prim::Sphere, .size = {0.4f, 0.4f, 0.4f}, .pos = {-0.8f, -0.9f, 1.4f},
     .paint = Dark},
    {.name = "wheel right", .primitive = Prim::Sphere, .size = {0.4f, 0.4f, 0.4f}, .pos = {0.8f, -0.9f, 1.4f},
     .paint = Dark},
    {.name = "tail wheel", .primitive = Prim::Sphere, .size = {0.25f, 0.25f, 0.25f}, .pos = {0, -0.1f, -5.3f},
     .paint = Dark},
};
// clang-format on

// The Tiger: rounded body, side-by-side mast sight, short wings.
// clang-format off
const MeshPart kTiger[] = {
    {.name = "fuselage", .primitive = Prim::Capsule, .size = {1.1f, 1.2f, 4.6f}, .pos = {0, 0, 0.3f},
     .euler = {90, 0, 0}, .paint = Body},
    {.name = "canopy", .primitive = Prim::Box, .size = {0.85f, 0.55f, 1.7f}, .pos = {0, 0.75f, 1.3f},
     .euler = {-8, 0, 0}, .paint = Glass},
    {.name = "engines", .primitive = Prim::Box, .size = {1.5f, 0.55f, 1.4f}, .pos = {0, 0.6f, -0.4f}, .paint = Accent},
    {.name = "wings", .primitive = Prim::Box, .size = {2.8f, 0.1f, 0.7f}, .pos = {0, -0.05f, 0.1f},
     .euler = {0, 0, -4}, .paint = Body},
    {.name = "pod left", .primitive = Prim::Cylinder, .size = {0.3f, 1.1f, 0.3f}, .pos = {-1.3f, -0.35f, 0.2f},
     .euler = {90, 0, 0}, .paint = Dark},
    {.name = "pod right", .primitive = Prim::Cylinder, .size = {0.3f, 1.1f, 0.3f}, .pos = {1.3f, -0.35f, 0.2f},
     .euler = {90, 0, 0}, .paint = Dark},
    {.name = "boom", .primitive = Prim::Cylinder, .size = {0.5f, 4.2f, 0.5f}, .pos = {0, 0.2f, -3.6f},
     .euler = {90, 0, 0}, .paint = Body},
    {.name = "fin", .primitive = Prim::Box, .size = {0.12f, 1.3f, 0.8f}, .pos = {0, 0.9f, -5.5f},
     .euler = {-12, 0, 0}, .paint = Accent},
    {.name = "end plates", .primitive = Prim::Box, .size = {1.9f, 0.1f, 0.45f}, .pos = {0, 0.25f, -5.3f},
     .paint = Body},
    {.name = "mast sight", .primitive = Prim::Sphere, .size = {0.45f, 0.45f, 0.45f}, .pos = {0, 1.75f, 0.1f},
     .paint = Dark},
    {.name = "mast", .primitive = Prim::Cylinder, .size = {0.22f, 0.55f, 0.22f}, .pos = {0, 1.1f, 0.1f}, .paint = Dark},
    {.name = "blade 0", .primitive = Prim::Box, .size = {11.5f, 0.05f, 0.33f}, .pos = {0, 1.4f, 0.1f},
     .euler = {0, 0, 0}, .paint = Blade},
    {.name = "blade 1", .primitive = Prim::Box, .size = {11.5f, 0.05f, 0.33f}, .pos = {0, 1.4f, 0.1f},
     .euler = {0, 90, 0}, .paint = Blade},
    {.name = "tail rotor", .primitive = Prim::Box, .size = {0.05f, 1.5f, 0.18f}, .pos = {-0.22f, 0.95f, -5.6f},
     .paint = Blade},
    {.name = "wheel left", .primitive = Prim::Sphere, .size = {0.38f, 0.38f, 0.38f}, .pos = {-0.75f, -0.85f, 1.2f},
     .paint = Dark},
    {.name = "wheel right", .primitive = Prim::Sphere, .size = {0.38f, 0.38f, 0.38f}, .pos = {0.75f, -0.85f, 1.2f},
     .paint = Dark},
};
// clang-format on

// The Cobra: the slim one, a narrow blade of a body on skids with a two-blade rotor.
// clang-format off
const MeshPart kCobra[] = {
    {.name = "fuselage", .primitive = Prim::Box, .size = {0.55f, 1.05f, 5.2f}, .pos = {0, 0, 0.5f}, .paint = Body},
    {.name = "canopy", .primitive = Prim::Box, .size = {0.5f, 0.55f, 2.0f}, .pos = {0, 0.75f, 1.7f},
     .euler = {-7, 0, 0}, .paint = Glass},
    {.name = "nose", .primitive = Prim::Cone, .size = {0.55f, 0.8f, 0.55f}, .pos = {0, -0.1f, 3.45f},
     .euler = {90, 0, 0}, .paint = Body},
    {.name = "turret", .primitive = Prim::Sphere, .size = {0.4f, 0.4f, 0.4f}, .pos = {0, -0.6f, 2.7f}, .paint = Dark},
    {.name = "engine", .primitive = Prim::Box, .size = {0.75f, 0.5f, 1.8f}, .pos = {0, 0.7f, -0.4f}, .paint = Body},
    {.name = "wings", .primitive = Prim::Box, .size = {2.2f, 0.1f, 0.6f}, .pos = {0, -0.05f, 0.2f}, .paint = Body},
    {.name = "boom", .primitive = Prim::Box, .size = {0.32f, 0.42f, 4.6f}, .pos = {0, 0.25f, -3.8f}, .paint = Body},
    {.name = "fin", .primitive = Prim::Box, .size = {0.1f, 1.3f, 0.7f}, .pos = {0, 0.9f, -6.0f},
     .euler = {-18, 0, 0}, .paint = Accent},
    {.name = "stabiliser", .primitive = Prim::Box, .size = {1.3f, 0.07f, 0.4f}, .pos = {0, 0.25f, -4.6f},
     .paint = Body},
    {.name = "mast", .primitive = Prim::Cylinder, .size = {0.2f, 0.6f, 0.2f}, .pos = {0, 1.2f, 0.1f}, .paint = Dark},
    {.name = "blade", .primitive = Prim::Box, .size = {13, 0.05f, 0.4f}, .pos = {0, 1.55f, 0.1f},
     .euler = {0, 20, 0}, .paint = Blade},
    {.name = "tail rotor", .primitive = Prim::Box, .size = {0.05f, 1.4f, 0.18f}, .pos = {0.2f, 0.95f, -6.05f},
     .paint = Blade},
    {.name = "skid left", .primitive = Prim::Box, .size = {0.08f, 0.08f, 3.6f}, .pos = {-0.7f, -1.0f, 0.6f},
     .paint = Dark},
    {.name = "skid right", .primitive = Prim::Box, .size = {0.08f, 0.08f, 3.6f}, .pos = {0.7f, -1.0f, 0.6f},
     .paint = Dark},
    {.name = "strut front", .primitive = Prim::Box, .size = {1.4f, 0.5f, 0.08f}, .pos = {0, -0.75f, 1.5f},
     .paint = Dark},
    {.name = "strut back", .primitive = Prim::Box, .size = {1.4f, 0.5f, 0.08f}, .pos = {0, -0.75f, -0.4f},
     .paint = Dark},
};
// clang-format on

// The Havoc: heavier and longer, five blades, big intakes.
// clang-format off
const MeshPart kHavoc[] = {
    {.name = "fuselage", .primitive = Prim::Box, .size = {1.25f, 1.4f, 5.0f}, .pos = {0, 0, 0.4f}, .paint = Body},
    {.name = "canopy", .primitive = Prim::Box, .size = {0.95f, 0.65f, 2.0f}, .pos = {0, 0.95f, 1.6f},
     .euler = {-6, 0, 0}, .paint = Glass},
    {.name = "nose", .primitive = Prim::Cone, .size = {1.1f, 1.0f, 1.1f}, .pos = {0, -0.1f, 3.4f},
     .euler = {90, 0, 0}, .paint = Dark},
    {.name = "intakes", .primitive = Prim::Box, .size = {2.2f, 0.75f, 1.9f}, .pos = {0, 0.7f, -0.3f}, .paint = Body},
    {.name = "wings", .primitive = Prim::Box, .size = {4.0f, 0.14f, 0.9f}, .pos = {0, 0.05f, 0.3f}, .paint = Body},
    {.name = "pod left", .primitive = Prim::Cylinder, .size = {0.42f, 1.5f, 0.42f}, .pos = {-1.8f, -0.35f, 0.4f},
     .euler = {90, 0, 0}, .paint = Dark},
    {.name = "pod right", .primitive = Prim::Cylinder, .size = {0.42f, 1.5f, 0.42f}, .pos = {1.8f, -0.35f, 0.4f},
     .euler = {90, 0, 0}, .paint = Dark},
    {.name = "boom", .primitive = Prim::Box, .size = {0.55f, 0.65f, 4.6f}, .pos = {0, 0.3f, -3.9f}, .paint = Body},
    {.name = "fin", .primitive = Prim::Box, .size = {0.14f, 1.8f, 1.0f}, .pos = {0, 1.15f, -6.0f},
     .euler = {-15, 0, 0}, .paint = Accent},
    {.name = "stabiliser", .primitive = Prim::Box, .size = {2.0f, 0.09f, 0.55f}, .pos = {0, 0.35f, -5.8f},
     .paint = Body},
    {.name = "mast", .primitive = Prim::Cylinder, .size = {0.3f, 0.7f, 0.3f}, .pos = {0, 1.3f, 0.2f}, .paint = Dark},
    {.name = "blade 0", .primitive = Prim::Box, .size = {13.5f, 0.05f, 0.38f}, .pos = {0, 1.7f, 0.2f},
     .euler = {0, 0, 0}, .paint = Blade},
    {.name = "blade 1", .primitive = Prim::Box, .size = {13.5f, 0.05f, 0.38f}, .pos = {0, 1.7f, 0.2f},
     .euler = {0, 36, 0}, .paint = Blade},
    {.name = "blade 2", .primitive = Prim::Box, .size = {13.5f, 0.05f, 0.38f}, .pos = {0, 1.7f, 0.2f},
     .euler = {0, 72, 0}, .paint = Blade},
    {.name = "blade 3", .primitive = Prim::Box, .size = {13.5f, 0.05f, 0.38f}, .pos = {0, 1.7f, 0.2f},
     .euler = {0, 108, 0}, .paint = Blade},
    {.name = "blade 4", .primitive = Prim::Box, .size = {13.5f, 0.05f, 0.38f}, .pos = {0, 1.7f, 0.2f},
     .euler = {0, 144, 0}, .paint = Blade},
    {.name = "tail rotor", .primitive = Prim::Box, .size = {0.05f, 2.0f, 0.22f}, .pos = {0.3f, 1.2f, -6.1f},
     .paint = Blade},
    {.name = "wheel left", .primitive = Prim::Sphere, .size = {0.5f, 0.5f, 0.5f}, .pos = {-0.9f, -1.05f, 1.5f},
     .paint = Dark},
    {.name = "wheel right", .primitive = Prim::Sphere, .size = {0.5f, 0.5f, 0.5f}, .pos = {0.9f, -1.05f, 1.5f},
     .paint = Dark},
};
// clang-format on

// The Mi-17: the bulky one, a tall transport cabin under a big five-blade rotor.
// clang-format off
const MeshPart kMi17[] = {
    {.name = "cabin", .primitive = Prim::Box, .size = {2.4f, 2.3f, 5.6f}, .pos = {0, 0.2f, 0.2f}, .paint = Body},
    {.name = "nose", .primitive = Prim::Sphere, .size = {2.2f, 2.0f, 2.0f}, .pos = {0, 0.05f, 3.0f}, .paint = Body},
    {.name = "cockpit", .primitive = Prim::Box, .size = {1.9f, 0.8f, 1.0f}, .pos = {0, 0.8f, 3.3f},
     .euler = {-20, 0, 0}, .paint = Glass},
    {.name = "engine hump", .primitive = Prim::Box, .size = {1.8f, 0.9f, 3.4f}, .pos = {0, 1.75f, 0.6f}, .paint = Body},
    {.name = "door", .primitive = Prim::Box, .size = {0.05f, 1.5f, 1.1f}, .pos = {1.22f, 0.1f, 1.6f}, .paint = Dark},
    {.name = "pylon left", .primitive = Prim::Box, .size = {1.6f, 0.15f, 0.7f}, .pos = {-1.8f, -0.2f, 0.2f},
     .euler = {0, 0, 8}, .paint = Dark},
    {.name = "pylon right", .primitive = Prim::Box, .size = {1.6f, 0.15f, 0.7f}, .pos = {1.8f, -0.2f, 0.2f},
     .euler = {0, 0, -8}, .paint = Dark},
    {.name = "tank left", .primitive = Prim::Capsule, .size = {0.7f, 2.0f, 0.7f}, .pos = {-1.5f, -0.6f, -0.6f},
     .euler = {90, 0, 0}, .paint = Body},
    {.name = "tank right", .primitive = Prim::Capsule, .size = {0.7f, 2.0f, 0.7f}, .pos = {1.5f, -0.6f, -0.6f},
     .euler = {90, 0, 0}, .paint = Body},
    {.name = "boom", .primitive = Prim::Cone, .size = {0.9f, 5.0f, 0.9f}, .pos = {0, 0.7f, -5.0f},
     .euler = {-90, 0, 0}, .paint = Body},
    {.name = "fin", .primitive = Prim::Box, .size = {0.15f, 1.8f, 1.1f}, .pos = {0, 1.5f, -7.3f},
     .euler = {-20, 0, 0}, .paint = Accent},
    {.name = "mast", .primitive = Prim::Cylinder, .size = {0.35f, 0.7f, 0.35f}, .pos = {0, 2.45f, 0.6f}, .paint = Dark},
    {.name = "blade 0", .primitive = Prim::Box, .size = {16, 0.06f, 0.5f}, .pos = {0, 2.85f, 0.6f},
     .euler = {0, 0, 0}, .paint = Blade},
    {.name = "blade 1", .primitive = Prim::Box, .size = {16, 0.06f, 0.5f}, .pos = {0, 2.85f, 0.6f},
     .euler = {0, 36, 0}, .paint = Blade},
    {.name = "blade 2", .primitive = Prim::Box, .size = {16, 0.06f, 0.5f}, .pos = {0, 2.85f, 0.6f},
     .euler = {0, 72, 0}, .paint = Blade},
    {.name = "blade 3", .primitive = Prim::Box, .size = {16, 0.06f, 0.5f}, .pos = {0, 2.85f, 0.6f},
     .euler = {0, 108, 0}, .paint = Blade},
    {.name = "blade 4", .primitive = Prim::Box, .size = {16, 0.06f, 0.5f}, .pos = {0, 2.85f, 0.6f},
     .euler = {0, 144, 0}, .paint = Blade},
    {.name = "tail rotor", .primitive = Prim::Box, .size = {0.06f, 2.4f, 0.3f}, .pos = {-0.3f, 1.7f, -7.4f},
     .paint = Blade},
    {.name = "wheel front", .primitive = Prim::Sphere, .size = {0.55f, 0.55f, 0.55f}, .pos = {0, -1.15f, 2.6f},
     .paint = Dark},
    {.name = "wheel left", .primitive = Prim::Sphere, .size = {0.7f, 0.7f, 0.7f}, .pos = {-1.4f, -1.2f, -0.4f},
     .paint = Dark},
    {.name = "wheel right", .primitive = Prim::Sphere, .size = {0.7f, 0.7f, 0.7f}, .pos = {1.4f, -1.2f, -0.4f},
     .paint = Dark},
};
// clang-format on

// Announced in the store, not for sale: a tandem-rotor transport.
// clang-format off
const MeshPart kChinook[] = {
    {.name = "fuselage", .primitive = Prim::Box, .size = {2.2f, 2.2f, 8.5f}, .pos = {0, 0.2f, 0}, .paint = Body},
    {.name = "cockpit", .primitive = Prim::Box, .size = {1.9f, 0.9f, 0.9f}, .pos = {0, 0.6f, 4.3f},
     .euler = {-25, 0, 0}, .paint = Glass},
    {.name = "front pylon", .primitive = Prim::Box, .size = {1.0f, 1.0f, 1.4f}, .pos = {0, 1.6f, 3.2f}, .paint = Body},
    {.name = "rear pylon", .primitive = Prim::Box, .size = {1.2f, 2.0f, 1.8f}, .pos = {0, 2.1f, -3.6f}, .paint = Body},
    {.name = "front blade 0", .primitive = Prim::Box, .size = {14, 0.06f, 0.45f}, .pos = {0, 2.25f, 3.2f},
     .euler = {0, 30, 0}, .paint = Blade},
    {.name = "front blade 1", .primitive = Prim::Box, .size = {14, 0.06f, 0.45f}, .pos = {0, 2.25f, 3.2f},
     .euler = {0, 150, 0}, .paint = Blade},
    {.name = "rear blade 0", .primitive = Prim::Box, .size = {14, 0.06f, 0.45f}, .pos = {0, 3.2f, -3.6f},
     .euler = {0, 0, 0}, .paint = Blade},
    {.name = "rear blade 1", .primitive = Prim::Box, .size = {14, 0.06f, 0.45f}, .pos = {0, 3.2f, -3.6f},
     .euler = {0, 120, 0}, .paint = Blade},
    {.name = "wheel front", .primitive = Prim::Sphere, .size = {0.6f, 0.6f, 0.6f}, .pos = {0, -1.1f, 2.8f},
     .paint = Dark},
    {.name = "wheel back", .primitive = Prim::Sphere, .size = {0.6f, 0.6f, 0.6f}, .pos = {0, -1.1f, -2.8f},
     .paint = Dark},
};
// clang-format on

struct ShowcaseModel {
  // Becomes the name of the model's root object, and is also what BuildTurntable compares with the
  // name it is asked to show.
  std::string_view name;
  // Borrowed, not owned: it points at one of the namespace-scope tables above, which live as long
  // as the program.
  const MeshPart* parts;
  // The number of rows behind the pointer. BuildModel trusts it as its loop bound, so it must
  // match the table's real length.
  std::size_t count;
  Livery livery;
};

// Takes the table by reference to array, so the compiler deduces N and the count follows the table
// when rows are added or removed. For kApache N is 18, for kCobra 16. A plain pointer argument
// would lose the length and fail to compile here.
template <std::size_t N>
constexpr ShowcaseModel Model(std::string_view name, const MeshPart (&parts)[N], Livery l) {
  return {name, parts, N, l};
}

// In model-number order; the names are the catalogue's showcase names.
const std::array<ShowcaseModel, 5> kShowcases = {{
    Model(keys::Info(keys::Model::Apache).showcaseName, kApache,
          {.body = {0.33f, 0.37f, 0.24f, 1}, .dark = {0.15f, 0.16f, 0.13f, 1}, .accent = {0.5f, 0.5f, 0.45f, 1}}),
    Model(keys::Info(keys::Model::Tiger).showcaseName, kTiger,
          {.body = {0.52f, 0.5f, 0.38f, 1}, .dark = {0.2f, 0.2f, 0.18f, 1}, .accent = {0.85f, 0.55f, 0.1f, 1}}),
    Model(keys::Info(keys::Model::Cobra).showcaseName, kCobra,
          {.body = {0.42f, 0.45f, 0.47f, 1}, .dark = {0.16f, 0.17f, 0.18f, 1}, .accent = {0.75f, 0.2f, 0.15f, 1}}),
    Model(keys::Info(keys::Model::Havoc).showcaseName, kHavoc,
          {.body = {0.25f, 0.27f, 0.3f, 1}, .dark = {0.1f, 0.1f, 0.12f, 1}, .accent = {0.6f, 0.15f, 0.15f, 1}}),
    Model(keys::Info(keys::Model::Mi17).showcaseName, kMi17,
          {.body = {0.36f, 0.42f, 0.3f, 1}, .dark = {0.18f, 0.19f, 0.16f, 1}, .accent = {0.3f, 0.34f, 0.25f, 1}}),
}};
// Kept out of kShowcases on purpose of indexing: that array pairs one to one with
// Turntable::models, where index means model number minus one. A sixth entry there would run past
// the five slots, so this model travels in Turntable::extra instead.
const ShowcaseModel kComingSoon =
    Model("Chinook", kChinook,
          {.body = {0.4f, 0.4f, 0.33f, 1}, .dark = {0.17f, 0.17f, 0.15f, 1}, .accent = {0.5f, 0.5f, 0.45f, 1}});

// Turns one table into a tree of objects: body parts hang directly under the root, while main
// rotor blades hang under a hub that carries the spin. The root is returned in whatever active
// state creation gives it, and BuildTurntable then sets its visibility.
GameObject* BuildModel(hx::Engine& e, GameObject* parent, const ShowcaseModel& m) {
  GameObject* root = e.CreateObject(std::string(m.name), parent);
  // Shared by all liveries, so canopies and rotors look alike across the models whatever their
  // body colour.
  const Color glass{0.35f, 0.55f, 0.7f, 1}, blade{0.12f, 0.12f, 0.12f, 1};
  // The blades turn on a hub of their own (each rotor of a tandem one), the tail rotor about its axle.
  std::vector<std::pair<Vec3, GameObject*>> hubs;
  // Table order matters in one respect: the first blade met creates the first hub, and with it
  // decides which way that rotor turns.
  for (std::size_t i = 0; i < m.count; ++i) {
    const MeshPart& p = m.parts[i];
    // Indexed directly by the Paint value, so the order here must stay Body, Dark, Glass, Blade,
    // Accent as in the enum. For example Accent has the value 4 and picks the fifth entry. A new
    // enumerator needs a new entry at the same position.
    const Color paint[] = {m.livery.body, m.livery.dark, glass, blade, m.livery.accent};
    const std::string name(p.name);
    // Most parts keep these two values, the root as parent and the table position as offset; a
    // blade replaces both below.
    GameObject* holder = root;
    Vec3 pos = p.pos;
    // Calling rfind with start position 0 can match only at the very beginning, so this is a
    // starts-with test. "blade" and "blade 1" pass, while "tail rotor" does not and is dealt with
    // after its mesh exists.
    if (name.rfind("blade", 0) == 0) {
      // Blades belong to the same rotor when their centres coincide. The summed distance along the
      // three axes is compared with 0.01 rather than with zero, to tolerate float rounding. The
      // Apache's two blades both sit at (0, 1.45, 0.2), so the second finds the hub made by the
      // first and they turn as one.
      auto hub = std::find_if(hubs.begin(), hubs.end(), [&](const auto& h) {
        return std::fabs(h.first.x - p.pos.x) + std::fabs(h.first.y - p.pos.y) + std::fabs(h.first.z - p.pos.z) < 0.01f;
      });
      // The first blade at a new centre makes the hub; later blades at that centre skip this
      // block.
      if (hub == hubs.end()) {
        // The hub stands at the blade's own centre, so spinning it turns the blade in place
        // instead of swinging it round the model's origin. The number in its name is the count
        // before insertion, so the first is "rotor 0".
        GameObject* pivot = Place(e, "rotor " + std::to_string(hubs.size()), root, p.pos);
        // Tandem rotors turn opposite ways.
        pivot->AddComponent<TigerRotorRotation>()->speed = hubs.empty() ? 240 : -240;
        // Stored after the speed is chosen, because that choice tests whether the list is still
        // empty. Inserting earlier would give the first rotor the negative speed.
        hubs.emplace_back(p.pos, pivot);
        // Inserting can reallocate the vector and invalidate the iterator from the search, so it
        // is taken afresh from the end, where the new entry now is.
        hub = hubs.end() - 1;
      }
      // From here the blade is placed relative to the hub, which already stands at the table
      // position. The offset therefore has to be zeroed as well; keeping it would apply the
      // position twice and lift the blade off its mast.
      holder = hub->second;
      pos = {};
    }
    // The euler angles still apply under a hub, and they are what fans the blades out. On the
    // Apache two bars of length 12, crossed at 0 and 90 degrees and each centred on the hub, read
    // as four arms of length 6.
    GameObject* part = AddMeshObject(e, holder,
                                     {.name = p.name,
                                      .primitive = p.primitive,
                                      .size = p.size,
                                      .pos = pos,
                                      .euler = p.euler,
                                      .color = paint[p.paint]});
    // The tail rotor is a single box already centred on its axle, so it can carry the spin itself
    // and needs no hub. Its thin side, 0.05 on the Apache, lies along x, which is why the x flag
    // is set here and not on the main rotor hubs.
    if (name == "tail rotor") {
      auto* spin = part->AddComponent<TigerRotorRotation>();
      spin->speed = 720;
      spin->x = true;
    }
  }
  return root;
}

// The turntable "target" with the five showcase models (and optional extras), all inactive
// unless `shown` names one. The spinner turns the table.
struct Turntable {
  // The object named "target", parent of the plinth and the models; turning it turns them
  // together.
  GameObject* table = nullptr;
  // In the order of kShowcases, so index is model number minus one. The scene builders rely on
  // this when they hand the slots to named fields such as Appache and Mi17.
  std::array<GameObject*, 5> models{};
  // Stays null unless the caller asked for the coming-soon model.
  GameObject* extra = nullptr;
};

// Builds each of the five models up front and only toggles their visibility, so a controller can
// switch helicopters without creating anything. The caller gets the pointers back to wire them
// into its own controller.
Turntable BuildTurntable(hx::Engine& e, std::string_view shown, bool withComingSoon) {
  Turntable t;
  t.table = e.CreateObject("target");
  t.table->transform().SetLocalEulerAngles({0, 35, 0});  // three-quarter view
  // A child of the table, so it turns along with the model. At height 0.3 around y -1.6 it spans
  // -1.75 to -1.45, which puts its underside exactly on the hangar floor laid by BuildStage.
  AddMeshObject(e, t.table,
                {.name = "plinth",
                 .primitive = Prim::Cylinder,
                 .size = {9, 0.3f, 9},
                 .pos = {0, -1.6f, 0},
                 .color = {0.3f, 0.3f, 0.32f, 1}});
  for (std::size_t i = 0; i < kShowcases.size(); ++i) {
    t.models[i] = BuildModel(e, t.table, kShowcases[i]);
    // Called for each model, not just the chosen one, so the inactive ones are switched off
    // explicitly. The match is exact and case-sensitive; a name that fits none of the five leaves
    // the plinth bare.
    t.models[i]->SetActive(kShowcases[i].name == shown);
  }
  // Requested by the store alone. It starts hidden whatever name was passed in, since that name is
  // compared with the five showcases only.
  if (withComingSoon) {
    t.extra = BuildModel(e, t.table, kComingSoon);
    t.extra->SetActive(false);
  }
  // The spinner lives on an object of its own and reaches the table through its target field, so
  // it is not itself turned or hidden with what it drives.
  auto* spinner = e.CreateObject("Spinner")->AddComponent<ScrollHorizontal>();
  spinner->target = t.table;
  spinner->rotationSpeed = 5;
  spinner->lerpSpeed = 2;
  return t;
}

// ---- camera, light, hangar -----------------------------------------------------------------

GameObject* BuildStage(hx::Engine& e, Vec3 cameraPos, Vec3 lookAt, Color sky) {
  // The camera is kept in a variable because it is the return value: the main menu hangs its music
  // on it, while the other scenes ignore it.
  GameObject* cam = AddCameraAndLight(
      e, {.pos = cameraPos, .lookAt = lookAt, .background = sky, .fieldOfView = 50, .lightIntensity = 1.1f});
  // The fog takes the same colour as the camera's background, so far terrain fades into the sky
  // instead of ending at a visible edge. Changing one without the other would bring that edge out.
  AddAir(e, nullptr, {.fogColor = sky, .fogStart = 80, .fogEnd = 700, .ambient = Color{0.4f, 0.4f, 0.45f, 1}});

  // Parent for the built parts of the hall. The terrain further down is separate and does not hang
  // under it.
  GameObject* hangar = e.CreateObject("Hangar");
  AddMeshObject(e, hangar,
                {.name = "floor",
                 .primitive = Prim::Plane,
                 .size = {120, 1, 120},
                 .pos = {0, -1.75f, 0},
                 .color = {0.27f, 0.28f, 0.27f, 1}});
  // The back wall is open in the middle: through the door, the airfield, its hills and the
  // ambient aircraft on their loops.
  const Color wall{0.28f, 0.31f, 0.34f, 1};
  // The part above the door: 14 high around y 21, it spans 14 to 28. Its lower edge meets the tops
  // of the two posts, which reach from -2 to 14.
  AddMeshObject(e, hangar,
                {.name = "back wall", .primitive = Prim::Box, .size = {120, 14, 1}, .pos = {0, 21, 30}, .color = wall});
  // Each post is 40 wide around x -40 or 40, so the inner edges lie at -20 and 20. That leaves a
  // doorway 40 wide and, from the floor up, nearly 16 high. Moving a post changes how much of the
  // fly-by loops can be seen.
  AddMeshObject(
      e, hangar,
      {.name = "door post left", .primitive = Prim::Box, .size = {40, 16, 1}, .pos = {-40, 6, 30}, .color = wall});
  AddMeshObject(
      e, hangar,
      {.name = "door post right", .primitive = Prim::Box, .size = {40, 16, 1}, .pos = {40, 6, 30}, .color = wall});
  // Lies at -1.8, just 0.05 under the floor at -1.75, so the two surfaces do not coincide and
  // flicker where they overlap. The floor's corners are about 85 units from the centre, well
  // within the flat radius of 160, so no hill rises through it.
  AddTerrain(e, {.half = 500,
                 .flatRadius = 160,
                 .peak = 70,
                 .low = {0.36f, 0.42f, 0.27f, 1},
                 .high = {0.5f, 0.48f, 0.4f, 1},
                 .seed = 3,
                 .pos = {0, -1.8f, 0},
                 .cells = 40});
  MarkStatic(hangar);
  // The side walls run from z -30 to 30 and meet the back wall at their far end. The scenes place
  // their cameras between z -20 and -13.5, so they stand inside the hall.
  AddMeshObject(e, hangar,
                {.name = "left wall",
                 .primitive = Prim::Box,
                 .size = {1, 30, 60},
                 .pos = {-40, 13, 0},
                 .color = {0.3f, 0.32f, 0.35f, 1}});
  AddMeshObject(e, hangar,
                {.name = "right wall",
                 .primitive = Prim::Box,
                 .size = {1, 30, 60},
                 .pos = {40, 13, 0},
                 .color = {0.3f, 0.32f, 0.35f, 1}});
  // Four lamps 6 wide at x -18, -6, 6 and 18: the gaps are also 6 and the row is centred on the
  // hall. At y 24 they hang below the wall tops at 28.
  for (int i = 0; i < 4; ++i)
    AddMeshObject(e, hangar,
                  {.name = "lamp " + std::to_string(i),
                   .primitive = Prim::Box,
                   .size = {6, 0.3f, 1},
                   .pos = {-18.0f + 12.0f * i, 24, 5},
                   .color = {1, 0.95f, 0.8f, 1}});
  return cam;
}

// ---- UI ------------------------------------------------------------------------------------

// The skin's plate, a little see-through so the hangar shows behind.
const Color kPanel{1, 1, 1, 0.9f};
// The sprite gives the buttons their look.
const ButtonLook kButtons{.sprite = "button", .fontSize = 26, .captionLast = true};

// Gives the hangar's panels one look. Dialogs pass false for active and wait for their controller
// to open them; the fixed panels of the store, upgrade shop and mission grid pass true.
GameObject* Panel(hx::Engine& e, std::string name, GameObject* parent, Anchor a, Vec2 pos, Vec2 size, bool active) {
  return AddPanel(e, parent,
                  {.name = std::move(name),
                   .anchor = a,
                   .offset = pos,
                   .size = size,
                   .color = kPanel,
                   .sprite = "panel",
                   .active = active});
}

// The cash at the top right: the label ends where the value begins, so the two read as one.
LabelRow CashLabelRow() {
  // Offsets run from the top right corner to the middle of each box. This one covers -356 to -236
  // and the value's box -230 to -30; right and left alignment then bring the two texts together
  // across a gap of 6. Move either box and the other must follow.
  return {.name = "CashLabel",
          .anchor = kTopRight,
          .offset = {-296, -45},
          .size = {120, 50},
          .text = "CASH $",
          .fontSize = 26,
          .align = hx::Text::Align::Right};
}
// The name and starting text vary by scene: the menu and upgrade shop call the label "dollars",
// the store "DollarText". Left alignment lets the number grow to the right, away from its unit.
LabelRow CashValueRow(std::string name, std::string text) {
  return {.name = std::move(name),
          .anchor = kTopRight,
          .offset = {-130, -45},
          .size = {200, 50},
          .text = std::move(text),
          .fontSize = 34,
          .align = hx::Text::Align::Left};
}

// A question with two answers side by side (the main menu's quit, the store's rate-us), hidden
// until its screen opens it. The rows give the buttons' names, captions and actions.
GameObject* YesNoDialog(hx::Engine& e, GameObject* canvas, hx::Component* target, std::string name,
                        std::string question, ButtonRow yes, ButtonRow no) {
  // Created inactive; the returned object is what the calling scene stores in its controller, such
  // as quitdialog or RateUs, so that the controller can show and hide it.
  GameObject* dialog = Panel(e, std::move(name), canvas, kCenter, {}, {580, 320}, false);
  AddLabel(e, dialog,
           {.name = "Question",
            .anchor = kTop,
            .offset = {0, -80},
            .size = {520, 80},
            .text = std::move(question),
            .fontSize = 32});
  // Placement is decided here, so whatever anchor, offset or size the caller put in the rows is
  // overwritten. Pointers are paired so that the edits land in the by-value parameters rather than
  // in copies. Buttons 180 wide at -120 and 120 leave a gap of 60, with the affirmative answer on
  // the left.
  for (auto [row, x] : {std::pair{&yes, -120.0f}, std::pair{&no, 120.0f}}) {
    row->anchor = kBottom;
    row->offset = {x, 70};
    row->size = {180, 70};
    AddButton(e, dialog, target, *row, kButtons);
  }
  return dialog;
}

// The free-cash offer when no reward video is ready (main menu and store alike), hidden until asked for.
GameObject* VideoDialog(hx::Engine& e, GameObject* canvas, hx::Component* target) {
  // Each call builds a separate dialog, so the menu and the store have their own copy wired to
  // their own controller.
  GameObject* video = Panel(e, "Videodialog", canvas, kCenter, {}, {600, 320}, false);
  AddLabel(e, video,
           {.name = "Offer",
            .anchor = kTop,
            .offset = {0, -90},
            .size = {540, 100},
            .text = "No reward video is ready right now. Try again later.",
            .fontSize = 28});
  // The target is the controller passed in, so any component using this dialog must answer to
  // "CloseVideoDialog".
  AddButton(e, video, target,
            {.name = "CloseVideoDialog",
             .anchor = kBottom,
             .offset = {0, 65},
             .size = {200, 64},
             .caption = "CLOSE",
             .action = "CloseVideoDialog"},
            kButtons);
  return video;
}

// Made once during static initialisation and shared by the controllers of the menu, store, upgrade
// shop and mission select, as well as the store's Reset button. MakeClip therefore has to work
// before any scene or engine is handed to a builder.
const hx::AudioClip kClick = hx::MakeClip("click", 0.2f);
// Used by the menu, store and upgrade shop, so moving between them keeps the same light outside.
// The loading and mission scenes pass darker skies of their own.
const Color kHangarSky{0.42f, 0.5f, 0.58f, 1};
// The camera sits in front of the turntable at the origin and looks along positive z, which puts
// the open door at z 30 behind the model. The menu, loading and store scenes share this view, so
// the helicopter does not jump between them.
const Vec3 kShowcaseCamera{0, 3.4f, -13.5f}, kShowcaseLook{0, 0.6f, 0};

// ---- "mainmenu" -------------------------------------------------------------------------------

// The ambient fly-bys: a jet and a Mi-24 far out in the hangar doorway.
GameObject* BuildFighter(hx::Engine& e) {
  // Simpler than the showcase models and built by hand, since it is only seen far off. It is not
  // under the turntable, so the spinner leaves it alone.
  GameObject* jet = e.CreateObject("FighterAI");
  jet->transform().SetPosition({-24, 11, 29});
  jet->transform().SetEulerAngles({-5, 70, 10});
  const Color grey{0.5f, 0.53f, 0.56f, 1};
  AddMeshObject(
      e, jet,
      {.name = "body", .primitive = Prim::Capsule, .size = {1.2f, 8, 1.2f}, .euler = {90, 0, 0}, .color = grey});
  AddMeshObject(
      e, jet, {.name = "wings", .primitive = Prim::Box, .size = {7, 0.1f, 2.5f}, .pos = {0, 0, -0.8f}, .color = grey});
  AddMeshObject(
      e, jet,
      {.name = "tail", .primitive = Prim::Box, .size = {0.1f, 1.6f, 1.2f}, .pos = {0, 0.9f, -3.4f}, .color = grey});
  // AddMeshObject returns the new object, and the chain goes on to its renderer to make the
  // exhaust glow. The renderer is dereferenced at once, so AddMeshObject must have attached one.
  AddMeshObject(e, jet,
                {.name = "exhaust",
                 .primitive = Prim::Cylinder,
                 .size = {0.8f, 0.4f, 0.8f},
                 .pos = {0, 0, -4.1f},
                 .euler = {90, 0, 0},
                 .color = {1, 0.55f, 0.2f, 1}})
      ->GetComponent<hx::MeshRenderer>()
      ->emissive = true;
  AddLoop(jet, "jet", 0.5f, true);
  // The loop is centred 150 units out with radii 110 and 45, so it covers z 105 to 195, beyond the
  // back wall at 30. From the showcase camera the doorway shows about 75 units to each side at z
  // 150, so at its widest, 110, the jet is behind the posts and then sweeps back into view.
  auto* loop = jet->AddComponent<FlybyLoop>();
  loop->centre = {0, 0, 150};
  loop->radiusX = 110;
  loop->radiusZ = 45;
  loop->height = 9;
  loop->period = 9;
  loop->bank = 35;
  loop->phase = 0.6f;
  AddContactShadow(jet, 4, 60);
  return jet;
}

GameObject* BuildMi24(hx::Engine& e) {
  GameObject* mi24 = e.CreateObject("Mi24");
  mi24->transform().SetPosition({22, 8, 27});
  mi24->transform().SetEulerAngles({3, -110, 0});
  const Color green{0.35f, 0.38f, 0.27f, 1};
  AddMeshObject(e, mi24, {.name = "fuselage", .primitive = Prim::Box, .size = {1.6f, 1.7f, 6}, .color = green});
  AddMeshObject(
      e, mi24, {.name = "boom", .primitive = Prim::Box, .size = {0.5f, 0.6f, 5}, .pos = {0, 0.3f, -5}, .color = green});
  AddMeshObject(
      e, mi24,
      {.name = "wings", .primitive = Prim::Box, .size = {4.5f, 0.12f, 1}, .pos = {0, -0.1f, 0}, .color = green});
  // A flat disc at 40 percent opacity stands in for the blur of turning blades, so this model
  // needs no hub or spin component, unlike those from BuildModel.
  AddMeshObject(e, mi24,
                {.name = "rotor",
                 .primitive = Prim::Cylinder,
                 .size = {12, 0.05f, 12},
                 .pos = {0, 1.4f, 0},
                 .color = {0.15f, 0.15f, 0.15f, 0.4f}});
  AddLoop(mi24, "rotor", 0.4f, true);
  // A smaller and nearer circuit than the jet's, 16 to each side at around z 80. The doorway shows
  // about 43 units to each side at that depth, so the posts never hide the helicopter from the
  // showcase camera. With a period of 16 against the jet's 9, the two passes keep drifting apart.
  auto* loop = mi24->AddComponent<FlybyLoop>();
  loop->centre = {0, 0, 80};
  loop->radiusX = 16;
  loop->radiusZ = 7;
  loop->height = 5;
  loop->wave = 0.6f;
  loop->period = 16;
  loop->bank = 10;
  AddContactShadow(mi24, 5, 40);
  return mi24;
}

}  // namespace

// Splits the scene into two steps whose order matters: stage and aircraft first, then the
// turntable, controller and UI. The lambdas capture the engine by reference and not the builder
// itself, so the engine must outlive the steps.
void BuildMainMenu(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  // The ambient aircraft come before the menu so that its creation step finds them.
  b.Step([&e] {
    GameObject* cam = BuildStage(e, kShowcaseCamera, kShowcaseLook, kHangarSky);
    // AddLoop returns the audio source it made, which is moved to the music bus here; the aircraft
    // loops keep the bus they were given.
    AddLoop(cam, "menumusic", 0.6f, false)->bus = hx::Bus::Music;
    cam->AddComponent<soundController>();  // music on the camera: the sound toggle stops it too
    BuildFighter(e);
    BuildMi24(e);
  });
  b.Step([&e] {
    // The name comes from the same catalogue lookup that filled kShowcases, so the comparison is
    // sure to match and exactly this model starts visible.
    Turntable t = BuildTurntable(e, keys::Info(keys::Model::Apache).showcaseName, false);
    t.models[0]->tag = "Player";  // the menu always opens on the Apache

    // The controller is created before the UI because the buttons need it as their target. Its
    // fields are then filled piece by piece as the screen is built, so one left out here stays at
    // its default.
    GameObject* holder = e.CreateObject("MainMenuController");
    auto* menu = holder->AddComponent<MainMenuController>();
    menu->Appache = t.models[0];
    menu->Tiger = t.models[1];
    menu->Cobra = t.models[2];
    menu->Havoc = t.models[3];
    menu->Mi17 = t.models[4];
    menu->S_on = hx::MakeSprite("S_on");
    menu->S_off = hx::MakeSprite("S_off");
    menu->click = kClick;

    GameObject* canvas = AddCanvas(e);
    AddLabel(e, canvas, CashLabelRow());
    menu->dollars = AddLabel(e, canvas, CashValueRow("dollars", "0"));
    auto* title = AddPicture(
        e, canvas, {.name = "title", .anchor = kTop, .offset = {0, -120}, .size = {460, 80}, .sprite = "title"});
    AddText(&title->gameObject(), "HELIOPS", 54, kTitleColor);
    // Hiding the object hides the picture together with the text just added to it.
    title->gameObject().SetActive(false);  // shown on the first frame
    menu->title = &title->gameObject();

    // A full-screen container without a picture of its own. The menu's buttons are its children,
    // so switching off this one object clears them away together, while the cash display, the
    // title and the dialogs hang on the canvas and are unaffected.
    GameObject* panel = AddUi(e, canvas, "Menu", kStretch, {}, {});
    menu->Menu = panel;
    // clang-format off
    const ButtonRow kMenuButtons[] = {
        {.name = "Previous", .anchor = kLeft, .offset = {90, 0}, .size = {120, 120}, .caption = "<", .action = "Previous"},
        {.name = "Next", .anchor = kRight, .offset = {-90, 0}, .size = {120, 120}, .caption = ">", .action = "Next"},
        {.name = "play", .anchor = kBottom, .offset = {0, 125}, .size = {260, 90}, .caption = "PLAY", .action = "play", .skin = kSkinPlay},
        {.name = "Store", .anchor = kBottom, .offset = {-300, 125}, .size = {200, 80}, .caption = "STORE", .action = "Store"},
        {.name = "Upgrade", .anchor = kBottom, .offset = {300, 125}, .size = {200, 80}, .caption = "UPGRADE", .action = "Upgrade"},
        {.name = "settings", .anchor = kBottomLeft, .offset = {85, 40}, .size = {150, 56}, .caption = "SETTINGS", .action = "settings"},
        {.name = "more", .anchor = kBottomLeft, .offset = {245, 40}, .size = {150, 56}, .caption = "MORE", .action = "more"},
        {.name = "Rate", .anchor = kBottomLeft, .offset = {405, 40}, .size = {150, 56}, .caption = "RATE", .action = "Rate"},
        {.name = "share", .anchor = kBottomRight, .offset = {-85, 40}, .size = {150, 56}, .caption = "QUIT", .action = "share"},
        {.name = "ShowVideoDialog", .anchor = kTopLeft, .offset = {120, -45}, .size = {220, 56}, .caption = "FREE CASH", .action = "ShowVideoDialog"},
        {.name = "OpenCommando", .anchor = kTopLeft, .offset = {120, -110}, .size = {220, 56}, .caption = "COMMANDO", .action = "OpenCommando"},
    };
    // clang-format on
    AddButtons(e, panel, menu, kMenuButtons, kButtons);
    // Added apart from the table because its target differs: the component returned by
    // AddOptionsScreen answers "Open", not the menu controller. Its x of 565 continues the bottom
    // row of 85, 245 and 405, a step of 160 for buttons 150 wide.
    AddButton(e, panel, AddOptionsScreen(e),
              {.name = "OPTIONS",
               .anchor = kBottomLeft,
               .offset = {565, 40},
               .size = {150, 56},
               .caption = "OPTIONS",
               .action = "Open"},
              kButtons);

    // Hangs on the canvas, not under "Menu", so it can stay up while the menu's buttons are
    // hidden. Its buttons still report to the menu controller.
    GameObject* settings = Panel(e, "SettingDialauge", canvas, kCenter, {}, {620, 420}, false);
    menu->SettingDialauge = settings;
    AddLabel(e, settings,
             {.name = "Heading",
              .anchor = kTop,
              .offset = {0, -50},
              .size = {500, 60},
              .text = "SETTINGS",
              .fontSize = 40,
              .color = kHeadingColor,
              .skin = kSkinHeading});
    AddLabel(e, settings,
             {.name = "SoundLabel", .offset = {-110, 60}, .size = {300, 60}, .text = "Sound", .fontSize = 28});
    AddLabel(e, settings,
             {.name = "CalibrationLabel",
              .offset = {-110, -40},
              .size = {300, 60},
              .text = "Tilt calibrate button",
              .fontSize = 28});
    // The caption is empty because the sprite carries the state. "S_on" is just the starting
    // picture; the controller holds both S_on and S_off and keeps this reference so it can change
    // it. The y of 60 matches the "Sound" label, as -40 does for the calibration pair.
    menu->soundButton = AddButton(e, settings, menu,
                                  {.name = "soundButton",
                                   .offset = {160, 60},
                                   .size = {110, 70},
                                   .caption = "",
                                   .action = "sound",
                                   .sprite = "S_on"},
                                  kButtons);
    menu->calliberationButton = AddButton(e, settings, menu,
                                          {.name = "calliberationButton",
                                           .offset = {160, -40},
                                           .size = {110, 70},
                                           .caption = "",
                                           .action = "Calliberation",
                                           .sprite = "S_on"},
                                          kButtons);
    AddButton(e, settings, menu,
              {.name = "back",
               .anchor = kBottom,
               .offset = {0, 55},
               .size = {200, 64},
               .caption = "BACK",
               .action = "back",
               .skin = kSkinBack},
              kButtons);

    // The action strings must be spelled exactly as the controller knows them, including
    // "Dissmissquit"; the compiler does not check them. The button that reads QUIT in the menu
    // table likewise carries the name and action "share".
    menu->quitdialog = YesNoDialog(e, canvas, menu, "quitdialog", "Do you really want to quit?",
                                   {.name = "QuitApp", .caption = "YES", .action = "QuitApp"},
                                   {.name = "Dissmissquit", .caption = "NO", .action = "Dissmissquit"});

    menu->Videodialog = VideoDialog(e, canvas, menu);
  });
}

// ---- "loadingScene" -------------------------------------------------------------------------

void BuildLoadingScene(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  b.Step([&e] {
    BuildStage(e, kShowcaseCamera, kShowcaseLook, {0.2f, 0.24f, 0.3f, 1});
    // The table is built first and the model picked afterwards from the saved number, with 1 as
    // the default when nothing is stored. A number the catalogue does not know leaves the plinth
    // empty. Otherwise number 3, for example, activates index 2, so the catalogue's numbers must
    // stay within 1 to 5.
    Turntable t = BuildTurntable(e, "", false);
    // The chosen helicopter waits on the plinth while the store loads.
    if (auto m = keys::ModelByNumber(hx::PlayerPrefs::GetInt(keys::kHeliNum, 1)))
      t.models[static_cast<std::size_t>(m->number - 1)]->SetActive(true);
    GameObject* canvas = AddCanvas(e);
    // The plate covers 30 to 150 above the bottom edge, enough for both lines of text:
    // "LOADING..." takes 80 to 140 and the hint 35 to 75.
    AddPicture(e, canvas,
               {.name = "Backdrop",
                .anchor = kBottom,
                .offset = {0, 90},
                .size = {640, 120},
                .sprite = "panel",
                .color = kPanel});
    AddLabel(e, canvas,
             {.name = "Loading",
              .anchor = kBottom,
              .offset = {0, 110},
              .size = {600, 60},
              .text = "LOADING...",
              .fontSize = 44});
    AddLabel(e, canvas,
             {.name = "Hint",
              .anchor = kBottom,
              .offset = {0, 55},
              .size = {600, 40},
              .text = "Drag sideways to turn the helicopter",
              .fontSize = 24});
    // Added last, when the models and labels are already in place. It receives no references from
    // this builder, so the screen can be rearranged without touching it.
    e.CreateObject("Loader1")->AddComponent<Loader1>();
  });
}

// ---- "storeScene2" ----------------------------------------------------------------------------

void BuildStore(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  b.Step([&e] {
    BuildStage(e, kShowcaseCamera, kShowcaseLook, kHangarSky);
    // Passing true adds the Chinook to the turntable; it starts hidden like the five others, and
    // the scene opens with the choice left to the store controller.
    Turntable t = BuildTurntable(e, "", true);

    GameObject* holder = e.CreateObject("StoreController2");
    // One controller answers for browsing, buying and the dialogs, so it has to exist before the
    // first button that names it as target.
    auto* store = holder->AddComponent<StoreController2>();
    store->Appache = t.models[0];
    store->Tiger = t.models[1];
    store->Cobra = t.models[2];
    store->Havoc = t.models[3];
    store->Mi17 = t.models[4];
    // Two pictures for the same button: the controller holds both, and the button built below
    // starts out with "play".
    store->play = hx::MakeSprite("play");
    store->Purchs = hx::MakeSprite("Purchs");
    store->click = kClick;
    // The immediate-mode BACK button is the store's way back to the main menu.
    e.CreateObject("Reset")->AddComponent<Reset>()->click = kClick;

    GameObject* canvas = AddCanvas(e);
    AddLabel(e, canvas, CashLabelRow());
    store->DollarText = AddLabel(e, canvas, CashValueRow("DollarText", "0"));
    // The field takes the game object and not the picture, so the tag can be switched on and off
    // as a whole. It ends at x -135 and the price box begins at -130, which makes them read as one
    // line.
    store->PriceTag =
        &AddPicture(
             e, canvas,
             {.name = "PriceTag", .anchor = kTop, .offset = {-170, -60}, .size = {70, 70}, .sprite = "dollar tag"})
             ->gameObject();
    store->Price = AddLabel(
        e, canvas,
        {.name = "Price", .anchor = kTop, .offset = {40, -60}, .size = {340, 60}, .text = "Price: ", .fontSize = 34});
    store->text =
        AddLabel(e, canvas,
                 {.name = "text", .anchor = kTop, .offset = {0, -130}, .size = {460, 50}, .text = "", .fontSize = 30});
    auto* soon =
        AddLabel(e, canvas,
                 {.name = "CommingSoon", .offset = {0, 170}, .size = {500, 70}, .text = "COMING SOON", .fontSize = 48});
    // Switched off after creation, so the words stay hidden until the controller, which receives
    // the object on the next line, activates them.
    soon->gameObject().SetActive(false);
    store->CommingSoon = &soon->gameObject();

    // Three lines of text fill the 200 high panel evenly. Anchored to top, middle and bottom, they
    // end up at 60, 0 and -60 from its centre. Their texts start empty, as the numbers depend on
    // the helicopter on display.
    GameObject* stats = Panel(e, "Stats", canvas, kRight, {-170, 20}, {300, 200}, true);
    store->Life = AddLabel(
        e, stats, {.name = "Life", .anchor = kTop, .offset = {0, -40}, .size = {280, 50}, .text = "", .fontSize = 28});
    store->Speed =
        AddLabel(e, stats, {.name = "Speed", .offset = {0, 0}, .size = {280, 50}, .text = "", .fontSize = 28});
    store->MissileCpacity = AddLabel(e, stats,
                                     {.name = "MissileCpacity",
                                      .anchor = kBottom,
                                      .offset = {0, 40},
                                      .size = {280, 50},
                                      .text = "",
                                      .fontSize = 28});

    // The action is spelled "Upgrde", unlike the button's name and caption. It is the string
    // handed to the store controller, so correcting it here alone would cut the link.
    store->Upgrade = AddButton(e, canvas, store,
                               {.name = "Upgrade",
                                .anchor = kBottom,
                                .offset = {-130, 150},
                                .size = {220, 80},
                                .caption = "UPGRADE",
                                .action = "Upgrde"},
                               kButtons);
    // No caption, because the sprite says what the button offers; the controller keeps the
    // reference so that it can change the picture. One action, "enter", serves whichever picture
    // is up.
    store->purchse = AddButton(e, canvas, store,
                               {.name = "purchse",
                                .anchor = kBottom,
                                .offset = {130, 150},
                                .size = {220, 80},
                                .caption = "",
                                .action = "enter",
                                .sprite = "play"},
                               kButtons);
    // The six helicopter buttons share one action, and arg tells them apart, not the caption:
    // APACHE sends "Gunship" and MI-17 sends "mi17showcase". Buttons 130 wide stand 140 apart from
    // -350 to 350, leaving gaps of 10, so a seventh would need new spacing.
    const ButtonRow kBrowse[] = {
        {.name = "ChangeHeli Gunship",
         .anchor = kBottom,
         .offset = {-350, 50},
         .size = {130, 64},
         .caption = "APACHE",
         .action = "ChangeHeli",
         .arg = std::string("Gunship"),
         .fontSize = 22},
        {.name = "ChangeHeli Tiger",
         .anchor = kBottom,
         .offset = {-210, 50},
         .size = {130, 64},
         .caption = "TIGER",
         .action = "ChangeHeli",
         .arg = std::string("Tiger"),
         .fontSize = 22},
        {.name = "ChangeHeli Cobra",
         .anchor = kBottom,
         .offset = {-70, 50},
         .size = {130, 64},
         .caption = "COBRA",
         .action = "ChangeHeli",
         .arg = std::string("Cobra"),
         .fontSize = 22},
        {.name = "ChangeHeli havoc",
         .anchor = kBottom,
         .offset = {70, 50},
         .size = {130, 64},
         .caption = "HAVOC",
         .action = "ChangeHeli",
         .arg = std::string("havoc"),
         .fontSize = 22},
        {.name = "ChangeHeli mi17showcase",
         .anchor = kBottom,
         .offset = {210, 50},
         .size = {130, 64},
         .caption = "MI-17",
         .action = "ChangeHeli",
         .arg = std::string("mi17showcase"),
         .fontSize = 22},
        {.name = "ChangeHeli Chinook",
         .anchor = kBottom,
         .offset = {350, 50},
         .size = {130, 64},
         .caption = "CHINOOK",
         .action = "ChangeHeli",
         .arg = std::string("Chinook"),
         .fontSize = 22},
        {.name = "ShowVideoDialog",
         .anchor = kRight,
         .offset = {-170, 170},
         .size = {220, 56},
         .caption = "FREE CASH",
         .action = "ShowVideoDialog"},
    };
    AddButtons(e, canvas, store, kBrowse, kButtons);

    // Built like the menu's quit question but wired to the store; "DissmisRate" is again the exact
    // string the controller is given.
    store->RateUs = YesNoDialog(e, canvas, store, "RateUs", "Enjoying the game? Rate it!",
                                {.name = "rate", .caption = "RATE", .action = "rate"},
                                {.name = "DissmisRate", .caption = "LATER", .action = "DissmisRate"});

    store->Videodialog = VideoDialog(e, canvas, store);
  });
}

// ---- "upgradescene" ---------------------------------------------------------------------------

void BuildUpgradeShop(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  b.Step([&e] {
    // Camera and look-at point are both shifted by 3 along x, so the view slides sideways without
    // turning. The turntable stays at the origin and so appears left of centre, clear of the panel
    // on the right.
    BuildStage(e, {3, 3.6f, -15}, {3, 0.6f, 0}, kHangarSky);  // the model left of the panel
    Turntable t = BuildTurntable(e, "", false);

    GameObject* canvas = AddCanvas(e);
    AddLabel(e, canvas, CashLabelRow());
    // The labels are made before the controller here, so they are held in local pointers until
    // they can be assigned to it further down.
    hx::Text* dollars = AddLabel(e, canvas, CashValueRow("dollars", ""));
    hx::Text* info =
        AddLabel(e, canvas,
                 {.name = "Info", .anchor = kTop, .offset = {0, -120}, .size = {700, 50}, .text = "", .fontSize = 30});
    GameObject* panel = Panel(e, "Upgrades", canvas, kRight, {-250, -10}, {460, 420}, true);
    AddLabel(e, panel,
             {.name = "Heading",
              .anchor = kTop,
              .offset = {0, -40},
              .size = {420, 50},
              .text = "UPGRADES",
              .fontSize = 36,
              .color = kHeadingColor,
              .skin = kSkinHeading});

    GameObject* holder = e.CreateObject("upgradecontroller");
    auto* shop = holder->AddComponent<upgradecontroller>();
    shop->Appache = t.models[0];
    shop->Tiger = t.models[1];
    shop->Cobra = t.models[2];
    shop->Havoc = t.models[3];
    shop->Mi17 = t.models[4];
    // One picture per upgrade level from one to three, kept on the controller to put on the marks
    // of the rows below.
    shop->onepoint = hx::MakeSprite("onepoint");
    shop->twopoint = hx::MakeSprite("twopoint");
    shop->threepoint = hx::MakeSprite("threepoint");
    shop->dollars = dollars;
    shop->Info = info;
    shop->click = kClick;

    // Describes one upgrade line. The two member pointers say which controller fields receive the
    // widgets created for that line, so a single loop can serve three upgrades whose fields have
    // unrelated names.
    struct Row {
      const char* label;
      const char* mark;
      const char* price;
      const char* op;
      // A pointer to member, not to an object: it names a field and is combined with the actual
      // shop through ->* in the loop.
      hx::Ref<hx::Image> upgradecontroller::*markField;
      hx::Ref<hx::Text> upgradecontroller::*priceField;
    };
    // The label is what the player reads, while the other strings are object names and actions, so
    // "Armour" goes with the health fields. A fourth upgrade needs a row here plus its two fields
    // on the controller, and room in the panel.
    const Row rows[] = {
        {.label = "Speed",
         .mark = "Speed",
         .price = "speeddollarText",
         .op = "speedUgrade",
         .markField = &upgradecontroller::Speed,
         .priceField = &upgradecontroller::speeddollarText},
        {.label = "Armour",
         .mark = "health",
         .price = "healthdollarText",
         .op = "healthUpgrade",
         .markField = &upgradecontroller::health,
         .priceField = &upgradecontroller::healthdollarText},
        {.label = "Missiles",
         .mark = "Missilecapacity",
         .price = "missiledollarText",
         .op = "MissileUpgrade",
         .markField = &upgradecontroller::Missilecapacity,
         .priceField = &upgradecontroller::missiledollarText},
    };
    // Height of the first row from the panel's centre. With the step of 100 the rows land at 85,
    // -15 and -115, inside a panel that reaches from -210 to 210.
    float y = 85;
    for (const Row& r : rows) {
      // The four columns lie side by side: label -220 to -80, mark -80 to 20, price 22 to 122,
      // button 130 to 220. The panel is 460 wide, so there are 10 units left at each edge and
      // widening one column means moving its neighbours.
      AddLabel(e, panel,
               {.name = std::string(r.label) + "Label",
                .offset = {-150, y},
                .size = {140, 50},
                .text = r.label,
                .fontSize = 28});
      // Level 0 is a plain empty bar; the level sprites replace it.
      shop->*r.markField = AddPicture(
          e, panel,
          {.name = r.mark, .offset = {-30, y}, .size = {100, 36}, .sprite = "", .color = {0.2f, 0.22f, 0.25f, 0.9f}});
      // Writes through the member pointer into the shop, so for the first row this is
      // shop->speeddollarText. The text starts empty and is left to the controller.
      shop->*r.priceField =
          AddLabel(e, panel, {.name = r.price, .offset = {72, y}, .size = {100, 50}, .text = "", .fontSize = 28});
      // The op string serves as both the button's name and its action, so changing it in the table
      // renames the object too.
      AddButton(e, panel, shop, {.name = r.op, .offset = {175, y}, .size = {90, 56}, .caption = "BUY", .action = r.op},
                kButtons);
      y -= 100;
    }
    // Placed on the canvas and not in the panel, in the top left corner opposite the cash.
    AddButton(e, canvas, shop,
              {.name = "back",
               .anchor = kTopLeft,
               .offset = {90, -50},
               .size = {150, 60},
               .caption = "BACK",
               .action = "back",
               .skin = kSkinBack},
              kButtons);
  });
}

// ---- "Missions" -------------------------------------------------------------------------------

void BuildMissionSelect(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  b.Step([&e] {
    // Further back and higher than the showcase view, and with no turntable: this scene shows just
    // the hall behind the grid.
    BuildStage(e, {0, 6, -20}, {0, 2, 0}, {0.3f, 0.36f, 0.45f, 1});
    GameObject* holder = e.CreateObject("Missions");
    auto* missions = holder->AddComponent<Missions>();
    missions->click = kClick;

    GameObject* canvas = AddCanvas(e);
    AddLabel(e, canvas,
             {.name = "Heading",
              .anchor = kTop,
              .offset = {0, -60},
              .size = {600, 70},
              .text = "SELECT A MISSION",
              .fontSize = 44,
              .color = kHeadingColor,
              .skin = kSkinHeading});
    // Two rows of five buttons fit: the outer edges reach 415 of the available 450 sideways and
    // 135 of 165 upwards.
    GameObject* grid = Panel(e, "MissionGrid", canvas, kCenter, {0, 20}, {900, 330}, true);
    for (int n = 1; n <= 10; ++n) {
      // Counting from zero makes the division come out right at the row ends. Mission 5 gives
      // column 4, row 0, and mission 6 column 0, row 1. Mission 7 lands in column 1, row 1, at
      // (-170, -75).
      const int col = (n - 1) % 5, row = (n - 1) / 5;
      // The argument the button passes to "LoadLevel", "level7" for mission 7. It must match the
      // name under which the mission scene is known.
      const std::string scene = "level" + std::to_string(n);
      const std::string name = "LoadLevel " + scene;
      const Vec2 pos{-340.0f + 170.0f * static_cast<float>(col), 75.0f - 150.0f * static_cast<float>(row)};
      // This b hides the builder parameter of the same name, which the lambda does not capture
      // anyway. The name is passed as a pointer into a local string, which stays valid until the
      // end of this pass of the loop.
      hx::Button* b = AddButton(e, grid, missions,
                                {.name = name.c_str(),
                                 .offset = pos,
                                 .size = {150, 120},
                                 .caption = "",
                                 .action = "LoadLevel",
                                 .arg = std::string(scene.c_str())},
                                kButtons);
      // The number is a separate text on the button, larger than the caption size of 26 that
      // kButtons sets, which is why the caption is left empty.
      AddText(&b->gameObject(), std::to_string(n), 40);
      // The first mission gets no lock, so it is open from the start. The rest are numbered from
      // zero: "locks 0" belongs to mission 2 and "locks 8" to mission 10.
      if (n >= 2) {
        // A badge in the corner keeps the mission number readable.
        auto* lock = AddPicture(e, &b->gameObject(),
                                {.name = "locks " + std::to_string(n - 2),
                                 .anchor = kTopRight,
                                 .offset = {-28, -28},
                                 .size = {48, 48},
                                 .sprite = "lock"});
        // The position in this list is the sole record of which lock belongs to which mission:
        // entry i covers mission i + 2. The loop must therefore add them in ascending order.
        missions->locks.push_back(&lock->gameObject());
      }
    }
    missions->Loadingtext = AddLabel(
        e, canvas,
        {.name = "Loadingtext", .anchor = kBottom, .offset = {0, 110}, .size = {300, 50}, .text = "", .fontSize = 34});
    // The track behind the progress bar. Its object is needed as the parent, so that the bar can
    // stretch to its 640 by 28 area.
    GameObject* frame = &AddPicture(e, canvas,
                                    {.name = "LoadingFrame",
                                     .anchor = kBottom,
                                     .offset = {0, 60},
                                     .size = {640, 28},
                                     .sprite = "panel",
                                     .color = kPanel})
                             ->gameObject();
    auto* bar = AddPicture(
        e, frame,
        {.name = "LoadingBar", .anchor = kStretch, .size = {}, .sprite = "bar", .color = {0.3f, 0.85f, 0.3f, 1}});
    // With the pivot at the middle of the left edge, scaling along x grows the bar to the right
    // from a fixed start. From a centred pivot it would spread both ways.
    bar->gameObject().GetComponent<hx::RectTransform>()->pivot = {0, 0.5f};
    // Starts with no width, so the track looks empty until something raises the x scale. A scale
    // of 0.25, for example, would cover the left 160 of its 640 units.
    bar->gameObject().transform().SetLocalScale({0, 1, 1});
    missions->LoadingBar = bar;
    AddButton(e, canvas, missions,
              {.name = "back",
               .anchor = kTopLeft,
               .offset = {90, -50},
               .size = {150, 60},
               .caption = "BACK",
               .action = "back",
               .skin = kSkinBack},
              kButtons);
  });
}

}  // namespace heliops
