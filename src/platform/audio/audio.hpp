// Audio as data: sources on objects play named clips; the listener has a volume
// and a pause. A backend (headless recorder or the desktop mixer) hears about it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"

namespace hx {

struct Voice {
  uint32_t id = 0;
  std::string clip;
  float volume = 1;
  Vec3 position;
  float minDistance = 1, maxDistance = 500;
  bool spatial = false;
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(const Voice& v) = 0;
  virtual void Stop(uint32_t voiceId) = 0;
  virtual void SetVoice(const Voice& v) { (void)v; }  // volume or position changed
  virtual void SetListener(Vec3 position, float volume, bool paused) = 0;
};

struct AudioState {
  float listenerVolume = 1;
  bool listenerPaused = false;
  Vec3 listenerPosition;
  std::vector<std::string> played;  // clip names, in order: the newest, past kPlayedKept the older half goes
  std::size_t playedDropped = 0;    // names dropped from the front of `played`
  static constexpr std::size_t kPlayedKept = 20000;
  // Clips played since the start of the run, and those after the first `count` of them.
  std::size_t PlayedCount() const { return playedDropped + played.size(); }
  std::vector<std::string> PlayedSince(std::size_t count) const;
  std::unique_ptr<AudioBackend> backend;
  uint32_t nextVoice = 1;
  double clock = 0;  // unscaled seconds, stopped while the listener is paused
};

class AudioSource : public Component {
  HX_COMPONENT(AudioSource)
 public:
  AudioClip clip;
  float volume = 1;
  float minDistance = 1;
  float maxDistance = 500;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;
  bool spatial = false;

  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& c, float volumeScale = 1);
  bool isPlaying() const;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Describe(Fields& f) override;

 private:
  uint32_t voice_ = 0;
  double endsAt_ = 0;  // unscaled audio time; stops counting while the listener is paused
};

struct AudioListener {
  static float volume();
  static void SetVolume(float v);
  static bool pause();
  static void SetPause(bool p);
};

// Plays a clip once at a world point, on a short-lived object.
void PlayClipAtPoint(const AudioClip& clip, Vec3 position, float volume = 1);
// Plays a clip once, heard the same wherever the listener is (a button's click).
void PlayUiClip(const AudioClip& clip, float volume = 1);

// Audio time: unscaled, but stopped while the listener is paused.
double AudioTime();

}  // namespace hx
