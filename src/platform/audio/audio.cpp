/*
 * Turns requests from game objects, music and menus into Voice records and hands them to the
 * backend when there is one. A new sound takes its id from nextVoice and passes through
 * StartVoice, which logs the clip name before playing it; later updates and stops refer to that
 * id. Sources, emitters, music and the pause track remember their id, with 0 for none, while
 * one-shots are let go once started. All of it shares the current engine's AudioState.
 */
#include "platform/audio/audio.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics_bridge.hpp"

namespace hx {

namespace {
AudioState& a() { return Engine::current().audio(); }

// The caller sets the id first. The name is logged even without a backend, so a headless run keeps
// the same history.
uint32_t StartVoice(const Voice& v) {
  AudioState& s = a();
  // A long session would otherwise grow this history without end; halves keep trimming cheap.
  if (s.played.size() >= AudioState::kPlayedKept) {
    // At 20000 names the oldest 10000 go and the new one makes 10001. playedDropped grows by the
    // same amount, so positions counted from the start of the run stay valid.
    const std::size_t half = AudioState::kPlayedKept / 2;
    s.played.erase(s.played.begin(), s.played.begin() + static_cast<std::ptrdiff_t>(half));
    s.playedDropped += half;
  }
  s.played.push_back(v.clip);
  if (s.backend) s.backend->Play(v);
  return v.id;
}
}  // namespace

// With 10000 names dropped, a count of 10005 starts at index 5. A count of 9000 starts at index 0,
// since the names before that are gone.
std::vector<std::string> AudioState::PlayedSince(std::size_t count) const {
  const std::size_t from = count < playedDropped ? 0 : count - playedDropped;
  if (from >= played.size()) return {};
  return {played.begin() + static_cast<std::ptrdiff_t>(from), played.end()};
}

double AudioTime() { return a().clock; }

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

// Leaves id, loop and velocity to the caller. Mute only zeroes the volume, so a muted voice keeps
// running and LateUpdate can make it heard again.
Voice AudioSource::MakeVoice(const AudioClip& c, float vol) const {
  Voice v;
  v.clip = c.name;
  v.volume = mute ? 0.0f : vol;
  v.position = transform().position();
  v.minDistance = minDistance;
  v.maxDistance = maxDistance;
  v.rolloffMode = rolloffMode;
  v.rolloff = rolloff;
  v.doppler = dopplerLevel;
  v.priority = priority;
  v.bus = bus;
  v.spatial = spatial;
  v.ignorePause = ignoreListenerPause;
  return v;
}

void AudioSource::Play() {
  if (!clip) return;
  // voice_ is about to be overwritten, and without its id the old voice could no longer be
  // stopped.
  if (voice_ && a().backend) a().backend->Stop(voice_);
  Voice v = MakeVoice(clip, volume);
  v.id = a().nextVoice++;
  v.loop = loop;
  lastPosition_ = v.position;
  voice_ = StartVoice(v);
  endsAt_ = AudioTime() + clip.length;
}

void AudioSource::LateUpdate() {
  if (!voice_ || !a().backend || !isPlaying()) return;
  Voice v = MakeVoice(clip, volume);
  v.id = voice_;
  v.loop = loop;
  const float dt = Time::deltaTime();
  // Speed comes from the distance moved since the last update: 2 units in 0.1 s gives 20. A frame
  // of zero length gives no speed instead of a division by zero.
  v.velocity = dt > 0 ? (v.position - lastPosition_) / dt : Vec3{};
  lastPosition_ = v.position;
  a().backend->SetVoice(v);
}

// Reaches only the voice begun by Play. PlayOneShot keeps no id, so disabling the source does not
// stop its one-shots here.
void AudioSource::Stop() {
  if (voice_ && a().backend) a().backend->Stop(voice_);
  voice_ = 0;
  endsAt_ = 0;
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
  if (!c) return;
  Voice v = MakeVoice(c, volume * volumeScale);
  v.id = a().nextVoice++;
  StartVoice(v);
}

// voice_ stays set after a clip has run out, so the end time decides. A loop has no end and counts
// as playing until Stop.
bool AudioSource::isPlaying() const { return voice_ != 0 && (loop || AudioTime() < endsAt_); }

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Describe(Fields& f) {
  f.Field("clip", clip);
  f.Field("volume", volume);
  f.Field("minDistance", minDistance);
  bool playing = isPlaying();
  f.Field("isPlaying", playing);
}

float AudioListener::volume() { return a().listenerVolume; }
void AudioListener::SetVolume(float v) {
  a().listenerVolume = Clamp01(v);
  if (a().backend) a().backend->SetListener(a().listenerPosition, a().listenerVolume, a().listenerPaused);
}
bool AudioListener::pause() { return a().listenerPaused; }

void AudioListener::SetVolumes(SoundVolumes v) {
  // The finite test comes first because clamp would let a NaN through. Infinity of either sign
  // also becomes 1.
  auto unit = [](float x) { return std::isfinite(x) ? std::clamp(x, 0.0f, 1.0f) : 1.0f; };
  a().volumes = {unit(v.master), unit(v.music), unit(v.effects)};
}
SoundVolumes AudioListener::volumes() { return a().volumes; }
namespace {
void StopPauseTrack() {
  AudioState& s = a();
  if (s.pauseVoice && s.backend) s.backend->Stop(s.pauseVoice);
  s.pauseVoice = 0;
}
void StartPauseTrack() {
  AudioState& s = a();
  // A track already running is left alone, so SetPauseTrack can call this freely during a pause.
  if (s.pauseVoice || !s.pauseTrack) return;
  Voice v;
  v.id = s.nextVoice++;
  v.clip = s.pauseTrack.name;
  v.volume = s.pauseVolume;
  v.bus = Bus::Music;
  v.loop = true;
  v.priority = 0;
  // This track is heard during the pause itself, which would otherwise hold it too.
  v.ignorePause = true;
  s.pauseVoice = StartVoice(v);
}
}  // namespace

void AudioListener::SetPause(bool p) {
  // Some callers set the pause every frame: only a change starts or stops the pause track.
  if (p != a().listenerPaused) {
    if (p)
      StartPauseTrack();
    else
      StopPauseTrack();
  }
  a().listenerPaused = p;
  if (a().backend) a().backend->SetListener(a().listenerPosition, a().listenerVolume, a().listenerPaused);
}

void PlayClipAtPoint(const AudioClip& clip, Vec3 position, float volume) {
  SoundDesc d;
  d.volume = volume;
  PlayClipAtPoint(clip, position, d);
}

namespace {
// Volume is passed apart from d.volume, which is ignored here, so an emitter can scale it by
// speed.
Voice SpaceVoice(const AudioClip& clip, Vec3 at, const SoundDesc& d, float volume) {
  Voice v;
  v.clip = clip.name;
  v.volume = volume;
  v.position = at;
  v.velocity = d.velocity;
  v.minDistance = d.minDistance;
  v.maxDistance = d.maxDistance;
  v.rolloffMode = d.rolloffMode;
  v.rolloff = d.rolloff;
  v.doppler = d.doppler;
  v.priority = d.priority;
  v.spatial = true;
  return v;
}
}  // namespace

void PlayClipAtPoint(const AudioClip& clip, Vec3 position, const SoundDesc& desc) {
  if (!clip) return;
  Voice v = SpaceVoice(clip, position, desc, desc.volume);
  v.id = a().nextVoice++;
  StartVoice(v);
}

// --- Music ------------------------------------------------------------------------------

void Music::Play(const AudioClip& clip, float volume, bool ignorePause) {
  AudioState& s = a();
  if (!clip) {
    Stop();
    return;
  }
  // Asking for the running track changes nothing, not even its volume or ignorePause.
  if (s.musicVoice && s.musicClip == clip.name) return;
  Stop();
  Voice v;
  v.id = s.nextVoice++;
  v.clip = clip.name;
  v.volume = volume;
  v.bus = Bus::Music;
  v.loop = true;
  v.priority = 0;  // never waits for room
  v.ignorePause = ignorePause;
  s.musicVoice = StartVoice(v);
  s.musicClip = clip.name;
}

void Music::Stop() {
  AudioState& s = a();
  if (s.musicVoice && s.backend) s.backend->Stop(s.musicVoice);
  s.musicVoice = 0;
  s.musicClip.clear();
}

const std::string& Music::current() { return a().musicClip; }

void Music::SetPauseTrack(const AudioClip& clip, float volume) {
  AudioState& s = a();
  // The old voice is stopped only when the name differs; for the same name the new volume waits
  // until the track next starts.
  if (s.pauseTrack.name != clip.name) StopPauseTrack();
  s.pauseTrack = clip;
  s.pauseVolume = volume;
  if (s.listenerPaused) StartPauseTrack();
}

// --- SoundEmitter -----------------------------------------------------------------------

float SoundEmitter::SpeedGain(Vec3 velocity) const {
  // Equal speeds turn scaling off, which also keeps the division below from dividing by zero. With
  // silent 5 and full 25, a speed of 15 gives 0.5.
  if (!(speedFull > speedSilent)) return 1;
  // Movement against the axis counts as negative speed. An axis that is not of unit length scales
  // the result.
  const float speed = speedAxis == Vec3{} ? velocity.magnitude() : Dot(velocity, speedAxis);
  return std::clamp((speed - speedSilent) / (speedFull - speedSilent), 0.0f, 1.0f);
}

void SoundEmitter::OnEnable() {
  const Vec3 at = transform().position();
  // Without this, a move made while inactive would look like a burst of speed in the next
  // LateUpdate.
  live_.lastPosition = at;
  if (onEnable) {
    SoundDesc d = space;
    d.volume = volume;
    PlayClipAtPoint(onEnable, at, d);
  }
  if (loop && !live_.voice) {
    // The loop starts at its standing-still volume; LateUpdate then follows the real speed.
    Voice v = SpaceVoice(loop, at, space, volume * SpeedGain({}));
    v.id = a().nextVoice++;
    v.loop = true;
    live_.voice = StartVoice(v);
  }
}

void SoundEmitter::OnDisable() {
  if (live_.voice && a().backend) a().backend->Stop(live_.voice);
  live_.voice = 0;
}

void SoundEmitter::OnDestroy() { OnDisable(); }

void SoundEmitter::LateUpdate() {
  if (!live_.voice || !a().backend) return;
  const Vec3 at = transform().position();
  const float dt = Time::deltaTime();
  const Vec3 velocity = dt > 0 ? (at - live_.lastPosition) / dt : Vec3{};
  live_.lastPosition = at;
  Voice v = SpaceVoice(loop, at, space, volume * SpeedGain(velocity));
  v.id = live_.voice;
  // The measured velocity replaces the fixed one that SpaceVoice copied from space.
  v.velocity = velocity;
  v.loop = true;
  a().backend->SetVoice(v);
}

void SoundEmitter::Impact() {
  // One impact per object: disabling and enabling it again does not reset the flag.
  if (live_.impacted || !onImpact) return;
  live_.impacted = true;
  SoundDesc d = space;
  d.volume = volume;
  PlayClipAtPoint(onImpact, transform().position(), d);
}

void SoundEmitter::OnTriggerEnter(GameObject&) { Impact(); }
void SoundEmitter::OnCollisionEnter(const Collision&) { Impact(); }

// --- Footsteps --------------------------------------------------------------------------

void Footsteps::Start() { last_ = transform().position(); }

void Footsteps::LateUpdate() {
  const Vec3 at = transform().position();
  Vec3 d = at - last_;
  last_ = at;
  // Height is ignored, so falling or being lifted adds nothing to the stride.
  d.y = 0;
  const float moved = d.magnitude();
  if (moved > 5) {  // put somewhere, not walked
    walked_ = 0;
    return;
  }
  walked_ += moved;
  if (walked_ < stride) return;
  // The excess is discarded: at stride 1.8, reaching 2.0 restarts from 0, not 0.2. This happens
  // before the ground test, so a stride completed in the air is used up silently.
  walked_ = 0;
  // Only a foot on the ground makes a step; the first thing below that is not the walker is the floor.
  const Vec3 from = at + Vec3{0, 0.1f, 0};
  // The extra 0.1 makes up for the raised start, so the ray ends exactly footHeight below the
  // origin.
  auto hit = Physics::Raycast(from, {0, -1, 0}, footHeight + 0.1f);
  if (!hit) return;
  AudioClip clip = ground;
  // The nearest surface up the tree wins, even if its step is empty, which makes that floor
  // silent.
  for (GameObject* o = hit->other(); o; o = o->parent())
    if (auto* s = o->GetComponent<FootstepSurface>()) {
      clip = s->step;
      break;
    }
  SoundDesc desc;
  desc.volume = volume;
  desc.priority = kPriorityOwn;
  PlayClipAtPoint(clip, hit->point, desc);
}

void PlayUiClip(const AudioClip& clip, float volume) {
  if (!clip) return;
  Voice v;
  v.id = a().nextVoice++;
  v.clip = clip.name;
  v.volume = volume;
  StartVoice(v);
}

}  // namespace hx
