// Every asset a scene names is declared, so the front end never has to guess how it looks or sounds.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "common/headless_session.hpp"
#include "platform/engine/assets.hpp"
#include "scenes/build_list.hpp"

using namespace heliops;

namespace {

using Named = std::set<std::pair<hx::AssetKind, std::string>>;

// The assets named while the scene is set up and plays its first second (templates included).
Named AssetsOf(const std::string& scene) {
  hx::Assets().ClearNamed();
  {
    testing_support::HeadlessSession run("assets");
    run.options.scene = scene;
    run.options.seed = 3;
    run.options.platform = hx::Platform::Android;
    std::ostringstream err;
    if (run.Start(err) < 0)
      for (int i = 0; i < 60; ++i) run.session().Frame();
  }
  return hx::Assets().NamedSoFar();
}

TEST(AssetDeclarations, EverySceneNamesOnlyDeclaredAssets) {
  std::map<std::string, Named> byScene;
  for (const BuildListRow& row : BuildList()) {
    const std::string scene(row.name);
    byScene[scene] = AssetsOf(scene);
    for (const auto& [kind, name] : byScene[scene])
      EXPECT_TRUE(hx::Assets().Declared(kind, name))
          << scene << " names the " << (kind == hx::AssetKind::Sound ? "sound" : "sprite") << " \"" << name
          << "\" with no declaration";
  }
  // The probe sees what the scenes name: the player's rotor, the commando menu's click.
  EXPECT_TRUE(byScene["level1"].contains({hx::AssetKind::Sound, "rotor"}));
  EXPECT_TRUE(byScene["CommandoMenu"].contains({hx::AssetKind::Sound, "crash1"}));
  EXPECT_EQ(hx::Assets().Find(hx::AssetKind::Sound, "crash1"), "click");
}

}  // namespace
