#include "app/desktop/mixer.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>

#include "platform/engine/assets.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/render.hpp"
#include "platform/services/settings.hpp"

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

// A short mechanical click (a key, a trigger, a switch).
void AddClick(std::vector<float>& b, int rate, float at, float pitch, float level) {
  AddNoiseHit(b, rate, at, 0.02f, pitch * 2.2f, 1.5f, 400.0f, level, static_cast<uint32_t>(at * 1000) + 7);
  AddRing(b, rate, at, {{pitch, 140.0f, level * 0.35f}, {pitch * 2.7f, 220.0f, level * 0.15f}}, 0.04f);
}

// A rocket motor: a hard hiss with crackle, brighter than a jet; 1 s.
std::vector<float> RocketMotor(int rate) {
  const std::size_t length = static_cast<std::size_t>(rate);
  auto b = Buffer(1.05f, rate);
  Noise n, pops;
  pops.state = 99;
  Svf hiss, body;
  for (std::size_t i = 0; i < b.size(); ++i) {
    float x = n.next();
    float crackle = pops.next() > 0.995f ? 1.0f : 0.0f;
    b[i] = 0.7f * hiss.Step(x, 2600.0f, 0.7f, rate) + 0.6f * body.Step(x, 450.0f, 0.9f, rate) + 0.5f * crackle * x;
  }
  CloseLoop(b, length);
  Normalize(b, 0.55f);
  return b;
}

// The carrier's four turboprops: blade-pass tones a little apart beating slowly, the drone of
// the engines and the rush of the air; 2 s, and every period fits it whole.
std::vector<float> Carrier(int rate) {
  const std::size_t length = static_cast<std::size_t>(2 * rate);
  auto b = Buffer(2.05f, rate);
  Noise n;
  Svf drone, air;
  for (std::size_t i = 0; i < b.size(); ++i) {
    float t = Seconds(i, rate);
    float props = 0;
    for (float f : {62.0f, 62.5f, 63.5f, 64.0f}) props += std::sin(kTau * f * t) + 0.45f * std::sin(kTau * 2 * f * t);
    float x = n.next();
    b[i] = 0.12f * props + 0.9f * drone.Step(x, 140.0f, 1.5f, rate) + 0.18f * air.Step(x, 900.0f, 0.7f, rate) +
           0.03f * std::sin(kTau * 1850.0f * t);
  }
  CloseLoop(b, length);
  Normalize(b, 0.6f);
  return b;
}

// Wind past a falling body: broad noise whose band and level gust on a 3 s cycle.
std::vector<float> Wind(int rate) {
  const std::size_t length = static_cast<std::size_t>(3 * rate);
  auto b = Buffer(3.1f, rate);
  Noise n;
  Svf low, howl;
  float soft = 0;
  const float a = 1.0f - std::exp(-kTau * 1200.0f / static_cast<float>(rate));
  for (std::size_t i = 0; i < b.size(); ++i) {
    float t = Seconds(i, rate);
    float gust = 0.75f + 0.25f * std::sin(kTau * t / 3.0f) + 0.08f * std::sin(kTau * t * 2.0f / 3.0f);
    float x = n.next();
    low.Step(x, 350.0f, 0.6f, rate);
    soft += a * (0.6f * howl.Step(x, 700.0f + 500.0f * gust, 3.0f, rate) - soft);  // no hiss: air, not steam
    b[i] = gust * (low.low * 0.8f + soft);
  }
  CloseLoop(b, length);
  Normalize(b, 0.55f);
  return b;
}

// A canopy opening: the cloth rushing out, the snap as it fills, a few flaps settling.
std::vector<float> Canopy(int rate) {
  auto b = Buffer(0.9f, rate);
  Noise n;
  Svf f;
  for (std::size_t i = 0; i < b.size(); ++i) {
    float t = Seconds(i, rate);
    float rise = t < 0.3f ? t / 0.3f : std::exp(-9.0f * (t - 0.3f));
    b[i] = f.Step(n.next(), 600.0f + 2500.0f * std::min(t / 0.3f, 1.0f), 1.2f, rate) * rise * 0.6f;
  }
  AddNoiseHit(b, rate, 0.3f, 0.25f, 180.0f, 1.0f, 18.0f, 2.0f, 31);  // the snap
  for (int k = 0; k < 3; ++k) AddNoiseHit(b, rate, 0.45f + 0.11f * k, 0.08f, 400.0f, 1.5f, 40.0f, 0.5f - 0.12f * k, 32);
  b.resize(Buffer(0.9f, rate).size());
  Normalize(b, 0.7f);
  return b;
}

