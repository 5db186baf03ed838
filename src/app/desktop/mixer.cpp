#include "app/desktop/mixer.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>

#include "platform/engine/assets.hpp"
#include "platform/engine/log.hpp"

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

// A state-variable filter: low, band and high outputs from one pass.
struct Svf {
  float low = 0, band = 0;
  float Step(float x, float cutoff, float q, int rate, float* high = nullptr) {
    float f =
        2.0f * std::sin(3.14159265f * std::min(cutoff, 0.45f * static_cast<float>(rate)) / static_cast<float>(rate));
    low += f * band;
    float h = x - low - band / q;
    band += f * h;
    if (high) *high = h;
    return band;
  }
};

float Seconds(std::size_t i, int rate) { return static_cast<float>(i) / static_cast<float>(rate); }

// Brings the clip's peak to `peak`, so recipes sit at a level that suits what they are.
void Normalize(std::vector<float>& b, float peak) {
  float m = 0;
  for (float x : b) m = std::max(m, std::fabs(x));
  if (m > 1e-6f)
    for (float& x : b) x *= peak / m;
}

// Band-passed noise with an exponential decay, starting at `at` seconds.
void AddNoiseHit(std::vector<float>& b, int rate, float at, float seconds, float centre, float q, float decay,
                 float level, uint32_t seed) {
  Noise n;
  n.state ^= seed * 2654435761u;
  Svf f;
  std::size_t from = static_cast<std::size_t>(at * static_cast<float>(rate));
  std::size_t count = static_cast<std::size_t>(seconds * static_cast<float>(rate));
  if (b.size() < from + count) b.resize(from + count, 0.0f);
  for (std::size_t i = 0; i < count; ++i) {
    float t = Seconds(i, rate);
    b[from + i] += f.Step(n.next(), centre, q, rate) * level * std::exp(-decay * t);
  }
}

// Ringing partials (a struck piece of metal): frequencies and their decays.
void AddRing(std::vector<float>& b, int rate, float at, std::initializer_list<std::array<float, 3>> partials,
             float seconds) {
  std::size_t from = static_cast<std::size_t>(at * static_cast<float>(rate));
  std::size_t count = static_cast<std::size_t>(seconds * static_cast<float>(rate));
  if (b.size() < from + count) b.resize(from + count, 0.0f);
  for (const auto& p : partials)  // {frequency, decay per second, level}
    for (std::size_t i = 0; i < count; ++i) {
      float t = Seconds(i, rate);
      b[from + i] += std::sin(kTau * p[0] * t) * p[2] * std::exp(-p[1] * t);
    }
}

// A voice: a glottal pulse train gliding f0 -> f1 through two formants, under an envelope
// that rises in `attack` and holds until it fades over the last `release` seconds.
void AddVoice(std::vector<float>& b, int rate, float at, float seconds, float f0, float f1, float formant1,
              float formant2, float attack, float release, float level, float rough = 0) {
  std::size_t from = static_cast<std::size_t>(at * static_cast<float>(rate));
  std::size_t count = static_cast<std::size_t>(seconds * static_cast<float>(rate));
  if (b.size() < from + count) b.resize(from + count, 0.0f);
  Svf a, c;
  Noise n;
  float phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    float t = Seconds(i, rate);
    float k = t / seconds;
    float f = f0 * std::pow(f1 / f0, k) * (1.0f + rough * 0.08f * std::sin(kTau * 31.0f * t));
    phase += f / static_cast<float>(rate);
    phase -= std::floor(phase);
    float pulse = 1.0f - 2.0f * phase;  // a saw: rich in the harmonics formants shape
    float x = pulse + 0.25f * n.next() + rough * 0.6f * n.next();
    float env = std::min(1.0f, t / attack) * std::clamp((seconds - t) / release, 0.0f, 1.0f);
    b[from + i] += (a.Step(x, formant1, 5, rate) + 0.6f * c.Step(x, formant2, 6, rate)) * env * level;
  }
}

