/*
 * Reads the saved sound setting once, on waking; a missing key counts as 1, so music plays until
 * something else is saved.
 */
#include "hangar/sound_controller.hpp"

#include "platform/audio/audio.hpp"
#include "platform/engine/prefs.hpp"
#include "progress/keys.hpp"

namespace heliops {

void soundController::Awake() {
  auto* music = gameObject().GetComponent<hx::AudioSource>();
  if (!music) {
    hx::Debug("soundController on '" + gameObject().name + "' has no audio source.");
    return;
  }
  if (hx::PlayerPrefs::GetInt(keys::kSound, 1) == 1)
    music->Play();
  else
    music->Stop();
}

}  // namespace heliops
