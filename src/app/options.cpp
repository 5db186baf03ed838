/*
 * Turns the command line into an Options, in layers: the struct's defaults, then the first line of
 * a script, then the command line, which wins. Checks on combinations and the default paths come
 * after the layers are merged, so they see the final values. Bad input is reported on `err` and
 * returned as a status; the caller goes on only with a negative result.
 */
#include "app/options.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

namespace heliops {

std::string DefaultDataDir() {
  // A variable that is set but empty counts as unset. With neither variable usable, the folder is
  // relative to the working directory.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/heliops";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/heliops";
  return ".heliops";
}

std::string DefaultConfigFile() {
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/heliops/settings.json";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/heliops/settings.json";
  return "settings.json";
}

int ParseOptions(int argc, char** argv, Options& o, std::ostream& out, std::ostream& err) {
  CLI::App app{"Heliops: helicopter and commando action."};
  app.set_version_flag("--version", std::string("heliops ") + HELIOPS_VERSION);
  // Held as text until both sources have been read, then turned into the enum once by
  // ParsePlatform.
  std::string platform = "linux";
  app.add_option("--scene", o.scene, "Start in this scene (a name or a build index)");
  app.add_option("--data-dir", o.dataDir, "Folder for saved progress and the log");
  app.add_option("--config", o.config, "Settings file (JSON)");
  app.add_option("--seed", o.seed, "Seed of the game's random numbers");
  app.add_option("--platform", platform, "Platform the game sees")
      ->check(CLI::IsMember({"android", "linux", "windows", "macos"}));
  app.add_flag("--headless", o.headless, "No window and no sound device; fixed frame time");
  app.add_option("--script", o.script, "Run an automation script (a file, or - for standard input)");
  app.add_option("--dt", o.dt, "Frame time of headless runs, in seconds")->check(CLI::Range(1e-4, 1.0));
  app.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame drawn");
  app.add_option("--bench-frames", o.benchFrames, "Draw this many frames and print their timing")
      ->check(CLI::PositiveNumber);
  app.add_flag("--window", o.window, "Show a window even when running a script");
  app.add_option("--record", o.record, "Write what the player does in this run to FILE, as a script that replays it");
  app.add_option("--bot", o.botSeconds, "Play every scene of the build list this many seconds each, headless")
      ->check(CLI::Range(0.0, 1e6));
  app.add_option("--bot-rounds", o.botRounds, "Rounds of the playing bot through the build list")
      ->check(CLI::Range(1, 1000000));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    out << app.help();
    return 0;
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "heliops: " << e.what() << "\n"
        << "Run 'heliops --help' for the options.\n";
    return 2;
  }
  // A script's first line may name the options it was written for ("#! --scene level1 --seed 7",
  // as recordings and the scenarios do); those the command line leaves out apply.
  if (!o.script.empty() && o.script != "-") {
    // A script that cannot be opened yields an empty first line, so it adds no options and causes
    // no error at this point.
    std::ifstream in(o.script, std::ios::binary);
    std::string first;
    std::getline(in, first);
    // A UTF-8 byte order mark would otherwise hide the "#!" from the test that follows.
    if (first.starts_with("\xEF\xBB\xBF")) first.erase(0, 3);
    if (first.starts_with("#!")) {
      // Splitting on whitespace also drops the carriage return that a CRLF file leaves at the end
      // of the line.
      std::istringstream words(first.substr(2));
      std::vector<std::string> args;
      for (std::string w; words >> w;) args.push_back(w);
      std::reverse(args.begin(), args.end());  // the order CLI11 takes a vector in
      // A parser of its own, knowing just these four options: a script line naming, say,
      // --data-dir is an error with status 2.
      CLI::App line{"script options"};
      // Parsed into locals, so that nothing in `o` changes before it is known what the command
      // line gave.
      std::string scene, dtText, platformText;
      uint64_t seed = 0;
      double dt = 0;
      line.add_option("--scene", scene);
      line.add_option("--seed", seed);
      line.add_option("--platform", platformText)->check(CLI::IsMember({"android", "linux", "windows", "macos"}));
      line.add_option("--dt", dt)->check(CLI::Range(1e-4, 1.0));
      try {
        line.parse(args);
      } catch (const CLI::ParseError& e) {
        err << "heliops: " << o.script << ":1: " << e.what() << "\n";
        return 2;
      }
      // The test is on count, not on the value, so an option given with its default value still
      // wins. With "#! --scene 2 --seed 7" in the script and --seed 9 on the command line, the run
      // has scene 2 and seed 9.
      if (line.count("--scene") && !app.count("--scene")) o.scene = scene;
      if (line.count("--seed") && !app.count("--seed")) o.seed = seed;
      if (line.count("--platform") && !app.count("--platform")) platform = platformText;
      if (line.count("--dt") && !app.count("--dt")) o.dt = dt;
    }
  }
  hx::ParsePlatform(platform, o.platform);
  // The default is -1, so --bot 0 counts as asking for the bot.
  if (o.botSeconds >= 0 && (!o.script.empty() || o.window || !o.screenshot.empty() || o.benchFrames > 0)) {
    err << "heliops: --bot plays headless on its own: not with --script, --window, --screenshot or --bench-frames.\n";
    return 2;
  }
  // Has to follow the conflict check. A script runs without a window unless --window is given,
  // whether or not --headless is there.
  if (o.botSeconds >= 0 || (!o.script.empty() && !o.window)) o.headless = true;
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  if (o.config.empty()) o.config = DefaultConfigFile();
  return -1;
}

}  // namespace heliops
