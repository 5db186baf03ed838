// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include "app/desktop/mixer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/assets.hpp"
#include "platform/engine/log.hpp"
#include "platform/services/settings.hpp"

using heliops::desktop::Attenuation;
using heliops::desktop::Mixer;
using heliops::desktop::RecipeFor;

namespace {

hx::Voice MakeVoice(uint32_t id, std::string clip, float volume = 1) {
  hx::Voice v;
  v.id = id;
  v.clip = std::move(clip);
  v.volume = volume;
  return v;
}

// Peak of the left channel over `frames` frames.
float Peak(Mixer& m, int frames = 2048) {
  std::vector<float> buf(static_cast<std::size_t>(frames) * 2, 0.0f);
  m.Mix(buf.data(), frames);
  float p = 0;
  for (std::size_t i = 0; i < buf.size(); i += 2) p = std::max(p, std::fabs(buf[i]));
  return p;
}

}  // namespace

TEST(Mixer, ClipsPlayTheirDeclaredRecipeAndUndeclaredOnesSayItOnce) {
  // A menu click that once played an explosion because of the word in its name.
  const hx::AssetDecl decls[] = {{"crash1", hx::AssetKind::Sound, "click"},
                                 {"rotorloop_test", hx::AssetKind::Sound, "rotor"},
                                 {"typo_test", hx::AssetKind::Sound, "no-such-recipe"}};
  hx::Assets().Declare(decls);
  hx::LogCapture log;
  struct Case {
    const char* name;
    const char* recipe;
  } cases[] = {
      {"crash1", "click"}, {"rotorloop_test", "rotor"}, {"ExplosionNotDeclared_test", "blip"}, {"typo_test", "blip"},
      {"", "blip"},
  };
  for (const Case& c : cases) EXPECT_EQ(RecipeFor(c.name), c.recipe) << c.name;
  RecipeFor("ExplosionNotDeclared_test");
  std::size_t said = 0;
  for (const std::string& l : log.lines()) said += l.find("\"ExplosionNotDeclared_test\"") != std::string::npos;
  EXPECT_EQ(said, 1u);
  EXPECT_TRUE(log.containsPart("\"no-such-recipe\", which is no recipe"));
}