// A gunshot: a crack of bright noise, a thump of the charge, and a tail that dies away.
std::vector<float> Shot(int rate, float seconds, float crackHz, float crackDecay, float thumpHz, float thumpLevel,
                        float tailHz, float tailDecay, float tailLevel, float peak) {
  auto b = Buffer(seconds, rate);
  AddNoiseHit(b, rate, 0, seconds, crackHz, 0.7f, crackDecay, 1.0f, 1);
  AddNoiseHit(b, rate, 0.004f, seconds - 0.004f, tailHz, 0.9f, tailDecay, tailLevel, 2);
  Add(b, Tone(std::min(seconds, 0.12f), rate, thumpHz, thumpHz * 0.5f, 35.0f, thumpLevel));
  b.resize(Buffer(seconds, rate).size());
  Normalize(b, peak);
  return b;
}

// Makes a loop seamless: the extra `overlap` after the loop's length is faded into its start.
void CloseLoop(std::vector<float>& b, std::size_t length) {
  if (b.size() <= length) return;
  std::size_t overlap = b.size() - length;
  for (std::size_t i = 0; i < overlap; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(overlap);
    b[i] = b[i] * g + b[length + i] * (1.0f - g);
  }
  b.resize(length);
}

std::vector<float> Rotor(int rate) {
  // Main-rotor blade slaps at 18 Hz (four blades) over the thrum of the rotor and a turbine's
  // whine; 1 s repeats on whole periods, and the filtered noise is cross-faded at the seam.
  const std::size_t length = static_cast<std::size_t>(rate);
  auto b = Buffer(1.05f, rate);
  Noise n;
  Svf body, air;
  for (std::size_t i = 0; i < b.size(); ++i) {
    float t = Seconds(i, rate);
    float beat = 0.5f + 0.5f * std::cos(kTau * 18.0f * t);
    float slap = std::pow(beat, 10.0f);
    float x = n.next();
    float thud = body.Step(x, 180.0f, 1.2f, rate);
    float swish = air.Step(x, 1400.0f, 0.8f, rate);
    b[i] = 1.6f * slap * thud + 0.25f * (0.4f + 0.6f * beat) * swish + 0.22f * std::sin(kTau * 36.0f * t) +
           0.1f * std::sin(kTau * 72.0f * t) * beat + 0.012f * std::sin(kTau * 2400.0f * t);
  }
  CloseLoop(b, length);
  Normalize(b, 0.6f);
  return b;
}

std::vector<float> Jet(int rate) {
  // A jet's roar (low noise) and hiss (high noise) with the compressor's whine; 2 s, swelling once.
  const std::size_t length = static_cast<std::size_t>(2 * rate);
  auto b = Buffer(2.05f, rate);
  Noise n;
  Svf roar, hiss;
  for (std::size_t i = 0; i < b.size(); ++i) {
    float t = Seconds(i, rate);
    float swell = 0.85f + 0.15f * std::sin(kTau * 0.5f * t);
    float x = n.next();
    roar.Step(x, 500.0f, 0.7f, rate);
    b[i] =
        swell * (roar.low + 0.08f * hiss.Step(x, 3500.0f, 1.0f, rate)) + 0.04f * std::sin(kTau * 3100.0f * t) * swell;
  }
  CloseLoop(b, length);
  Normalize(b, 0.55f);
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

// A short mechanical click (a key, a trigger, a switch).
void AddClick(std::vector<float>& b, int rate, float at, float pitch, float level) {
  AddNoiseHit(b, rate, at, 0.02f, pitch * 2.2f, 1.5f, 400.0f, level, static_cast<uint32_t>(at * 1000) + 7);
  AddRing(b, rate, at, {{pitch, 140.0f, level * 0.35f}, {pitch * 2.7f, 220.0f, level * 0.15f}}, 0.04f);
}

}  // namespace

const char* const kRecipes[] = {"click",     "typing",     "gun",           "cannon",     "gun-far", "gun-machine",
                                "gun-rifle", "gun-pistol", "gun-shotgun",   "gun-sniper", "knife",   "missile",
                                "explosion", "metal-hit",  "metal-hit-low", "hurt",       "death",   "dog-yelp",
                                "dog-bite",  "reload",     "dry-fire",      "pickup",     "rotor",   "jet",
                                "music",     "splash",     "hit",           "blip"};

