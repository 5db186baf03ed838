// The heliops command line.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/services/services.hpp"

namespace heliops {

struct Options {
  std::string scene;  // a name or a build index; empty: index 0
  std::string dataDir;
  std::string config;
  uint64_t seed = 0;
  hx::Platform platform = hx::Platform::Linux;
  bool headless = false;
  std::string script;  // a file, or "-" for standard input
  double dt = 1.0 / 60.0;
  long long frames = -1;  // < 0: until the game quits
  std::string screenshot;
  int benchFrames = 0;
  bool window = false;
  double botSeconds = -1;  // >= 0: the playing bot, this long in each scene
  int botRounds = 1;
  std::string record;    // a file to write the run's input to, as a script
  std::string gameData;  // the game's own files (font, icons), found beside the executable; empty: none
};

// Parses the command line. Returns -1 to go on, or the exit status (0 after --help or
// --version, 2 for a bad command line) with its message already printed.
int ParseOptions(int argc, char** argv, Options& out, std::ostream& stdOut, std::ostream& stdErr);

// Where saves and the log go: --data-dir, else $XDG_DATA_HOME/heliops, else ~/.local/share/heliops.
std::string DefaultDataDir();
// Where the settings are: --config, else $XDG_CONFIG_HOME/heliops/settings.json, else ~/.config/heliops/settings.json.
std::string DefaultConfigFile();

}  // namespace heliops
