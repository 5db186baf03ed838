#include "app/desktop/mixer.hpp"
#include "app/desktop/names.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace heliops::desktop {

namespace {

constexpr float kTau = 6.2831853f;

// A small deterministic noise source, so every run sounds the same.
struct Noise {
  uint32_t state = 0x9e3779b9u;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

std::vector<float> Buffer(float seconds, int rate) {
  return std::vector<float>(static_cast<std::size_t>(std::max(1.0f, seconds * static_cast<float>(rate))), 0.0f);
}

// Noise through a one-pole low-pass whose cut-off and level fall over the clip.
std::vector<float> NoiseBurst(float seconds, int rate, float cutStart, float cutEnd, float decay, float level) {
  auto b = Buffer(seconds, rate);
  Noise n;
  float y = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    float k = t / seconds;
    float cut = cutStart + (cutEnd - cutStart) * k;
    float a = 1.0f - std::exp(-kTau * cut / static_cast<float>(rate));
    y += a * (n.next() - y);
    b[i] = y * level * std::exp(-decay * t);
  }
  return b;
}

std::vector<float> Tone(float seconds, int rate, float f0, float f1, float decay, float level) {
  auto b = Buffer(seconds, rate);
  float phase = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    float f = f0 + (f1 - f0) * (t / seconds);
    phase += kTau * f / static_cast<float>(rate);
    b[i] = std::sin(phase) * level * std::exp(-decay * t);
  }
  return b;
}

void Add(std::vector<float>& into, const std::vector<float>& other) {
  if (into.size() < other.size()) into.resize(other.size(), 0.0f);
  for (std::size_t i = 0; i < other.size(); ++i) into[i] += other[i];
}

// Short fades at both ends so a clip never starts or stops with a click.
void Fade(std::vector<float>& b, int rate) {
  std::size_t n = std::min(b.size() / 2, static_cast<std::size_t>(rate / 400));
  for (std::size_t i = 0; i < n; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(n);
    b[i] *= g;
    b[b.size() - 1 - i] *= g;
  }
}

std::vector<float> Rotor(int rate) {
  // Blade slaps at 12 Hz over a low hum; one second loops seamlessly (whole periods).
  auto b = Buffer(1.0f, rate);
  Noise n;
  float y = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    float slap = std::pow(0.5f + 0.5f * std::cos(kTau * 12.0f * t), 8.0f);
    y += 0.08f * (n.next() - y);
    b[i] = 0.5f * slap * y * 4.0f + 0.12f * std::sin(kTau * 48.0f * t);
  }
  return b;
}

std::vector<float> Music(int rate) {
  // Eight bars of a minor arpeggio over a bass line: 8 s, loops on the bar.
  static const float kRoots[] = {110.0f, 110.0f, 87.31f, 98.0f};  // A A F G
  static const float kSteps[] = {1.0f, 1.1892f, 1.4983f, 2.0f};   // root, minor third, fifth, octave
  const float beat = 0.25f;
  auto b = Buffer(8.0f, rate);
  for (std::size_t i = 0; i < b.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    int bar = static_cast<int>(t / 2.0f) % 4;
    int step = static_cast<int>(t / beat) % 4;
    float tn = std::fmod(t, beat);
    float root = kRoots[bar];
    float lead = root * 2.0f * kSteps[step];
    float env = std::exp(-6.0f * tn);
    float v = 0.18f * env * (std::sin(kTau * lead * t) + 0.3f * std::sin(kTau * 2.0f * lead * t));
    v += 0.14f * std::sin(kTau * root * 0.5f * t);
    b[i] = v;
  }
  return b;
}

}  // namespace

const char* RecipeFor(const std::string& name) {
  std::string s = Lower(name);
  if (Has(s, {"click", "button", "tap", "typing", "type", "key"})) return "click";
  if (Has(s, {"music", "theme", "menu", "bgm", "song"})) return "music";
  if (Has(s, {"rotor", "heli", "engine", "propel", "blade"})) return "rotor";
  if (Has(s, {"explo", "blast", "crash", "boom", "destroy"})) return "explosion";
  if (Has(s, {"missile", "rocket", "launch"})) return "missile";
  if (Has(s, {"gun", "shot", "shoot", "fire", "bullet", "cannon"})) return "gun";
  if (Has(s, {"splash", "water", "sea"})) return "splash";
  if (Has(s, {"hit", "damage", "impact", "hurt"})) return "hit";
  if (Has(s, {"select", "press"})) return "click";
  return "blip";
}

Clip SynthesizeClip(const std::string& name, int rate) {
  std::string r = RecipeFor(name);
  Clip c;
  if (r == "click") {
    c.samples = Tone(0.04f, rate, 1800.0f, 1200.0f, 90.0f, 0.5f);
  } else if (r == "gun") {
    c.samples = NoiseBurst(0.12f, rate, 6000.0f, 800.0f, 30.0f, 0.9f);
    Add(c.samples, Tone(0.08f, rate, 180.0f, 60.0f, 40.0f, 0.5f));
  } else if (r == "missile") {
    c.samples = NoiseBurst(0.9f, rate, 900.0f, 2500.0f, 2.5f, 0.6f);
    Add(c.samples, Tone(0.9f, rate, 300.0f, 900.0f, 2.0f, 0.15f));
  } else if (r == "explosion") {
    c.samples = NoiseBurst(1.4f, rate, 1200.0f, 120.0f, 3.0f, 1.0f);
    Add(c.samples, Tone(0.6f, rate, 70.0f, 30.0f, 5.0f, 0.6f));
  } else if (r == "hit") {
    c.samples = NoiseBurst(0.15f, rate, 3000.0f, 600.0f, 25.0f, 0.7f);
    Add(c.samples, Tone(0.1f, rate, 400.0f, 200.0f, 30.0f, 0.3f));
  } else if (r == "splash") {
    c.samples = NoiseBurst(0.7f, rate, 4000.0f, 1500.0f, 5.0f, 0.6f);
  } else if (r == "rotor") {
    c.samples = Rotor(rate);
    return c;  // a loop: no fades
  } else if (r == "music") {
    c.samples = Music(rate);
    return c;
  } else {
    c.samples = Tone(0.12f, rate, 880.0f, 880.0f, 20.0f, 0.4f);
  }
  Fade(c.samples, rate);
  return c;
}

