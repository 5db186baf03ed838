// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include "app/desktop/mixer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/assets.hpp"
#include "platform/engine/log.hpp"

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
      {"death", 0.5f, 1.0f, 0, 0.4f, 0, 0.45f},     {"rotor", 0.9f, 1.1f, 0.6f, 1, 0, 0.4f},  // a low thrum
      {"jet", 1.5f, 2.5f, 0.3f, 1, 0, 0.6f},                                                  // a roar, not a hiss
      {"pickup", 0.3f, 0.5f, 0, 0.1f, 0, 0.5f},                                               // chimes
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
  for (const char* r : {"rotor", "jet", "music"}) {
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
  struct Case {
    float x;
    float gain;
  } cases[] = {{0, 1}, {5, 1}, {10, 0.5f}, {50, 0.1f}, {100, 0}, {300, 0}};
  for (const Case& c : cases) {
    v.position = {c.x, 0, 0};
    EXPECT_NEAR(Attenuation(v, {}), c.gain, 1e-4f) << c.x;
  }
  v.spatial = false;  // 2-D sounds are heard the same everywhere
  v.position = {1000, 0, 0};
  EXPECT_EQ(Attenuation(v, {}), 1.0f);

  // In the mix: the listener moving away makes a positional voice quieter.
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

TEST(Mixer, ManyLoudVoicesStayInRange) {
  Mixer m;
  for (uint32_t i = 1; i <= 40; ++i) m.Play(MakeVoice(i, "explosion"));
  EXPECT_LE(Peak(m, 4096), 1.0f);
}

#endif  // HELIOPS_HAS_DESKTOP
