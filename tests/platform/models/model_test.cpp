// The loader: committed models agree with the scripts that made them, bad files load as invalid
// models with one log line, and posing moves what the clip moves.
#include "platform/models/model.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/log.hpp"

namespace {

namespace fs = std::filesystem;
// Paths start from a directory given by the build, not from wherever the tests are run.
const fs::path kRoot = fs::path(HELIOPS_TEST_DIR).parent_path();
const fs::path kModels = kRoot / "assets" / "models";

// Binary mode keeps the bytes as they are on disk, since newline translation would change the hash
// and damage the models. A file that cannot be opened reads as an empty string, which callers
// notice by their own checks.
std::string ReadFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The same FNV-1a the Blender helper writes: the script's bytes, then the helper's.
std::string ScriptHash(const fs::path& script) {
  // One running hash covers both files and is not restarted between them, so the order matters and
  // a change to the shared helper makes every model's recorded hash stale.
  uint64_t h = 0xcbf29ce484222325ull;
  for (const fs::path& p : {script, kRoot / "assets" / "src" / "hxkit.py"})
    for (char c : ReadFile(p)) {
      // Where char is signed, a byte of 0x80 or more would be sign-extended and flip the upper
      // bits of the hash as well, hence the cast.
      h ^= static_cast<unsigned char>(c);
      // Overflow is part of the algorithm: unsigned arithmetic wraps modulo 2 to the 64th.
      h *= 0x100000001b3ull;
    }
  // Sixteen hex digits and the terminator. The format pads with zeros, so a small hash still has
  // the length that the sidecar text is compared with.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

std::vector<fs::path> Sidecars() {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(kModels))
    if (e.path().string().ends_with(".glb.json")) out.push_back(e.path());
  // Directory iteration has no fixed order; sorting makes failures appear in the same order on
  // each run.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(CommittedModels, EachMatchesItsScriptAndHoldsTheNamesItDeclares) {
  auto sides = Sidecars();
  // With no sidecars the loop below would check nothing and the test would pass.
  ASSERT_FALSE(sides.empty()) << "no models under " << kModels;
  for (const fs::path& side : sides) {
    SCOPED_TRACE(side.filename().string());
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value that
    // the next line can report.
    nlohmann::json j = nlohmann::json::parse(ReadFile(side), nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    // A sidecar without a script entry gives an empty path, which resolves to the root directory
    // and then fails the regular file check.
    fs::path script = kRoot / j.value("script", "");
    ASSERT_TRUE(fs::is_regular_file(script)) << script;
    EXPECT_EQ(j.value("hash", ""), ScriptHash(script))
        << "the model is older than " << script.filename() << ": run scripts/build_assets.sh";
    fs::path glb = side;
    glb.replace_extension();  // NAME.glb.json -> NAME.glb
    hx::Model m = hx::LoadModel(glb.string(), hx::ModelLoad::Full);
    ASSERT_TRUE(m.valid);
    // Node lookup answers with an index, negative when the name is not there, while clip lookup
    // answers with a pointer, null when missing.
    for (const auto& n : j["nodes"]) EXPECT_GE(m.FindNode(n.get<std::string>()), 0) << "node " << n;
    for (const auto& c : j["clips"]) EXPECT_NE(m.FindClip(c.get<std::string>()), nullptr) << "clip " << c;
    EXPECT_FALSE(m.meshes.empty());
  }
}

TEST(CommittedModels, StayWithinTheirPolygonBudgets) {
  // docs/look/style.md: what the software renderer affords, by kind.
  struct Budget {
    std::vector<std::string> models;
    std::size_t triangles;
  };
  const Budget budgets[] = {
      {{"soldier_enemy", "soldier_squad", "soldier_commando"}, 1000},
      {{"apache", "tiger", "cobra", "havoc", "mi17", "mi24", "mi24_campaign", "mi24_parked"}, 1200},
      {{"knife", "pistol", "shotgun", "rifle", "sniper", "machinegun"}, 200},
      {{"parachutist_fall", "parachutist_canopy"}, 1200},  // a person, and the canopy over him
      {{"carrier", "jet_fighter", "jet_enemy", "jet_player"}, 1500},
      {{"barrel"}, 300},
      {{"minijeep", "apc", "suv", "aagun", "oiltank", "turret_rocket", "turret_missile", "tents", "watchtower"}, 800},
  };
  std::set<std::string> budgeted;
  for (const Budget& b : budgets)
    for (const std::string& name : b.models) {
      SCOPED_TRACE(name);
      // Remembered for the second pass below, which looks the other way: from the committed files
      // to the budgets.
      budgeted.insert(name);
      hx::Model m = hx::LoadModel((kModels / (name + ".glb")).string(), hx::ModelLoad::Full);
      ASSERT_TRUE(m.valid);
      std::size_t tris = 0;
      // Three indices make a triangle, and all meshes of a model count against one budget.
      for (const hx::ModelMesh& mesh : m.meshes) tris += mesh.indices.size() / 3;
      EXPECT_LE(tris, b.triangles);
      EXPECT_LE(m.joints.size(), 32u);  // the renderer's bone palette
    }
  // A model added without a row in the table is caught here, so no new file can escape the limits.
  for (const fs::path& side : Sidecars()) {
    std::string name = side.filename().string();
    // Removes the nine characters of the double extension: "rifle.glb.json" becomes "rifle", the
    // form used in the table.
    name.resize(name.size() - std::string(".glb.json").size());
    EXPECT_TRUE(budgeted.contains(name)) << name << " has no polygon budget";
  }
}

TEST(CommittedModels, EveryScriptHasItsModels) {
  std::set<std::string> made;
  for (const fs::path& side : Sidecars())
    made.insert(nlohmann::json::parse(ReadFile(side), nullptr, false).value("script", ""));
  for (const auto& e : fs::directory_iterator(kRoot / "assets" / "src")) {
    // The helper module is shared by the scripts and needs no model of its own.
    if (e.path().extension() != ".py" || e.path().filename() == "hxkit.py") continue;
    // Sidecars name their script relative to the root, so the path found on disk is made relative
    // in the same way before the two are compared.
    EXPECT_TRUE(made.contains(fs::relative(e.path(), kRoot).string())) << e.path() << " made no committed model";
  }
}

TEST(LoadModel, BadFilesAreInvalidWithOneLogLine) {
  fs::path dir = fs::temp_directory_path() / "hx_model_test";
  fs::create_directories(dir);
  // The damaged cases are cut from a real model, so they begin with a genuine header and fail
  // further in than plain text does. Twenty bytes hold the GLB header and the first chunk's
  // header, without any chunk data.
  std::string good = ReadFile(kModels / "rifle.glb");
  ASSERT_FALSE(good.empty());
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty.glb", ""},
      {"text.glb", "not a model at all"},
      {"truncated.glb", good.substr(0, good.size() / 2)},
      {"header_only.glb", good.substr(0, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path p = dir / c.name;
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the loader opens the file.
    std::ofstream(p, std::ios::binary) << c.bytes;
    for (hx::ModelLoad mode : {hx::ModelLoad::NodesOnly, hx::ModelLoad::Full}) {
      // A new capture for every load, so the count of one line applies to that load alone.
      hx::LogCapture log;
      hx::Model m = hx::LoadModel(p.string(), mode);
      EXPECT_FALSE(m.valid);
      EXPECT_TRUE(m.meshes.empty());
      // Must stop the test on failure, because the next check reads the first line.
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_NE(log.lines()[0].find(p.string()), std::string::npos) << log.lines()[0];
    }
  }
  hx::LogCapture log;
  EXPECT_FALSE(hx::LoadModel((dir / "missing.glb").string(), hx::ModelLoad::Full).valid);
  EXPECT_TRUE(log.containsPart("no such file"));
  fs::remove_all(dir);
}

TEST(LoadModel, NodesOnlyKeepsNamesAndTransformsWithoutMeshData) {
  hx::Model nodes = hx::LoadModel((kModels / "apache.glb").string(), hx::ModelLoad::NodesOnly);
  hx::Model full = hx::LoadModel((kModels / "apache.glb").string(), hx::ModelLoad::Full);
  ASSERT_TRUE(nodes.valid && full.valid);
  EXPECT_FALSE(nodes.full);
  EXPECT_TRUE(nodes.meshes.empty());
  EXPECT_FALSE(full.meshes.empty());
  int rotor = nodes.FindNode("MainRotor");
  // Checked before the index is cast to an unsigned type, where a negative value would become a
  // huge one.
  ASSERT_GE(rotor, 0);
  // The hub sits above the body, on the centre line, in the engine's space.
  hx::Vec3 hub = nodes.RestPose()[static_cast<std::size_t>(rotor)].Point({});
  // The pose holds one transform per node; applying it to the zero point gives the node's position
  // in the model.
  EXPECT_NEAR(hub.x, 0, 1e-3);
  EXPECT_GT(hub.y, 1);
}

TEST(LoadModel, HandednessIsTheEngines) {
  // The soldier holds his rifle on his right (+x) and forward (+z); faces wind as the engine's
  // primitives do (cross(b - a, c - a) along the outward normal), or the renderer culls the outside.
  hx::Model m = hx::LoadModel((kModels / "soldier_enemy.glb").string(), hx::ModelLoad::Full);
  ASSERT_TRUE(m.valid);
  auto pose = m.RestPose();
  auto palette = hx::BonePalette(m, pose);
  int gun = m.FindNode("Gun");
  ASSERT_GE(gun, 0);
  hx::Vec3 g = pose[static_cast<std::size_t>(gun)].Point({});
  EXPECT_GT(g.x, 0.1f);
  hx::Vec3 lo, hi;
  ASSERT_TRUE(m.Bounds(lo, hi));
  EXPECT_NEAR(lo.y, 0, 0.05f);  // feet on the ground
  EXPECT_GT(hi.z, 0.6f);        // the muzzle in front
  EXPECT_LT(lo.z, -0.1f);       // the pack behind
  const hx::ModelMesh& mesh = m.meshes.at(0);
  int outward = 0, total = 0;
  // The bound leaves out an incomplete triangle at the end instead of reading past the indices.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    // Positions are a flat list of floats, three to a vertex, so vertex k starts at 3k. The
    // normals below are laid out alike.
    auto P = [&](uint32_t k) {
      return hx::Vec3{mesh.positions[k * 3], mesh.positions[k * 3 + 1], mesh.positions[k * 3 + 2]};
    };
    auto N = [&](uint32_t k) {
      return hx::Vec3{mesh.normals[k * 3], mesh.normals[k * 3 + 1], mesh.normals[k * 3 + 2]};
    };
    hx::Vec3 a = P(mesh.indices[i]), b = P(mesh.indices[i + 1]), c = P(mesh.indices[i + 2]);
    // A positive dot product means the winding and the first vertex's normal agree about which
    // side is outside.
    if (hx::Dot(hx::Cross(b - a, c - a), N(mesh.indices[i])) > 0) ++outward;
    ++total;
  }
  // Nine in ten is enough, as a vertex normal may differ from the face's own direction. The strict
  // comparison also fails a mesh with no triangles, where both sides are 0.
  EXPECT_GT(outward, total * 9 / 10);
  (void)palette;
}

TEST(PoseModel, ClipsMoveTheBonesTheyName) {
  hx::Model m = hx::LoadModel((kModels / "soldier_enemy.glb").string(), hx::ModelLoad::Full);
  ASSERT_TRUE(m.valid);
  // Gives a bone's position at a time in a looping clip. The bone must exist, since its index is
  // used as it comes.
  auto at = [&](const char* clip, float t, const char* bone) {
    auto pose = hx::PoseModel(m, m.FindClip(clip), t, true);
    return pose[static_cast<std::size_t>(m.FindNode(bone))].Point({});
  };
  const hx::ModelClip* walk = m.FindClip("walk");
  ASSERT_NE(walk, nullptr);
  EXPECT_GT(walk->length, 0.5f);
  // A foot swings forward and back over a walk cycle.
  hx::Vec3 f0 = at("walk", walk->length * 0.25f, "Foot.R"), f1 = at("walk", walk->length * 0.75f, "Foot.R");
  // The two samples are half a cycle apart, so the same foot should be at clearly different places
  // along z.
  EXPECT_GT(std::fabs(f0.z - f1.z), 0.2f);
  // The die clip ends lying down and stays there (held, not looped).
  const hx::ModelClip* die = m.FindClip("die");
  ASSERT_NE(die, nullptr);
  // Five seconds past the end with looping off must give the last frame. The head is then below
  // 0.5, against about 1.52 in the rest pose.
  auto lying = hx::PoseModel(m, die, die->length + 5, false);
  EXPECT_LT(lying[static_cast<std::size_t>(m.FindNode("Head"))].Point({}).y, 0.5f);
  // No clip is the rest pose; an absurd time is no crash.
  auto rest = hx::PoseModel(m, nullptr, 0, false);
  EXPECT_NEAR(rest[static_cast<std::size_t>(m.FindNode("Head"))].Point({}).y, 1.52f, 0.02f);
  auto odd = hx::PoseModel(m, walk, std::numeric_limits<float>::quiet_NaN(), true);
  // For a NaN time only completeness is asked: one transform for every node, whatever the pose
  // looks like.
  EXPECT_EQ(odd.size(), m.nodes.size());
}

}  // namespace
