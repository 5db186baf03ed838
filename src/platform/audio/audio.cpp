/*
 * Turns play requests into Voice records: the caller takes an id from the shared counter,
 * StartVoice logs the clip name and then passes the voice to the backend if there is one. All
 * state sits in the current engine's AudioState, so an engine must exist before any of these
 * functions is called. An AudioSource remembers only the voice its last Play started, and whether
 * that is still sounding is worked out from the audio clock, not asked of the backend.
 */
#include "platform/audio/audio.hpp"

namespace hx {

namespace {
AudioState& a() { return Engine::current().audio(); }

uint32_t StartVoice(const Voice& v) {
  AudioState& s = a();
  // A long session would otherwise grow this history without end; halves keep trimming cheap.
  if (s.played.size() >= AudioState::kPlayedKept) {
    const std::size_t half = AudioState::kPlayedKept / 2;
    s.played.erase(s.played.begin(), s.played.begin() + static_cast<std::ptrdiff_t>(half));
    s.playedDropped += half;
  }
  s.played.push_back(v.clip);
  if (s.backend) s.backend->Play(v);
  return v.id;
}
}  // namespace

std::vector<std::string> AudioState::PlayedSince(std::size_t count) const {
  // `count` is a position in the whole run, so the trimmed names are subtracted first: with 10000
  // dropped, a count of 10005 starts at index 5. A count from before the trim gets all that is
  // still kept.
  const std::size_t from = count < playedDropped ? 0 : count - playedDropped;
  if (from >= played.size()) return {};
  return {played.begin() + static_cast<std::ptrdiff_t>(from), played.end()};
}

double AudioTime() { return a().clock; }

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
  if (!clip) return;
  // A source holds one main voice, so a restart ends the old one, which could not be stopped once
  // its id is overwritten.
  if (voice_ && a().backend) a().backend->Stop(voice_);
  Voice v;
  v.id = a().nextVoice++;
  v.clip = clip.name;
  v.volume = mute ? 0.0f : volume;
  v.position = transform().position();
  v.minDistance = minDistance;
  v.maxDistance = maxDistance;
  v.spatial = spatial;
  v.loop = loop;
  voice_ = StartVoice(v);
  endsAt_ = AudioTime() + clip.length;
}

void AudioSource::Stop() {
  if (voice_ && a().backend) a().backend->Stop(voice_);
  voice_ = 0;
  endsAt_ = 0;
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
  if (!c) return;
  // The id is not stored in voice_, so one-shots overlap freely, and neither Stop nor isPlaying
  // knows of them.
  Voice v;
  v.id = a().nextVoice++;
  v.clip = c.name;
  v.volume = mute ? 0.0f : volume * volumeScale;
  v.position = transform().position();
  v.minDistance = minDistance;
  v.maxDistance = maxDistance;
  v.spatial = spatial;
  StartVoice(v);
}

bool AudioSource::isPlaying() const { return voice_ != 0 && (loop || AudioTime() < endsAt_); }

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Describe(Fields& f) {
  f.Field("clip", clip);
  f.Field("volume", volume);
  f.Field("minDistance", minDistance);
  // Field takes a reference, so this computed value goes through a local; a reader that writes to
  // it changes nothing in the source.
  bool playing = isPlaying();
  f.Field("isPlaying", playing);
}

float AudioListener::volume() { return a().listenerVolume; }
void AudioListener::SetVolume(float v) {
  a().listenerVolume = Clamp01(v);
  if (a().backend) a().backend->SetListener(a().listenerPosition, a().listenerVolume, a().listenerPaused);
}
bool AudioListener::pause() { return a().listenerPaused; }
void AudioListener::SetPause(bool p) {
  a().listenerPaused = p;
  if (a().backend) a().backend->SetListener(a().listenerPosition, a().listenerVolume, a().listenerPaused);
}

void PlayClipAtPoint(const AudioClip& clip, Vec3 position, float volume) {
  if (!clip) return;
  Voice v;
  v.id = a().nextVoice++;
  v.clip = clip.name;
  v.volume = volume;
  v.position = position;
  v.spatial = true;
  StartVoice(v);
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