// Boots meeting the ground after a drop: a heavy thud and the rustle of the kit.
std::vector<float> Landing(int rate) {
  auto b = Buffer(0.6f, rate);
  AddNoiseHit(b, rate, 0, 0.3f, 110.0f, 0.8f, 14.0f, 2.0f, 41);
  Add(b, Tone(0.15f, rate, 70.0f, 40.0f, 25.0f, 0.5f));
  AddNoiseHit(b, rate, 0.05f, 0.4f, 2500.0f, 0.9f, 10.0f, 0.2f, 42);
  b.resize(Buffer(0.6f, rate).size());
  Normalize(b, 0.75f);
  return b;
}

// A footstep: the heel's thump and the scuff of the sole, shaped by the floor.
std::vector<float> Step(int rate, float thumpHz, float scuffHz, float scuffLevel, float ring) {
  auto b = Buffer(0.18f, rate);
  AddNoiseHit(b, rate, 0, 0.12f, thumpHz, 0.9f, 45.0f, 1.0f, 51);
  AddNoiseHit(b, rate, 0.02f, 0.14f, scuffHz, 1.1f, 30.0f, scuffLevel, 52);
  if (ring > 0) AddRing(b, rate, 0, {{820.0f, 30.0f, ring}, {1930.0f, 40.0f, ring * 0.6f}}, 0.16f);
  b.resize(Buffer(0.18f, rate).size());
  Normalize(b, 0.6f);
  return b;
}

// --- music --------------------------------------------------------------------------------
// A small sequencer: one chord a bar, a bass, a pad, an arpeggio and drums. Every note is
// written into the buffer as it would ring on, and what rings past the loop's end is folded
// onto its start, so the loop plays on exactly as if the song went round again.

struct Song {
  float bpm;
  int bars;
  std::vector<std::array<float, 3>> chords;  // root, third and fifth in Hz, a bar each, cycled
  bool drums;
  float arpLevel, padLevel, bassLevel;
  int arpPerBeat;  // notes of the arpeggio per beat
};

void AddAt(std::vector<float>& b, int rate, float at, const std::vector<float>& other) {
  std::size_t from = static_cast<std::size_t>(at * static_cast<float>(rate));
  if (b.size() < from + other.size()) b.resize(from + other.size(), 0.0f);
  for (std::size_t i = 0; i < other.size(); ++i) b[from + i] += other[i];
}

void AddNote(std::vector<float>& b, int rate, float at, float seconds, float hz, float level, float attack, float decay,
             int harmonics) {
  std::size_t from = static_cast<std::size_t>(at * static_cast<float>(rate));
  std::size_t count = static_cast<std::size_t>((seconds + 0.3f) * static_cast<float>(rate));
  if (b.size() < from + count) b.resize(from + count, 0.0f);
  for (std::size_t i = 0; i < count; ++i) {
    float t = Seconds(i, rate);
    float env =
        std::min(1.0f, t / attack) * std::exp(-decay * t) * (t < seconds ? 1.0f : std::exp(-20.0f * (t - seconds)));
    float x = 0;
    for (int h = 1; h <= harmonics; ++h)
      x += std::sin(kTau * hz * static_cast<float>(h) * t) / static_cast<float>(h * h);
    b[from + i] += x * env * level;
  }
}