// Rendered clips measured as a listener would judge them: length, level, and how their energy
// splits between the lows (under ~300 Hz) and the highs (over ~2 kHz).
TEST(Mixer, RecipesSoundLikeWhatTheyAre) {
  constexpr int kRate = 48000;
  struct Stats {
    float seconds = 0, peak = 0, low = 0, high = 0;  // low, high: shares of the RMS
  };
  auto measure = [](const std::string& recipe) {
    auto s = heliops::desktop::SynthesizeClip(recipe, kRate).samples;
    Stats st;
    st.seconds = static_cast<float>(s.size()) / kRate;
    const float aLow = 1 - std::exp(-6.2831853f * 300 / kRate), aHigh = 1 - std::exp(-6.2831853f * 2000 / kRate);
    double all = 0, low = 0, high = 0;
    float lp = 0, lp2 = 0, hp = 0;
    for (float x : s) {
      st.peak = std::max(st.peak, std::fabs(x));
      lp += aLow * (x - lp);
      lp2 += aLow * (lp - lp2);  // two poles, so the lows are lows
      hp += aHigh * (x - hp);
      all += x * x;
      low += lp2 * lp2;
      high += (x - hp) * (x - hp);
    }
    st.low = static_cast<float>(std::sqrt(low / all));
    st.high = static_cast<float>(std::sqrt(high / all));
    return st;
  };
  struct Case {
    const char* recipe;
    float minSeconds, maxSeconds;
    float minLow, maxLow, minHigh, maxHigh;
  } cases[] = {
      {"click", 0.02f, 0.08f, 0, 0.3f, 0.3f, 1},     // short and bright
      {"gun", 0.1f, 0.4f, 0.3f, 1, 0.2f, 1},         // a crack over a thump
      {"explosion", 1.0f, 2.0f, 0.6f, 1, 0, 0.5f},   // long, and mostly low
      {"metal-hit", 0.2f, 0.5f, 0, 0.15f, 0.3f, 1},  // a ringing clang, no boom
      {"hurt", 0.15f, 0.4f, 0, 0.4f, 0, 0.45f},      // a voice: the middle of the range
      {"death", 0.5f, 1.0f, 0, 0.4f, 0, 0.45f},
      {"rotor", 0.9f, 1.1f, 0.6f, 1, 0, 0.4f},       // a low thrum
      {"jet", 1.5f, 2.5f, 0.3f, 1, 0, 0.6f},         // a roar, not a hiss
      {"pickup", 0.3f, 0.5f, 0, 0.1f, 0, 0.5f},      // chimes
      {"carrier", 1.9f, 2.1f, 0.6f, 1, 0, 0.3f},     // a deep drone
      {"wind", 2.9f, 3.1f, 0.2f, 1, 0, 0.5f},        // broad, not a hiss
      {"landing", 0.4f, 0.8f, 0.5f, 1, 0, 0.4f},     // a thud
      {"step-dirt", 0.1f, 0.25f, 0.2f, 1, 0, 0.6f},  // short and dull
      {"step-metal", 0.1f, 0.25f, 0, 1, 0, 1},
      {"music", 16, 30, 0.2f, 1, 0, 0.4f},  // a theme, long enough not to wear out at once
  };
  for (const Case& c : cases) {
    Stats st = measure(c.recipe);
    std::string at = std::string(c.recipe) + " low " + std::to_string(st.low) + " high " + std::to_string(st.high);
    EXPECT_GE(st.seconds, c.minSeconds) << at;
    EXPECT_LE(st.seconds, c.maxSeconds) << at;
    EXPECT_GT(st.peak, 0.2f) << at;
    EXPECT_LE(st.peak, 1.0f) << at;
    EXPECT_GE(st.low, c.minLow) << at;
    EXPECT_LE(st.low, c.maxLow) << at;
    EXPECT_GE(st.high, c.minHigh) << at;
    EXPECT_LE(st.high, c.maxHigh) << at;
  }
  for (const char* r : heliops::desktop::Recipes()) {
    auto s = heliops::desktop::SynthesizeClip(r, kRate).samples;
    ASSERT_FALSE(s.empty()) << r;
    for (float x : s) ASSERT_TRUE(std::isfinite(x) && std::fabs(x) <= 1.0f) << r;
  }
}

// A loop's seam is no louder a step than its body: no click each time it wraps.
TEST(Mixer, LoopsWrapWithoutAClick) {
  for (const char* r :
       {"rotor", "jet", "rocket", "carrier", "wind", "music", "music-battle", "music-flight", "music-sortie"}) {
    auto s = heliops::desktop::SynthesizeClip(r, 48000).samples;
    float largest = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largest * 1.5f + 1e-4f) << r;
  }
}

TEST(Mixer, VoiceVolumeAndListenerVolumeScaleTheOutput) {
  Mixer full, quiet, muted;
  full.Play(MakeVoice(1, "blip", 1));
  quiet.Play(MakeVoice(1, "blip", 0.25f));
  muted.Play(MakeVoice(1, "blip", 1));
  muted.SetListener({}, 0, false);
  float a = Peak(full), b = Peak(quiet), c = Peak(muted);
  EXPECT_GT(a, 0.05f);
  EXPECT_NEAR(b / a, 0.25f, 0.05f);  // the soft limit bends loud peaks a little
  EXPECT_EQ(c, 0.0f);
}

TEST(Mixer, PauseHoldsEveryVoiceWhereItIs) {
  Mixer m;
  m.Play(MakeVoice(1, "blip"));
  m.SetListener({}, 1, true);
  EXPECT_EQ(Peak(m, 48000), 0.0f);  // a whole second paused
  EXPECT_EQ(m.voiceCount(), 1u);    // and the clip has not run out meanwhile
  m.SetListener({}, 1, false);
  EXPECT_GT(Peak(m), 0.05f);
}

TEST(Mixer, OneShotsEndLoopsKeepGoingStopEnds) {
  Mixer m;
  m.Play(MakeVoice(1, "click"));
  hx::Voice loop = MakeVoice(2, "rotor");
  loop.loop = true;
  m.Play(loop);
  Peak(m, 48000 * 2);
  EXPECT_EQ(m.voiceCount(), 1u);  // the click is over, the rotor goes on
  EXPECT_GT(Peak(m), 0.01f);
  m.Stop(2);
  Peak(m, 256);  // fades out over one block, not with a click
  EXPECT_EQ(m.voiceCount(), 0u);
  EXPECT_EQ(Peak(m), 0.0f);
}