float Attenuation(const hx::Voice& v, hx::Vec3 listener) {
  if (!v.spatial) return 1.0f;
  hx::Vec3 d = v.position - listener;
  float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  float minD = v.minDistance > 0.01f ? v.minDistance : 0.01f;
  if (dist >= v.maxDistance) return 0.0f;
  if (dist <= minD) return 1.0f;
  return minD / dist;
}

std::array<float, 2> Pan(const hx::Voice& v, hx::Vec3 listener, hx::Vec3 right) {
  constexpr float kCentre = 0.70710678f;
  if (!v.spatial) return {kCentre, kCentre};
  hx::Vec3 d = v.position - listener;
  float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  float rl = std::sqrt(right.x * right.x + right.y * right.y + right.z * right.z);
  if (len < 1e-4f || rl < 1e-4f || !std::isfinite(len) || !std::isfinite(rl)) return {kCentre, kCentre};
  // -1 left .. +1 right, kept off the extremes so a voice is never gone from one ear.
  float side = std::clamp((d.x * right.x + d.y * right.y + d.z * right.z) / (len * rl), -1.0f, 1.0f) * 0.8f;
  float a = (side + 1) * 0.25f * kTau * 0.5f;  // 0 .. pi/2
  return {std::cos(a), std::sin(a)};
}

std::shared_ptr<const Clip> Mixer::ClipFor(const std::string& name) {
  // Names sharing a recipe share one clip.
  std::string recipe = RecipeFor(name);
  {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = clips_.find(recipe);
    if (it != clips_.end()) return it->second;
  }
  // Synthesized outside the lock: the device thread keeps mixing meanwhile.
  auto clip = std::make_shared<const Clip>(SynthesizeClip(recipe, rate_));
  std::lock_guard<std::mutex> lock(mu_);
  return clips_.emplace(recipe, std::move(clip)).first->second;
}

void Mixer::PreloadAll() {
  for (const char* r : {"click", "gun", "missile", "explosion", "hit", "splash", "rotor", "music", "blip"}) ClipFor(r);
}

void Mixer::Play(const hx::Voice& v) {
  auto clip = ClipFor(v.clip);
  std::lock_guard<std::mutex> lock(mu_);
  voices_.push_back(Playing{v, std::move(clip), 0});
}

void Mixer::Stop(uint32_t id) {
  std::lock_guard<std::mutex> lock(mu_);
  std::erase_if(voices_, [id](const Playing& p) { return p.voice.id == id; });
}

void Mixer::SetVoice(const hx::Voice& v) {
  std::lock_guard<std::mutex> lock(mu_);
  for (Playing& p : voices_)
    if (p.voice.id == v.id) {
      p.voice.volume = v.volume;
      p.voice.position = v.position;
      p.voice.minDistance = v.minDistance;
      p.voice.maxDistance = v.maxDistance;
      p.voice.spatial = v.spatial;
    }
}

void Mixer::SetListener(hx::Vec3 position, float volume, bool paused) {
  std::lock_guard<std::mutex> lock(mu_);
  listener_ = position;
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  paused_ = paused;
}

void Mixer::SetListenerPosition(hx::Vec3 position) {
  std::lock_guard<std::mutex> lock(mu_);
  listener_ = position;
}

void Mixer::SetListenerPose(hx::Vec3 position, hx::Vec3 right) {
  std::lock_guard<std::mutex> lock(mu_);
  listener_ = position;
  right_ = right;
}

void Mixer::SetListenerState(float volume, bool paused) {
  std::lock_guard<std::mutex> lock(mu_);
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  paused_ = paused;
}

std::size_t Mixer::voiceCount() const {
  std::lock_guard<std::mutex> lock(mu_);
  return voices_.size();
}

void Mixer::Mix(float* out, int frames) {
  std::lock_guard<std::mutex> lock(mu_);
  if (paused_ || frames <= 0) return;
  for (Playing& p : voices_) {
    const auto& s = p.clip->samples;
    if (s.empty()) continue;
    float g = volume_ * std::max(0.0f, p.voice.volume) * Attenuation(p.voice, listener_);
    // Centred voices keep full level in both ears; panned ones share it by equal power.
    auto pan = Pan(p.voice, listener_, right_);
    float gl = g * pan[0] * 1.41421356f, gr = g * pan[1] * 1.41421356f;
    for (int f = 0; f < frames; ++f) {
      if (p.cursor >= s.size()) {
        if (!p.voice.loop) break;
        p.cursor = 0;
      }
      float x = s[p.cursor++];
      out[2 * f] += x * gl;
      out[2 * f + 1] += x * gr;
    }
  }
  std::erase_if(voices_, [](const Playing& p) { return !p.voice.loop && p.cursor >= p.clip->samples.size(); });
  // A soft limit keeps many explosions at once from clipping harshly.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::tanh(out[i]);
}

}  // namespace heliops::desktop