std::vector<float> RenderSong(const Song& song, int rate) {
  const float beat = 60.0f / song.bpm, bar = 4 * beat;
  const std::size_t length = static_cast<std::size_t>(bar * static_cast<float>(song.bars) * static_cast<float>(rate));
  std::vector<float> b(length, 0.0f);
  for (int k = 0; k < song.bars; ++k) {
    const auto& c = song.chords[static_cast<std::size_t>(k) % song.chords.size()];
    const float t0 = bar * static_cast<float>(k);
    // Pad: the chord held through the bar, soft at both ends.
    for (float hz : c) AddNote(b, rate, t0, bar * 0.95f, hz, song.padLevel, 0.25f, 0.3f, 3);
    // Bass: the root on each beat, an octave down.
    for (int q = 0; q < 4; ++q)
      AddNote(b, rate, t0 + beat * static_cast<float>(q), beat * 0.8f, c[0] * 0.5f, song.bassLevel, 0.01f, 3.0f, 4);
    // Arpeggio: up the chord and the octave.
    const int steps = 4 * song.arpPerBeat;
    const float step = beat / static_cast<float>(song.arpPerBeat);
    const float arp[] = {c[0] * 2, c[1] * 2, c[2] * 2, c[0] * 4};
    for (int q = 0; q < steps; ++q)
      AddNote(b, rate, t0 + step * static_cast<float>(q), step * 0.6f, arp[q % 4], song.arpLevel, 0.004f, 9.0f, 2);
    if (song.drums)
      for (int q = 0; q < 4; ++q) {
        const float tb = t0 + beat * static_cast<float>(q);
        if (q % 2 == 0)
          AddAt(b, rate, tb, Tone(0.25f, rate, 110.0f, 40.0f, 14.0f, 0.55f));  // kick: a falling sine
        else
          AddNoiseHit(b, rate, tb, 0.2f, 1800.0f, 0.8f, 22.0f, 0.3f, static_cast<uint32_t>(60 + q));  // snare
        AddNoiseHit(b, rate, tb + beat * 0.5f, 0.05f, 7000.0f, 1.5f, 90.0f, 0.12f, 70);  // hat on the off-beat
      }
  }
  // Fold the tail that rang past the end onto the start.
  for (std::size_t i = length; i < b.size(); ++i) b[i % length] += b[i];
  b.resize(length);
  Normalize(b, 0.5f);
  return b;
}

std::vector<float> MusicFor(const std::string& r, int rate) {
  // A minor, F, G, E: a calm theme for the menus; the play tracks drive on with drums.
  const std::array<float, 3> Am{220.0f, 261.63f, 329.63f}, F{174.61f, 220.0f, 261.63f}, G{196.0f, 246.94f, 293.66f},
      E{164.81f, 207.65f, 246.94f}, Dm{146.83f, 174.61f, 220.0f}, C{130.81f, 164.81f, 196.0f},
      Em{164.81f, 196.0f, 246.94f}, D{146.83f, 185.0f, 220.0f}, B{123.47f, 155.56f, 185.0f};
  if (r == "music-battle")
    return RenderSong({.bpm = 132,
                       .bars = 8,
                       .chords = {Am, Am, F, G, Am, Am, Dm, E},
                       .drums = true,
                       .arpLevel = 0.09f,
                       .padLevel = 0.05f,
                       .bassLevel = 0.28f,
                       .arpPerBeat = 4},
                      rate);
  if (r == "music-flight")
    return RenderSong({.bpm = 112,
                       .bars = 8,
                       .chords = {Dm, C, F, Am, Dm, C, G, Am},
                       .drums = true,
                       .arpLevel = 0.08f,
                       .padLevel = 0.07f,
                       .bassLevel = 0.26f,
                       .arpPerBeat = 2},
                      rate);
  if (r == "music-sortie")
    return RenderSong({.bpm = 144,
                       .bars = 8,
                       .chords = {Em, Em, C, D, Em, Em, Am, B},
                       .drums = true,
                       .arpLevel = 0.08f,
                       .padLevel = 0.05f,
                       .bassLevel = 0.3f,
                       .arpPerBeat = 4},
                      rate);
  return RenderSong({.bpm = 88,
                     .bars = 8,
                     .chords = {Am, F, G, E},
                     .drums = false,
                     .arpLevel = 0.1f,
                     .padLevel = 0.09f,
                     .bassLevel = 0.22f,
                     .arpPerBeat = 2},
                    rate);
}

}  // namespace