TEST(Mixer, DistanceAttenuation) {
  hx::Voice v = MakeVoice(1, "gun");
  v.spatial = true;
  v.minDistance = 5;
  v.maxDistance = 100;
  using M = hx::Rolloff;
  struct Case {
    M model;
    float rolloff;
    float x;
    float gain;
  } cases[] = {
      {M::Inverse, 1, 0, 1},
      {M::Inverse, 1, 5, 1},
      {M::Inverse, 1, 10, 0.5f},
      {M::Inverse, 1, 50, 0.1f},
      {M::Inverse, 1, 100, 0},
      {M::Inverse, 1, 300, 0},
      {M::Inverse, 2, 10, 1.0f / 3},  // 5 / (5 + 2 * 5)
      {M::Linear, 1, 52.5f, 0.5f},
      {M::Linear, 2, 52.5f, 0},  // halfway to the maximum
      {M::Exponential, 1, 10, 0.5f},
      {M::Exponential, 2, 10, 0.25f},
      {M::Inverse, 1, std::nanf(""), 0},  // a broken position is silent, not loud
  };
  for (const Case& c : cases) {
    v.rolloffMode = c.model;
    v.rolloff = c.rolloff;
    v.position = {c.x, 0, 0};
    EXPECT_NEAR(Attenuation(v, {}), c.gain, 1e-4f) << static_cast<int>(c.model) << " " << c.rolloff << " " << c.x;
  }
  v.rolloffMode = M::Inverse;
  v.rolloff = 1;
  v.spatial = false;  // 2-D sounds are heard the same everywhere
  v.position = {1000, 0, 0};
  EXPECT_EQ(Attenuation(v, {}), 1.0f);

  // In the mix: the listener moving away makes a positional voice quieter (a recipe heard
  // from 1 m, not the gun's, which carries).
  const hx::AssetDecl decls[] = {{"near_far_test", hx::AssetKind::Sound, "blip"}};
  hx::Assets().Declare(decls);
  v.clip = "near_far_test";
  Mixer nearM, farM;
  v.spatial = true;
  v.position = {0, 0, 0};
  nearM.Play(v);
  farM.Play(v);
  nearM.SetListenerPosition({2, 0, 0});
  farM.SetListenerPosition({40, 0, 0});
  EXPECT_GT(Peak(nearM), 4 * Peak(farM));
}

TEST(Mixer, PositionalVoicesPanTowardsTheirSide) {
  hx::Voice v = MakeVoice(1, "gun");
  v.spatial = true;
  const hx::Vec3 right{1, 0, 0};
  v.position = {10, 0, 0};  // to the right
  auto r = heliops::desktop::Pan(v, {}, right);
  EXPECT_GT(r[1], r[0] * 2);
  v.position = {-10, 0, 0};
  auto l = heliops::desktop::Pan(v, {}, right);
  EXPECT_GT(l[0], l[1] * 2);
  EXPECT_GT(l[1], 0);       // never silent in one ear
  v.position = {0, 0, 10};  // straight ahead
  auto c = heliops::desktop::Pan(v, {}, right);
  EXPECT_NEAR(c[0], c[1], 1e-5f);
  for (const auto& g : {r, l, c}) EXPECT_NEAR(g[0] * g[0] + g[1] * g[1], 1, 1e-4f);  // equal power

  // In the mix: the right channel is louder for a voice on the right.
  Mixer m;
  v.position = {3, 0, 0};
  v.minDistance = 5;
  m.Play(v);
  m.SetListenerPose({}, right);
  std::vector<float> buf(4096, 0.0f);
  m.Mix(buf.data(), 2048);
  float left = 0, rightPeak = 0;
  for (std::size_t i = 0; i < buf.size(); i += 2) {
    left = std::max(left, std::fabs(buf[i]));
    rightPeak = std::max(rightPeak, std::fabs(buf[i + 1]));
  }
  EXPECT_GT(rightPeak, left * 1.5f);
}

