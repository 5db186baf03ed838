// What every asset the game names is: the sound recipe the front end synthesizes for a clip,
// the look it draws for a sprite or texture. A new asset is a new row here.
#include "scenes/asset_table.hpp"

namespace heliops::content {

namespace {

using hx::AssetDecl;
// Short names for the two kinds, so that each row below fits on one line.
constexpr auto kSound = hx::AssetKind::Sound;
constexpr auto kLook = hx::AssetKind::Look;

// Each row gives the name the game asks for, the kind, and the recipe or look behind it. The first
// and last columns are separate sets of words: the clip "gun" uses the recipe "cannon", while the
// clip "gunshot" uses the recipe "gun". Several names may share one recipe, as "hit1" and
// "metalhit" do, but no name appears twice. Case counts: "Empty" is a look and "empty" a sound,
// and "MissileIcon" and "missileicon" have a row each. Renaming an entry means changing the scenes
// that ask for it by string.
constexpr AssetDecl kAssets[] = {
    // Sounds: what each clip is, by recipe.
    {"click", kSound, "click"},
    {"crash1", kSound, "click"},
    {"typing", kSound, "typing"},
    {"gun", kSound, "cannon"},
    {"gunshot", kSound, "gun"},
    {"enemyshot", kSound, "gun-far"},
    {"machinegun", kSound, "gun-machine"},
    {"rifle", kSound, "gun-rifle"},
    {"pistol", kSound, "gun-pistol"},
    {"shotgun", kSound, "gun-shotgun"},
    {"sniper", kSound, "gun-sniper"},
    {"knife", kSound, "knife"},
    {"missilelaunch", kSound, "missile"},
    {"missileshot", kSound, "missile"},
    {"explosion", kSound, "explosion"},
    {"hit1", kSound, "metal-hit"},
    {"hit2", kSound, "metal-hit-low"},
    {"metalhit", kSound, "metal-hit"},
    {"hurt", kSound, "hurt"},
    {"die", kSound, "death"},
    {"dogdie", kSound, "dog-yelp"},
    {"bite", kSound, "dog-bite"},
    {"reload", kSound, "reload"},
    {"empty", kSound, "dry-fire"},
    {"pickup", kSound, "pickup"},
    {"rotor", kSound, "rotor"},
    {"jet", kSound, "jet"},
    {"menumusic", kSound, "music"},
    {"battlemusic", kSound, "music-battle"},
    {"flightmusic", kSound, "music-flight"},
    {"sortiemusic", kSound, "music-sortie"},
    {"carrier", kSound, "carrier"},
    {"rocket", kSound, "rocket"},
    {"hitspark", kSound, "hit"},
    {"wind", kSound, "wind"},
    {"canopy", kSound, "canopy"},
    {"landing", kSound, "landing"},
    {"stepdirt", kSound, "step-dirt"},
    {"stephard", kSound, "step-hard"},
    {"stepmetal", kSound, "step-metal"},
    // Sprites and textures: the look drawn for each.
    {"Back", kLook, "arrow-down"},
    {"Forward", kLook, "arrow-up"},
    {"HeliUp", kLook, "arrow-up"},
    {"HeliDown", kLook, "arrow-down"},
    {"HeliYawLeft", kLook, "arrow-left"},
    {"HeliYawRight", kLook, "arrow-right"},
    {"Blockage", kLook, "warning"},
    {"Empty", kLook, "segment-empty"},
    {"bar", kLook, "segment"},
    {"healthfull", kLook, "segment"},
    {"EnemyBlip", kLook, "blip"},
    {"blip", kLook, "blip"},
    {"movedot", kLook, "blip"},
    {"friendblip", kLook, "friendblip"},
    {"Fire", kLook, "gun"},
    {"GunIcon", kLook, "gun"},
    {"touchfire", kLook, "gun"},
    {"FireRocket", kLook, "missile"},
    {"MissileIcon", kLook, "missile"},
    {"missileicon", kLook, "missile"},
    {"HeliMoveRadar", kLook, "stick"},
    {"RadarScreen", kLook, "radar"},
    {"minimap", kLook, "radar"},
    {"moveradar", kLook, "stick"},
    {"radar", kLook, "radar"},
    {"TargetMarker", kLook, "crosshair"},
    {"crosshair", kLook, "crosshair"},
    {"hitmarker", kLook, "close"},
    {"damagemark", kLook, "blip"},
    {"playericon", kLook, "crosshair"},
    {"HeliopsLogo", kLook, "heli"},
    {"Purchs", kLook, "check"},
    {"S_on", kLook, "speaker"},
    {"S_off", kLook, "speaker-off"},
    {"button", kLook, "button"},
    {"touchbutton", kLook, "button"},
    {"calibrate", kLook, "button"},
    {"panel", kLook, "panel"},
    {"EndScreenPanel", kLook, "panel"},
    {"title", kLook, "panel"},
    {"dollar tag", kLook, "coin"},
    {"lock", kLook, "lock"},
    {"onepoint", kLook, "star"},
    {"twopoint", kLook, "stars-2"},
    {"threepoint", kLook, "stars-3"},
    {"pausebutton", kLook, "pause"},
    {"play", kLook, "play"},
};

}  // namespace

// Hands over the whole array at once, so a new row needs no change here. The table is a constant
// that lasts as long as the program, so its rows and strings stay valid after this call returns.
void DeclareAssets() { hx::Assets().Declare(kAssets); }

}  // namespace heliops::content