const char* const kRecipes[] = {
    "click",       "typing",       "gun",          "cannon",  "gun-far",   "gun-machine", "gun-rifle",     "gun-pistol",
    "gun-shotgun", "gun-sniper",   "knife",        "missile", "explosion", "metal-hit",   "metal-hit-low", "hurt",
    "death",       "dog-yelp",     "dog-bite",     "reload",  "dry-fire",  "pickup",      "rotor",         "jet",
    "rocket",      "carrier",      "wind",         "canopy",  "landing",   "step-dirt",   "step-hard",     "step-metal",
    "music",       "music-battle", "music-flight", "splash",  "hit",       "blip"};

std::span<const char* const> Recipes() { return kRecipes; }

float Loudness(const std::string& recipe) {
  // Metres: roughly where a listener hears the clip as loud as it was made. The chase cameras
  // ride 15-30 m behind the aircraft, so the aircraft's own guns and hits must carry past that.
  struct Row {
    const char* recipe;
    float metres;
  };
  static const Row kRows[] = {
      {"cannon", 40},     {"gun", 30},         {"gun-far", 30},       {"gun-machine", 30}, {"gun-rifle", 30},
      {"gun-pistol", 20}, {"gun-shotgun", 30}, {"gun-sniper", 50},    {"knife", 3},        {"missile", 50},
      {"explosion", 90},  {"metal-hit", 30},   {"metal-hit-low", 30}, {"hurt", 6},         {"death", 10},
      {"dog-yelp", 12},   {"dog-bite", 8},     {"reload", 2},         {"dry-fire", 2},     {"pickup", 4},
      {"rotor", 40},      {"jet", 60},         {"rocket", 40},        {"carrier", 90},     {"wind", 25},
      {"canopy", 25},     {"landing", 20},     {"step-dirt", 3},      {"step-hard", 3},    {"step-metal", 3},
      {"splash", 20},     {"hit", 10},
  };
  for (const Row& r : kRows)
    if (recipe == r.recipe) return r.metres;
  return 1;
}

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
  } else if (r == "rocket") {
    b = RocketMotor(rate);
    return c;
  } else if (r == "carrier") {
    b = Carrier(rate);
    return c;
  } else if (r == "wind") {
    b = Wind(rate);
    return c;
  } else if (r == "music" || r == "music-battle" || r == "music-flight" || r == "music-sortie") {
    b = MusicFor(r, rate);
    return c;
  } else if (r == "canopy") {
    b = Canopy(rate);
  } else if (r == "landing") {
    b = Landing(rate);
  } else if (r == "step-dirt") {
    b = Step(rate, 140.0f, 1100.0f, 0.35f, 0);
  } else if (r == "step-hard") {
    b = Step(rate, 220.0f, 3500.0f, 0.35f, 0);
  } else if (r == "step-metal") {
    b = Step(rate, 260.0f, 3000.0f, 0.25f, 0.5f);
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
  if (!std::isfinite(dist)) return 0.0f;
  float ref = v.minDistance > 0.01f ? v.minDistance : 0.01f;
  float roll = std::isfinite(v.rolloff) ? std::max(0.0f, v.rolloff) : 1.0f;
  if (dist >= v.maxDistance) return 0.0f;
  if (dist <= ref) return 1.0f;
  switch (v.rolloffMode) {
    case hx::Rolloff::Linear:
      return v.maxDistance > ref ? std::clamp(1.0f - roll * (dist - ref) / (v.maxDistance - ref), 0.0f, 1.0f) : 0.0f;
    case hx::Rolloff::Exponential:
      return std::pow(dist / ref, -roll);
    case hx::Rolloff::Inverse:
    default:
      return ref / (ref + roll * (dist - ref));
  }
}

