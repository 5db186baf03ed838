// The game's own files are found beside its executable, wherever the tree was put.
#include "app/game_data.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(GameData, FoundBesideTheExecutableInAnInstalledOrABuildTree) {
  const fs::path root = fs::temp_directory_path() / ("heliops_game_data_" + std::to_string(::getpid()));
  fs::remove_all(root);
  const struct {
    const char* name;
    const char* dataFolder;  // made under the root, with a font in it; nullptr: none
    const char* exe;         // the executable, under the root
    const char* found;       // the data folder, under the root; nullptr: none
  } cases[] = {
      {"installed", "usr/share/heliops/fonts", "usr/bin/heliops", "usr/share/heliops"},
      {"build folder", "build/src/app/data/fonts", "build/src/app/heliops", "build/src/app/data"},
      {"a share/heliops without the game's files", "opt/share/heliops/other", "opt/bin/heliops", nullptr},
      {"nothing beside it", nullptr, "bare/bin/heliops", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.dataFolder) {
      fs::create_directories(root / c.dataFolder);
      std::ofstream(root / c.dataFolder / "DejaVuSans.ttf") << "font";
    }
    fs::create_directories((root / c.exe).parent_path());
    const std::string got = heliops::FindGameData(root / c.exe);
    EXPECT_EQ(got, c.found ? fs::weakly_canonical(root / c.found).string() : "");
  }
  const std::string data = heliops::FindGameData(root / "usr/bin/heliops");
  EXPECT_EQ(heliops::GameFile(data, "fonts/DejaVuSans.ttf", "system"), data + "/fonts/DejaVuSans.ttf");
  EXPECT_EQ(heliops::GameFile(data, "fonts/Missing.ttf", "system"), "system");
  EXPECT_EQ(heliops::GameFile("", "fonts/DejaVuSans.ttf", "system"), "system");
  // The test's own executable is found through /proc, whatever the working folder.
  EXPECT_TRUE(fs::equivalent(heliops::ExecutablePath("no-such-name"), fs::read_symlink("/proc/self/exe")));
  fs::remove_all(root);
}
