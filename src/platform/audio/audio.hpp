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

// How a positional voice fades with distance past its reference distance (the models of
// OpenAL): inverse ref / (ref + rolloff (d - ref)), linear to silence at maxDistance, and
// exponential (d / ref)^-rolloff.
enum class Rolloff : uint8_t { Inverse, Linear, Exponential };

// Music is mixed on its own volume and ducks while a dialogue voice (the briefing's typing) plays.
enum class Bus : uint8_t { Effects, Music, Dialogue };

// Lower numbers matter more. When more voices play than the mixer mixes, the least important
// and the faintest wait silently (their time runs on) until there is room.
constexpr int kPriorityOwn = 16;  // the player's own weapons, engine and the hits he takes
constexpr int kPriorityNormal = 128;

struct Voice {
  uint32_t id = 0;
  std::string clip;
  float volume = 1;
  Vec3 position;
  Vec3 velocity;                             // for the Doppler shift
  float minDistance = 1, maxDistance = 500;  // the mixer raises minDistance to the loudness of the clip's recipe
  Rolloff rolloffMode = Rolloff::Inverse;
  float rolloff = 1;
  float doppler = 0;  // 0: no pitch shift; 1: the natural one
  int priority = kPriorityNormal;
  Bus bus = Bus::Effects;
  bool spatial = false;
  bool loop = false;
  bool ignorePause = false;  // heard while the listener is paused (music under a pause menu)
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(const Voice& v) = 0;
  virtual void Stop(uint32_t voiceId) = 0;
  virtual void SetVoice(const Voice& v) { (void)v; }  // volume or position changed
  virtual void SetListener(Vec3 position, float volume, bool paused) = 0;
};

// A positional sound's parameters, for the places that play a clip at a point.
struct SoundDesc {
  float volume = 1;
  float minDistance = 1, maxDistance = 500;
  Rolloff rolloffMode = Rolloff::Inverse;
  float rolloff = 1;
  float doppler = 0;
  int priority = kPriorityNormal;
  Vec3 velocity;
};

// The player's own volumes (the settings' sound.master, sound.music and sound.effects), each
// 0..1, on top of the listener's volume; an options screen changes them here.
struct SoundVolumes {
  float master = 1, music = 1, effects = 1;
};

struct AudioState {
  SoundVolumes volumes;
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
  uint32_t musicVoice = 0;
  std::string musicClip;
  AudioClip pauseTrack;
  float pauseVolume = 1;
  uint32_t pauseVoice = 0;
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
  // How it is heard in space; not described, they change nothing the game decides.
  Rolloff rolloffMode = Rolloff::Inverse;
  float rolloff = 1;
  float dopplerLevel = 0;
  int priority = kPriorityNormal;
  Bus bus = Bus::Effects;
  bool ignoreListenerPause = false;

  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& c, float volumeScale = 1);
  bool isPlaying() const;

  void Awake() override;
  void LateUpdate() override;  // a playing positional voice follows its object
  void OnDisable() override;
  void OnDestroy() override;
  void Describe(Fields& f) override;

 private:
  Voice MakeVoice(const AudioClip& c, float volume) const;
  uint32_t voice_ = 0;
  double endsAt_ = 0;  // unscaled audio time; stops counting while the listener is paused
  Vec3 lastPosition_;
};

// One music track at a time, kept across scene loads: asking for the track that plays lets it
// go on, another one replaces it, an empty clip stops it.
// A scene may also name a track for its pauses: it plays over the held world while the
// listener is paused, and stops when the listener goes on.
struct Music {
  static void Play(const AudioClip& clip, float volume = 1, bool ignorePause = false);
  static void Stop();
  static const std::string& current();
  static void SetPauseTrack(const AudioClip& clip, float volume = 1);
};

// A sound that belongs to an object and follows it: a loop (an engine, the wind) while the
// object is active, a one-shot when it becomes active (a canopy opening), and another when the
// object first touches something (a landing). The loop's volume may follow the object's speed
// along an axis. Describes nothing: it changes nothing the game decides.
class SoundEmitter : public Component {
  HX_COMPONENT(SoundEmitter)
 public:
  AudioClip loop;
  AudioClip onEnable;
  AudioClip onImpact;
  float volume = 1;
  SoundDesc space;
  // When speedFull > speedSilent the loop's volume rises from 0 at speedSilent to 1 at
  // speedFull, measured along speedAxis (all zero: the speed itself).
  Vec3 speedAxis;
  float speedSilent = 0, speedFull = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void OnTriggerEnter(GameObject& other) override;
  void OnCollisionEnter(const Collision& c) override;

 private:
  void Impact();
  float SpeedGain(Vec3 velocity) const;
  // A copy (of an object used as a template) starts its own voice: the playing state is not copied.
  struct Live {
    uint32_t voice = 0;
    Vec3 lastPosition;
    bool impacted = false;
    Live() = default;
    Live(const Live&) {}
    Live& operator=(const Live&) { return *this; }
  } live_;
};

// Steps of a walking object: a footstep every `stride` metres it walks on the ground, of the
// surface under it (the nearest FootstepSurface up its tree, or `ground`).
class Footsteps : public Component {
  HX_COMPONENT(Footsteps)
 public:
  AudioClip ground;
  float stride = 1.8f;
  float footHeight = 1.2f;  // how far below the object's origin the ground may be
  float volume = 0.7f;
  void Start() override;
  void LateUpdate() override;

 private:
  Vec3 last_;
  float walked_ = 0;
};

// What a floor sounds like under a foot.
class FootstepSurface : public Component {
  HX_COMPONENT(FootstepSurface)
 public:
  AudioClip step;
};

struct AudioListener {
  static float volume();
  static void SetVolume(float v);
  static bool pause();
  static void SetPause(bool p);
  // Each value is held to 0..1 (not a number: 1).
  static void SetVolumes(SoundVolumes v);
  static SoundVolumes volumes();
};

// Plays a clip once at a world point.
void PlayClipAtPoint(const AudioClip& clip, Vec3 position, float volume = 1);
void PlayClipAtPoint(const AudioClip& clip, Vec3 position, const SoundDesc& desc);
// Plays a clip once, heard the same wherever the listener is (a button's click).
void PlayUiClip(const AudioClip& clip, float volume = 1);

// Audio time: unscaled, but stopped while the listener is paused.
double AudioTime();

}  // namespace hx