float DopplerPitch(const hx::Voice& v, hx::Vec3 listener, hx::Vec3 listenerVelocity) {
  constexpr float kSpeedOfSound = 343.3f;
  if (!v.spatial || !(v.doppler > 0)) return 1.0f;
  hx::Vec3 d = listener - v.position;
  float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (len < 1e-3f || !std::isfinite(len)) return 1.0f;
  hx::Vec3 u = d / len;  // from the voice to the ear
  // Speeds towards each other, kept below that of sound so the shift stays finite.
  const float limit = 0.9f * kSpeedOfSound / v.doppler;
  float source = std::clamp(hx::Dot(v.velocity, u), -limit, limit);
  float ear = std::clamp(-hx::Dot(listenerVelocity, u), -limit, limit);
  float pitch = (kSpeedOfSound + v.doppler * ear) / (kSpeedOfSound - v.doppler * source);
  return std::isfinite(pitch) ? std::clamp(pitch, 0.5f, 2.0f) : 1.0f;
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
  const std::string recipe = RecipeFor(v.clip);
  auto clip = ClipForRecipe(recipe);
  Playing p{v, std::move(clip)};
  p.voice.minDistance = std::max(v.minDistance, Loudness(recipe));
  // Menus play their clicks "at the world origin", which is far from a level's camera: an
  // interface sound is heard the same wherever the ear is.
  if (recipe == "click" || recipe == "typing") p.voice.spatial = false;
  std::lock_guard<std::mutex> lock(mu_);
  voices_.push_back(std::move(p));
}

void Mixer::Stop(uint32_t id) {
  std::lock_guard<std::mutex> lock(mu_);
  for (Playing& p : voices_)
    if (p.voice.id == id) p.stopping = true;
}