TEST(Mixer, SetVoiceChangesAPlayingVoice) {
  Mixer m;
  hx::Voice v = MakeVoice(7, "rotor");
  v.loop = true;
  m.Play(v);
  float before = Peak(m);
  v.volume = 0;
  m.SetVoice(v);
  EXPECT_GT(before, 0.0f);
  Peak(m, 256);  // the change ramps over one block
  EXPECT_EQ(Peak(m), 0.0f);
}

TEST(Mixer, ALoudRecipeCarriesFartherThanItsVoiceSays) {
  // The helicopter's gun heard from its chase camera 30 m behind: no longer a whisper.
  hx::Voice gun = MakeVoice(1, "gun"), step = MakeVoice(2, "step-dirt");
  const hx::AssetDecl decls[] = {{"gun", hx::AssetKind::Sound, "cannon"},
                                 {"step-dirt", hx::AssetKind::Sound, "step-dirt"}};
  hx::Assets().Declare(decls);
  for (hx::Voice* v : {&gun, &step}) {
    v->spatial = true;
    v->position = {0, 0, 30};
  }
  Mixer a, b;
  a.Play(gun);
  b.Play(step);
  EXPECT_GT(Peak(a), 0.5f);
  EXPECT_LT(Peak(b), 0.1f);  // a footstep there is faint
}

