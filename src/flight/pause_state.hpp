// The mission's pause and end flags, and the end screen the player's helicopter calls when it
// dies. The flying and firing components read them; the mission's pause screen owns and sets them.
#pragma once

namespace heliops {

struct PauseState {
  // The scene's shared notion of paused and ended; cleared by each mission's first frame.
  static inline bool p = false;
  static inline bool Gameover = false;
  static inline bool MissionComplete = false;
};

class GameOverScreen {
 public:
  virtual ~GameOverScreen() = default;
  virtual void GameOver() = 0;
};

}  // namespace heliops