void Mixer::SetVoice(const hx::Voice& v) {
  std::lock_guard<std::mutex> lock(mu_);
  for (Playing& p : voices_)
    if (p.voice.id == v.id && !p.stopping) {
      const float reference = p.voice.minDistance;
      p.voice.volume = v.volume;
      p.voice.position = v.position;
      p.voice.velocity = v.velocity;
      p.voice.minDistance = std::max(v.minDistance, reference);
      p.voice.maxDistance = v.maxDistance;
      p.voice.spatial = v.spatial && p.voice.spatial;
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

void Mixer::SetListenerPose(hx::Vec3 position, hx::Vec3 right, hx::Vec3 velocity) {
  std::lock_guard<std::mutex> lock(mu_);
  listener_ = position;
  right_ = right;
  listenerVelocity_ = velocity;
}

void Mixer::SetListenerState(float volume, bool paused) {
  std::lock_guard<std::mutex> lock(mu_);
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  paused_ = paused;
}

void Mixer::SetVolumes(float master, float music, float effects) {
  auto unit = [](float x) { return std::isfinite(x) ? std::clamp(x, 0.0f, 1.0f) : 1.0f; };
  std::lock_guard<std::mutex> lock(mu_);
  master_ = unit(master);
  music_ = unit(music);
  effects_ = unit(effects);
}

void Mixer::SetVoiceLimit(int voices) {
  std::lock_guard<std::mutex> lock(mu_);
  limit_ = std::max(1, voices);
}

std::size_t Mixer::voiceCount() const {
  std::lock_guard<std::mutex> lock(mu_);
  return voices_.size();
}

std::size_t Mixer::mixedLastBlock() const {
  std::lock_guard<std::mutex> lock(mu_);
  return mixed_;
}

void Mixer::MixVoice(Playing& p, float* out, int frames, float gl, float gr) {
  const auto& s = p.clip->samples;
  const std::size_t n = s.size();
  // Gains ramp over the block from where the last one ended: moving voices and fades stay smooth.
  const float inv = 1.0f / static_cast<float>(frames);
  const float dl = (gl - p.gainL) * inv, dr = (gr - p.gainR) * inv;
  float l = p.gainL, r = p.gainR;
  double c = p.cursor;
  const double step = p.pitch;
  for (int f = 0; f < frames; ++f) {
    if (c >= static_cast<double>(n)) {
      if (!p.voice.loop) {
        p.done = true;
        break;
      }
      c -= static_cast<double>(n);
    }
    const std::size_t i = static_cast<std::size_t>(c);
    const float frac = static_cast<float>(c - static_cast<double>(i));
    const float next = i + 1 < n ? s[i + 1] : (p.voice.loop ? s[0] : 0.0f);
    const float x = s[i] + (next - s[i]) * frac;
    l += dl;
    r += dr;
    out[2 * f] += x * l;
    out[2 * f + 1] += x * r;
    c += step;
  }
  p.cursor = c;
  p.gainL = gl;
  p.gainR = gr;
}

void Mixer::Mix(float* out, int frames) {
  std::lock_guard<std::mutex> lock(mu_);
  if (frames <= 0) return;
  const float seconds = static_cast<float>(frames) / static_cast<float>(rate_);
  // Music ducks while dialogue plays: quickly down, slowly back up.
  bool dialogue = false;
  for (const Playing& p : voices_) dialogue |= p.voice.bus == hx::Bus::Dialogue && !p.stopping && !paused_;
  const float duckTarget = dialogue ? 0.3f : 1.0f;
  duck_ += (duckTarget - duck_) * (1.0f - std::exp(-seconds / (dialogue ? 0.08f : 0.5f)));

  order_.clear();
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    Playing& p = voices_[i];
    if (p.clip->samples.empty()) {
      p.done = true;
      continue;
    }
    if (paused_ && !p.voice.ignorePause) {
      if (p.stopping) p.done = true;  // nothing to fade while nothing plays
      continue;
    }
    const float bus = p.voice.bus == hx::Bus::Music ? music_ * duck_ : effects_;
    p.target =
        p.stopping ? 0.0f : volume_ * master_ * bus * std::max(0.0f, p.voice.volume) * Attenuation(p.voice, listener_);
    p.pitch = DopplerPitch(p.voice, listener_, listenerVelocity_);
    order_.push_back(i);
  }
  // The most important first, then the loudest; past the limit a voice waits with its time running.
  std::stable_sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) {
    const Playing &x = voices_[a], &y = voices_[b];
    if (x.voice.priority != y.voice.priority) return x.voice.priority < y.voice.priority;
    return x.target > y.target;
  });
  mixed_ = 0;
  for (std::size_t k = 0; k < order_.size(); ++k) {
    Playing& p = voices_[order_[k]];
    const bool room = k < static_cast<std::size_t>(limit_);
    if (!room || (p.target <= 0 && p.gainL <= 0 && p.gainR <= 0)) {
      // Silent or waiting: keep its place in time, and come back in with a ramp.
      p.cursor += p.pitch * frames;
      const double n = static_cast<double>(p.clip->samples.size());
      if (p.cursor >= n) {
        if (p.voice.loop)
          p.cursor = std::fmod(p.cursor, n);
        else
          p.done = true;
      }
      p.gainL = p.gainR = 0;
      p.fresh = false;  // when there is room it comes back in mid-clip: with a ramp
      if (p.stopping) p.done = true;
      continue;
    }
    // Centred voices keep full level in both ears; panned ones share it by equal power.
    auto pan = Pan(p.voice, listener_, right_);
    if (p.fresh && !p.voice.loop) {
      p.gainL = p.target * pan[0] * 1.41421356f;
      p.gainR = p.target * pan[1] * 1.41421356f;
    }
    p.fresh = false;
    MixVoice(p, out, frames, p.target * pan[0] * 1.41421356f, p.target * pan[1] * 1.41421356f);
    ++mixed_;
    if (p.stopping) p.done = true;
  }
  std::erase_if(voices_, [](const Playing& p) { return p.done; });
  // A soft limit keeps many explosions at once from clipping harshly.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::tanh(out[i]);
}

void Ear::Follow(Mixer& m, const hx::AudioState& listener, float dt) {
  if (hx::Camera* cam = hx::Camera::main()) {
    const hx::Vec3 at = cam->transform().position();
    hx::Vec3 velocity;
    if (known_ && dt > 0) velocity = (at - last_) / dt;
    if (!(velocity.magnitude() < 400)) velocity = {};  // a cut, not a flight
    last_ = at;
    known_ = true;
    m.SetListenerPose(at, cam->transform().right(), velocity);
  } else {
    known_ = false;
  }
  m.SetListenerState(listener.listenerVolume, listener.listenerPaused);
  m.SetVolumes(listener.volumes.master, listener.volumes.music, listener.volumes.effects);
}

hx::SoundVolumes VolumeSettings() {
  const hx::Settings& s = hx::Settings::Get();
  auto read = [&s](const char* path) {
    float v = s.Float(path, 1.0f);
    if (std::isfinite(v) && v >= 0 && v <= 1) return v;
    s.Problem(path, "should be a number from 0 to 1; using the default.");
    return 1.0f;
  };
  return {read("sound.master"), read("sound.music"), read("sound.effects")};
}

}  // namespace heliops::desktop