TEST(Mixer, DopplerRaisesWhatComesAndLowersWhatGoes) {
  hx::Voice v = MakeVoice(1, "jet");
  v.spatial = true;
  v.doppler = 1;
  v.position = {0, 0, 100};
  struct Case {
    hx::Vec3 source, ear;
    float doppler;
    float low, high;
  } cases[] = {
      {{0, 0, -100}, {}, 1, 1.35f, 1.45f},   // closing at 100 m/s: 343 / 243
      {{0, 0, 100}, {}, 1, 0.76f, 0.79f},    // leaving: 343 / 443
      {{100, 0, 0}, {}, 1, 0.999f, 1.001f},  // passing across: no shift yet
      {{}, {0, 0, 100}, 1, 1.28f, 1.3f},     // the ear closing instead: 443 / 343
      {{0, 0, -100}, {}, 0, 1, 1},           // no Doppler asked for
      {{0, 0, -1e6f}, {}, 1, 1.9f, 2.0f},    // faster than sound: held finite
  };
  for (const Case& c : cases) {
    v.velocity = c.source;
    v.doppler = c.doppler;
    float p = heliops::desktop::DopplerPitch(v, {}, c.ear);
    EXPECT_GE(p, c.low) << c.source.z << " " << c.ear.z;
    EXPECT_LE(p, c.high) << c.source.z << " " << c.ear.z;
  }
  // In the mix: a clip played faster ends sooner.
  hx::Voice shot = MakeVoice(1, "explosion");
  shot.spatial = true;
  shot.doppler = 1;
  shot.position = {0, 0, 50};
  shot.velocity = {0, 0, -150};
  Mixer m;
  m.Play(shot);
  Peak(m, 48000);  // 1.6 s of clip at about 1.8 times its speed
  EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(Mixer, OwnSoundsAreNeverCrowdedOutByDistantNoise) {
  auto far = [](uint32_t id) {
    hx::Voice v = MakeVoice(id, "explosion");
    v.spatial = true;
    v.position = {0, 0, 150};
    return v;
  };
  hx::Voice own = MakeVoice(100, "pickup", 0.3f);
  own.priority = hx::kPriorityOwn;
  Mixer crowded, alone;
  crowded.SetVoiceLimit(4);
  for (uint32_t i = 1; i <= 10; ++i) crowded.Play(far(i));
  crowded.Play(own);
  alone.Play(own);
  std::vector<float> a(4096, 0.0f), b(4096, 0.0f);
  crowded.Mix(a.data(), 2048);
  alone.Mix(b.data(), 2048);
  EXPECT_EQ(crowded.mixedLastBlock(), 4u);
  EXPECT_EQ(crowded.voiceCount(), 11u);  // the rest wait, they are not dropped
  // The own voice is in the mix: take it out again and what is left is only the far noise,
  // which a mix without the own voice reproduces.
  Mixer noise;
  noise.SetVoiceLimit(3);
  for (uint32_t i = 1; i <= 10; ++i) noise.Play(far(i));
  std::vector<float> c(4096, 0.0f);
  noise.Mix(c.data(), 2048);
  double diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff += std::fabs(std::atanh(a[i]) - std::atanh(b[i]) - std::atanh(c[i]));
  EXPECT_LT(diff / a.size(), 1e-3);
}

TEST(Mixer, MasterMusicAndEffectsVolumesAndTheDuckUnderDialogue) {
  hx::Voice music = MakeVoice(1, "music");
  music.bus = hx::Bus::Music;
  music.loop = true;
  hx::Voice shot = MakeVoice(2, "gun");
  struct Case {
    float master, musicVol, effects;
    bool musicHeard, shotHeard;
  } cases[] = {{1, 1, 1, true, true}, {1, 0, 1, false, true}, {1, 1, 0, true, false}, {0, 1, 1, false, false}};
  for (const Case& c : cases) {
    Mixer mm, ms;
    mm.SetVolumes(c.master, c.musicVol, c.effects);
    ms.SetVolumes(c.master, c.musicVol, c.effects);
    mm.Play(music);
    ms.Play(shot);
    Peak(mm, 256);  // past the first block's fade-in
    EXPECT_EQ(Peak(mm, 48000) > 0.05f, c.musicHeard) << c.master << c.musicVol << c.effects;
    EXPECT_EQ(Peak(ms) > 0.05f, c.shotHeard) << c.master << c.musicVol << c.effects;
  }
  // The briefing's typing: the music sinks under it and comes back after.
  Mixer m;
  m.Play(music);
  float open = Peak(m, 48000 * 2);
  hx::Voice typing = MakeVoice(3, "typing");
  typing.bus = hx::Bus::Dialogue;
  typing.loop = true;
  typing.volume = 0;  // only the music is measured
  m.Play(typing);
  Peak(m, 24000);
  float ducked = Peak(m, 48000 * 2);
  m.Stop(3);
  Peak(m, 48000 * 3);
  float back = Peak(m, 48000 * 2);
  EXPECT_LT(ducked, open * 0.5f);
  EXPECT_GT(back, open * 0.8f);
}

TEST(Mixer, VolumesComeFromTheSettingsAndABadOneIsNamed) {
  hx::Settings& set = hx::Settings::Get();
  hx::LogCapture log;
  set.LoadText("{\"sound\": {\"effects\": 0.25,\n \"music\": 7}}", "s.json");
  hx::SoundVolumes v = heliops::desktop::VolumeSettings();
  set.Reset();
  EXPECT_FLOAT_EQ(v.master, 1);
  EXPECT_FLOAT_EQ(v.effects, 0.25f);
  EXPECT_FLOAT_EQ(v.music, 1);  // out of range: the default
  EXPECT_TRUE(log.containsPart("s.json:2: field 'sound.music'"));
}

TEST(Mixer, APausedListenerHoldsTheWorldButNotWhatIgnoresThePause) {
  Mixer m;
  hx::Voice pauseTrack = MakeVoice(1, "music");
  pauseTrack.loop = true;
  pauseTrack.ignorePause = true;
  pauseTrack.bus = hx::Bus::Music;
  m.Play(pauseTrack);
  m.Play(MakeVoice(2, "explosion"));
  m.SetListener({}, 1, true);
  EXPECT_GT(Peak(m, 48000), 0.05f);
  EXPECT_EQ(m.voiceCount(), 2u);  // the explosion waits for the resume
  EXPECT_EQ(m.mixedLastBlock(), 1u);
  m.Stop(1);
  Peak(m, 256);
  EXPECT_EQ(m.voiceCount(), 1u);
}

TEST(Mixer, ClicksAtTheWorldOriginAreHeardInALevelFarAway) {
  const hx::AssetDecl decls[] = {{"click", hx::AssetKind::Sound, "click"}};
  hx::Assets().Declare(decls);
  hx::Voice click = MakeVoice(1, "click");
  click.spatial = true;  // as PlayClipAtPoint plays it
  Mixer m;
  m.SetListenerPosition({0, 50, -900});
  m.Play(click);
  EXPECT_GT(Peak(m), 0.3f);
}

TEST(Mixer, ManyLoudVoicesStayInRange) {
  Mixer m;
  for (uint32_t i = 1; i <= 40; ++i) m.Play(MakeVoice(i, "explosion"));
  EXPECT_LE(Peak(m, 4096), 1.0f);
}

#endif  // HELIOPS_HAS_DESKTOP