std::span<const char* const> Recipes() { return kRecipes; }

std::string RecipeFor(const std::string& name) {
  std::string r = hx::Assets().Find(hx::AssetKind::Sound, name);
  if (!r.empty() && std::find(std::begin(kRecipes), std::end(kRecipes), r) != std::end(kRecipes)) return r;
  if (hx::Assets().FirstMiss(hx::AssetKind::Sound, name))
    hx::Log::Write(r.empty() ? "audio: no declaration for the sound \"" + name + "\"; it plays a blip"
                             : "audio: the sound \"" + name + "\" is declared as \"" + r +
                                   "\", which is no recipe; it plays a blip");
  return "blip";
}

Clip SynthesizeClip(const std::string& recipe, int rate) {
  const std::string& r = recipe;
  Clip c;
  auto& b = c.samples;
  if (r == "click") {
    b = Buffer(0.05f, rate);
    AddClick(b, rate, 0, 1700.0f, 1.0f);
    AddRing(b, rate, 0.002f, {{520.0f, 90.0f, 0.25f}}, 0.045f);  // the body of the button
    Normalize(b, 0.55f);
  } else if (r == "typing") {
    b = Buffer(0.6f, rate);
    const float strikes[][2] = {{0.0f, 1.0f}, {0.11f, 0.8f}, {0.21f, 0.9f}, {0.34f, 0.75f}, {0.46f, 0.95f}};
    for (const auto& s : strikes) {
      AddClick(b, rate, s[0], 1300.0f + 300.0f * s[1], s[1]);
      AddNoiseHit(b, rate, s[0] + 0.004f, 0.05f, 200.0f, 1.0f, 60.0f, 0.6f * s[1], 11);  // the key bottoming out
    }
    b.resize(Buffer(0.6f, rate).size());
    Normalize(b, 0.4f);
  } else if (r == "gun") {
    b = Shot(rate, 0.25f, 3500.0f, 45.0f, 110.0f, 0.6f, 900.0f, 18.0f, 0.5f, 0.8f);
  } else if (r == "cannon") {
    b = Shot(rate, 0.22f, 2500.0f, 40.0f, 70.0f, 0.9f, 600.0f, 20.0f, 0.6f, 0.85f);
  } else if (r == "gun-far") {
    b = Shot(rate, 0.4f, 1500.0f, 35.0f, 90.0f, 0.3f, 500.0f, 9.0f, 0.5f, 0.55f);
  } else if (r == "gun-machine") {
    b = Shot(rate, 0.14f, 3000.0f, 60.0f, 100.0f, 0.6f, 800.0f, 30.0f, 0.4f, 0.75f);
  } else if (r == "gun-rifle") {
    b = Shot(rate, 0.45f, 4200.0f, 50.0f, 95.0f, 0.7f, 700.0f, 7.0f, 0.45f, 0.85f);
  } else if (r == "gun-pistol") {
    b = Shot(rate, 0.25f, 2200.0f, 45.0f, 140.0f, 0.5f, 1000.0f, 16.0f, 0.35f, 0.7f);
  } else if (r == "gun-shotgun") {
    b = Shot(rate, 0.6f, 1800.0f, 22.0f, 60.0f, 1.0f, 400.0f, 6.0f, 0.7f, 0.9f);
  } else if (r == "gun-sniper") {
    b = Shot(rate, 1.1f, 5000.0f, 70.0f, 80.0f, 0.6f, 600.0f, 3.5f, 0.3f, 0.9f);
    AddNoiseHit(b, rate, 0.21f, 0.5f, 700.0f, 0.9f, 9.0f, 0.12f, 5);  // the echo off the hills
    AddNoiseHit(b, rate, 0.43f, 0.5f, 500.0f, 0.9f, 9.0f, 0.06f, 6);
    b.resize(Buffer(1.1f, rate).size());
  } else if (r == "knife") {
    // A swish: noise through a band sweeping up while it swells and fades.
    b = Buffer(0.3f, rate);
    Noise n;
    Svf f;
    for (std::size_t i = 0; i < b.size(); ++i) {
      float k = Seconds(i, rate) / 0.3f;
      b[i] = f.Step(n.next(), 700.0f + 3300.0f * k, 2.0f, rate) * std::sin(3.14159265f * k);
    }
    Normalize(b, 0.5f);
  } else if (r == "missile") {
    // Ignition, then the motor's rushing roar climbing as it leaves.
    b = Buffer(1.2f, rate);
    AddNoiseHit(b, rate, 0, 0.15f, 900.0f, 0.8f, 30.0f, 1.0f, 3);
    Noise n;
    Svf f;
    for (std::size_t i = 0; i < b.size(); ++i) {
      float t = Seconds(i, rate), k = t / 1.2f;
      float env = std::min(1.0f, t / 0.08f) * std::exp(-2.2f * t);
      b[i] += env * (f.Step(n.next(), 500.0f + 1800.0f * k, 1.2f, rate) * 1.3f +
                     0.06f * std::sin(kTau * (400.0f + 500.0f * k) * t));
    }
    Normalize(b, 0.75f);
  } else if (r == "explosion") {
    // A crack, the blast's low body and a sub-bass punch, then debris crackling into a rumble.
    b = Buffer(1.6f, rate);
    AddNoiseHit(b, rate, 0, 0.05f, 4000.0f, 0.6f, 90.0f, 1.0f, 4);
    Noise n;
    Svf body;
    for (std::size_t i = 0; i < b.size(); ++i) {
      float t = Seconds(i, rate), k = t / 1.6f;
      float x = n.next();
      b[i] += body.Step(x, 1200.0f * (1.0f - k) + 120.0f, 0.8f, rate) * 1.6f * std::min(1.0f, t / 0.01f) *
              std::exp(-2.6f * t);
      b[i] += std::sin(kTau * (55.0f - 25.0f * k) * t) * 0.7f * std::exp(-4.0f * t);
    }
    Noise pops;
    pops.state = 77;
    for (int i = 0; i < 14; ++i) {  // debris
      float at = 0.08f + 0.9f * (0.5f + 0.5f * pops.next());
      AddNoiseHit(b, rate, at, 0.03f, 2500.0f, 1.2f, 150.0f, 0.25f * std::exp(-2.0f * at),
                  static_cast<uint32_t>(i + 20));
    }
    b.resize(Buffer(1.6f, rate).size());
    Normalize(b, 0.95f);
  } else if (r == "metal-hit" || r == "metal-hit-low") {
    // A round striking plating: a sharp tick and a short clang of inharmonic partials.
    float s = r == "metal-hit" ? 1.0f : 0.72f;
    b = Buffer(0.35f, rate);
    AddNoiseHit(b, rate, 0, 0.03f, 5000.0f * s, 0.8f, 160.0f, 1.0f, 8);
    AddRing(b, rate, 0,
            {{610.0f * s, 14.0f, 0.35f},
             {1470.0f * s, 20.0f, 0.3f},
             {2390.0f * s, 28.0f, 0.22f},
             {3620.0f * s, 40.0f, 0.15f}},
            0.35f);
    Normalize(b, 0.7f);
  } else if (r == "hurt") {
    // A pained grunt: a short "uh" with a breathy edge.
    b = Buffer(0.3f, rate);
    AddVoice(b, rate, 0, 0.28f, 170.0f, 120.0f, 650.0f, 1100.0f, 0.015f, 0.15f, 1.0f, 0.5f);
    Normalize(b, 0.6f);
  } else if (r == "death") {
    // A cry falling away, then the body hitting the ground.
    b = Buffer(0.8f, rate);
    AddVoice(b, rate, 0, 0.55f, 210.0f, 95.0f, 750.0f, 1200.0f, 0.03f, 0.3f, 1.0f, 0.8f);
    AddNoiseHit(b, rate, 0.58f, 0.2f, 160.0f, 0.9f, 22.0f, 1.4f, 9);
    Add(b, std::vector<float>(static_cast<std::size_t>(0.58f * static_cast<float>(rate)), 0.0f));
    b.resize(Buffer(0.8f, rate).size());
    Normalize(b, 0.7f);
  } else if (r == "dog-yelp") {
    // A yelp, then a fading whimper.
    b = Buffer(0.8f, rate);
    AddVoice(b, rate, 0, 0.25f, 950.0f, 520.0f, 1500.0f, 2600.0f, 0.01f, 0.1f, 1.0f, 0.3f);
    AddVoice(b, rate, 0.33f, 0.4f, 720.0f, 430.0f, 1300.0f, 2300.0f, 0.05f, 0.25f, 0.45f, 0.2f);
    b.resize(Buffer(0.8f, rate).size());
    Normalize(b, 0.65f);
  } else if (r == "dog-bite") {
    // A rough snarl closing on the snap of the jaws.
    b = Buffer(0.3f, rate);
    AddVoice(b, rate, 0, 0.2f, 130.0f, 160.0f, 800.0f, 1800.0f, 0.02f, 0.05f, 1.0f, 2.5f);
    AddClick(b, rate, 0.19f, 900.0f, 1.2f);
    b.resize(Buffer(0.3f, rate).size());
    Normalize(b, 0.65f);
  } else if (r == "reload") {
    // Magazine out, a slide of metal, magazine in, the bolt racked.
    b = Buffer(1.2f, rate);
    AddRing(b, rate, 0.04f, {{1800.0f, 60.0f, 0.5f}, {3100.0f, 80.0f, 0.3f}}, 0.1f);
    AddNoiseHit(b, rate, 0.04f, 0.05f, 3000.0f, 1.0f, 90.0f, 0.6f, 12);
    AddNoiseHit(b, rate, 0.3f, 0.25f, 2200.0f, 2.0f, 8.0f, 0.15f, 13);
    AddRing(b, rate, 0.68f, {{1300.0f, 50.0f, 0.6f}, {2600.0f, 70.0f, 0.35f}}, 0.12f);
    AddNoiseHit(b, rate, 0.68f, 0.06f, 1500.0f, 1.0f, 70.0f, 0.8f, 14);
    AddClick(b, rate, 0.95f, 1500.0f, 0.9f);
    AddClick(b, rate, 1.03f, 1200.0f, 1.0f);
    b.resize(Buffer(1.2f, rate).size());
    Normalize(b, 0.55f);
  } else if (r == "dry-fire") {
    b = Buffer(0.12f, rate);
    AddClick(b, rate, 0, 2300.0f, 1.0f);
    Normalize(b, 0.45f);
  } else if (r == "pickup") {
    // Two bright chimes, a fifth apart, rising.
    b = Buffer(0.4f, rate);
    AddRing(b, rate, 0, {{880.0f, 14.0f, 0.5f}, {1760.0f, 22.0f, 0.15f}}, 0.12f);
    AddRing(b, rate, 0.1f, {{1320.0f, 8.0f, 0.5f}, {2640.0f, 14.0f, 0.15f}}, 0.3f);
    b.resize(Buffer(0.4f, rate).size());
    Normalize(b, 0.5f);
  } else if (r == "hit") {
    b = NoiseBurst(0.15f, rate, 3000.0f, 600.0f, 25.0f, 0.7f);
    Add(b, Tone(0.1f, rate, 400.0f, 200.0f, 30.0f, 0.3f));
  } else if (r == "splash") {
    b = NoiseBurst(0.7f, rate, 4000.0f, 1500.0f, 5.0f, 0.6f);
  } else if (r == "rotor") {
    b = Rotor(rate);
    return c;  // loops: no fades
  } else if (r == "jet") {
    b = Jet(rate);
    return c;
  } else if (r == "music") {
    b = Music(rate);
    return c;
  } else {
    b = Tone(0.12f, rate, 880.0f, 880.0f, 20.0f, 0.4f);
  }
  Fade(b, rate);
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

std::shared_ptr<const Clip> Mixer::ClipFor(const std::string& name) { return ClipForRecipe(RecipeFor(name)); }

std::shared_ptr<const Clip> Mixer::ClipForRecipe(const std::string& recipe) {
  // Names sharing a recipe share one clip.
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
  for (const char* r : kRecipes) ClipForRecipe(r);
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
