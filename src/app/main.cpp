// heliops: the game, headless or on the desktop.
#include <filesystem>
#include <iostream>

#include "app/game_data.hpp"
#include "app/options.hpp"
#include "app/session.hpp"
#include "platform/engine/log.hpp"

#ifdef HELIOPS_HAS_DESKTOP
#include "app/desktop/desktop.hpp"
#endif

// Each early step can end the program: ParseOptions and Start return -1 style results below zero
// to go on, and zero or more as the exit status.
int main(int argc, char** argv) {
  heliops::Options options;
  if (int rc = heliops::ParseOptions(argc, argv, options, std::cout, std::cerr); rc >= 0) return rc;
  const std::filesystem::path exe = heliops::ExecutablePath(argc > 0 ? argv[0] : nullptr);
  // Set before the session is built, since the session is constructed from these options.
  options.gameData = heliops::FindGameData(exe);
  heliops::InstallQuitSignals();
  heliops::Session session(options);
  if (int rc = session.Start(std::cerr); rc >= 0) return rc;
  hx::Log::Write(options.gameData.empty() ? "Game data: none beside " + exe.string() + "; the system's font is used."
                                          : "Game data: " + options.gameData);
  // A headless run still needs the front end when it has to draw, for a screenshot or for timed
  // frames.
  bool needsFrontEnd = !options.headless || !options.screenshot.empty() || options.benchFrames > 0;
  int rc = 0;
#ifdef HELIOPS_HAS_DESKTOP
  if (needsFrontEnd)
    rc = heliops::RunDesktop(session, std::cout, std::cerr);
  else
    rc = session.RunHeadless(std::cout, std::cerr);
#else
  if (needsFrontEnd && !options.headless) {
    std::cerr << "heliops: this build has no desktop front end; run with --headless.\n";
    return 1;
  }
  rc = session.RunHeadless(std::cout, std::cerr);
#endif
  session.FinishRecording(std::cout);
  // The run's status goes through Finish, and what that returns is the exit status.
  return session.Finish(rc);
}
