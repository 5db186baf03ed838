// The sound mixer behind hx::AudioBackend: voices of synthesized clips, mixed to
// stereo floats. No device here: audio_device.cpp feeds it to SDL, tests call Mix.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"

namespace heliops::desktop {

// A mono clip at the mixer's rate.
struct Clip {
  std::vector<float> samples;
};

// Makes the clip for a name: a recipe picked from words in the name (click, gun,
// missile, explosion, hit, splash, rotor, music); unknown names get a short blip.
Clip SynthesizeClip(const std::string& name, int rate);
// The recipe chosen for a name ("click", "gun", ..., "blip"), for tests and logs.
const char* RecipeFor(const std::string& name);

// Gain of a positional voice heard from the listener: full inside minDistance, then
// falling as minDistance / distance, and silent beyond maxDistance.
float Attenuation(const hx::Voice& v, hx::Vec3 listener);

class Mixer : public hx::AudioBackend {
 public:
  explicit Mixer(int rate = 48000) : rate_(rate) {}
  int rate() const { return rate_; }

  void Play(const hx::Voice& v) override;
  void Stop(uint32_t voiceId) override;
  void SetVoice(const hx::Voice& v) override;
  void SetListener(hx::Vec3 position, float volume, bool paused) override;
  void SetListenerPosition(hx::Vec3 position);

  // Adds `frames` stereo frames (interleaved L, R) into `out`, which the caller zeroes.
  // While the listener is paused nothing plays and no voice advances.
  void Mix(float* out, int frames);
  std::size_t voiceCount() const;
  // Synthesizes a clip now (the device start does this for the well-known names).
  void Preload(const std::string& name);

 private:
  struct Playing {
    hx::Voice voice;
    std::shared_ptr<const Clip> clip;
    std::size_t cursor = 0;
  };
  std::shared_ptr<const Clip> ClipFor(const std::string& name);

  int rate_;
  mutable std::mutex mu_;  // the device thread mixes while the game thread plays
  std::map<std::string, std::shared_ptr<const Clip>> clips_;
  std::vector<Playing> voices_;
  hx::Vec3 listener_;
  float volume_ = 1;
  bool paused_ = false;
};

}  // namespace heliops::desktop
