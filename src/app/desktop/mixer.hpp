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

// How far off a recipe's sound is heard at the level it was made at: a gunshot carries, a
// footstep does not. A positional voice's reference distance is at least this.
float Loudness(const std::string& recipe);

// Gain of a positional voice heard from the listener: full inside minDistance (the reference
// distance), then falling by its rolloff model, and silent beyond maxDistance.
float Attenuation(const hx::Voice& v, hx::Vec3 listener);
// The pitch factor of a moving voice heard by a moving listener (1: none).
float DopplerPitch(const hx::Voice& v, hx::Vec3 listener, hx::Vec3 listenerVelocity);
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
  // Where the ear is, which way is its right (for panning) and how fast it moves (Doppler).
  void SetListenerPose(hx::Vec3 position, hx::Vec3 right, hx::Vec3 velocity = {});
  // The settings' master, music and effects volumes, each 0..1.
  void SetVolumes(float master, float music, float effects);
  // How many voices are mixed at once; the rest wait, least important and faintest first.
  void SetVoiceLimit(int voices);
  static constexpr int kDefaultVoiceLimit = 32;
  void SetListenerState(float volume, bool paused);  // the position left as it is

  // Adds `frames` stereo frames (interleaved L, R) into `out`, which the caller zeroes.
  // While the listener is paused nothing plays and no voice advances.
  void Mix(float* out, int frames);
  std::size_t voiceCount() const;
  // Voices mixed in the last Mix call (the others waited for room or were paused).
  std::size_t mixedLastBlock() const;
  // Synthesizes every recipe now, so no first shot waits for its sound (the device start).
  void PreloadAll();

 private:
  struct Playing {
    hx::Voice voice;
    std::shared_ptr<const Clip> clip;
    double cursor = 0;
    float gainL = 0, gainR = 0;  // where the last block ended, so changes ramp instead of clicking
    float pitch = 1;
    bool stopping = false;  // fades out over the next block
    bool fresh = true;      // a one-shot starts at its level: its own attack is the sound
    bool done = false;
    float target = 0;  // this block's gain before panning, for ranking
  };
  void MixVoice(Playing& p, float* out, int frames, float gl, float gr);
  std::shared_ptr<const Clip> ClipForRecipe(const std::string& recipe);

  int rate_;
  mutable std::mutex mu_;                                     // the device thread mixes while the game thread plays
  std::map<std::string, std::shared_ptr<const Clip>> clips_;  // by recipe
  std::vector<Playing> voices_;
  hx::Vec3 listener_;
  hx::Vec3 right_{1, 0, 0};
  hx::Vec3 listenerVelocity_;
  float volume_ = 1;
  bool paused_ = false;
  float master_ = 1, music_ = 1, effects_ = 1;
  float duck_ = 1;  // the music's gain under dialogue
  int limit_ = kDefaultVoiceLimit;
  std::size_t mixed_ = 0;
  std::vector<std::size_t> order_;
};

// The engine's backend over a shared mixer: the device thread keeps mixing it meanwhile.
class MixerBackend : public hx::AudioBackend {
 public:
  explicit MixerBackend(std::shared_ptr<Mixer> m) : m_(std::move(m)) {}
  void Play(const hx::Voice& v) override { m_->Play(v); }
  void Stop(uint32_t id) override { m_->Stop(id); }
  void SetVoice(const hx::Voice& v) override { m_->SetVoice(v); }
  // The game's listener has no position of its own: the ear follows the main camera
  // (Ear, each frame), so only volume and pause are taken from here.
  void SetListener(hx::Vec3, float volume, bool paused) override { m_->SetListenerState(volume, paused); }

 private:
  std::shared_ptr<Mixer> m_;
};

// Once a frame: the ear goes where the main camera is, facing as it faces, at the speed it
// moves (a cut from one camera to another is no speed); volume, pause and the player's
// volumes are the listener's.
class Ear {
 public:
  void Follow(Mixer& m, const hx::AudioState& listener, float dt);

 private:
  hx::Vec3 last_;
  bool known_ = false;
};

// The settings' "sound.master", "sound.music" and "sound.effects" (0..1, default 1; a value out
// of range is named in a message and 1 is used).
hx::SoundVolumes VolumeSettings();

}  // namespace heliops::desktop
