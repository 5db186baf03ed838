// The sound mixer behind hx::AudioBackend: voices of synthesized clips, mixed to
// stereo floats. No device here: audio_device.cpp feeds it to SDL, tests call Mix.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"

namespace heliops::desktop {

// A mono clip at the mixer's rate.
struct Clip {
  std::vector<float> samples;
};

// Makes the clip of a recipe ("click", "rotor", "explosion", ...); an unknown recipe is a short blip.
Clip SynthesizeClip(const std::string& recipe, int rate);
// Every recipe the mixer can synthesize.
std::span<const char* const> Recipes();
// The recipe the content declared for a clip name; an undeclared name (or one declared as no
// recipe) plays "blip", and the log says so once.
std::string RecipeFor(const std::string& name);

// Gain of a positional voice heard from the listener: full inside minDistance, then
// falling as minDistance / distance, and silent beyond maxDistance.
float Attenuation(const hx::Voice& v, hx::Vec3 listener);
// Left and right gains of a positional voice (equal power), from the listener's right axis;
// 2-D voices and voices at the ear are centred.
std::array<float, 2> Pan(const hx::Voice& v, hx::Vec3 listener, hx::Vec3 right);

class Mixer : public hx::AudioBackend {
 public:
  explicit Mixer(int rate = 48000) : rate_(rate) {}
  int rate() const { return rate_; }

  void Play(const hx::Voice& v) override;
  void Stop(uint32_t voiceId) override;
  void SetVoice(const hx::Voice& v) override;
  void SetListener(hx::Vec3 position, float volume, bool paused) override;
  void SetListenerPosition(hx::Vec3 position);
  // Where the ear is and which way is its right, for panning positional voices.
  void SetListenerPose(hx::Vec3 position, hx::Vec3 right);
  void SetListenerState(float volume, bool paused);  // the position left as it is

  // Adds `frames` stereo frames (interleaved L, R) into `out`, which the caller zeroes.
  // While the listener is paused nothing plays and no voice advances.
  void Mix(float* out, int frames);
  std::size_t voiceCount() const;
  // Synthesizes every recipe now, so no first shot waits for its sound (the device start).
  void PreloadAll();

 private:
  struct Playing {
    hx::Voice voice;
    std::shared_ptr<const Clip> clip;
    std::size_t cursor = 0;
  };
  std::shared_ptr<const Clip> ClipFor(const std::string& name);
  std::shared_ptr<const Clip> ClipForRecipe(const std::string& recipe);

  int rate_;
  mutable std::mutex mu_;                                     // the device thread mixes while the game thread plays
  std::map<std::string, std::shared_ptr<const Clip>> clips_;  // by recipe
  std::vector<Playing> voices_;
  hx::Vec3 listener_;
  hx::Vec3 right_{1, 0, 0};
  float volume_ = 1;
  bool paused_ = false;
};

}  // namespace heliops::desktop
