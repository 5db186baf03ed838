// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include "app/desktop/mixer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

TEST(Mixer, ClipNamesPickRecipes) {
  struct Case {
    const char* name;
    const char* recipe;
  } cases[] = {
      {"click", "click"},         {"ButtonClick", "click"},   {"gunshot", "gun"},     {"FireSound", "gun"},
      {"missile", "missile"},     {"RocketLaunch", "missile"}, {"crash1", "explosion"}, {"Explosion", "explosion"},
      {"hit", "hit"},             {"WaterSplash", "splash"},  {"rotor", "rotor"},      {"HeliSound", "rotor"},
      {"MenuMusic", "music"},     {"MenuClick", "click"},     {"typing", "click"},
      {"missileshot", "missile"}, {"enemyshot", "gun"},       {"metalhit", "hit"},     {"zzz_unknown", "blip"},    {"", "blip"},
  };
  for (const Case& c : cases) EXPECT_STREQ(RecipeFor(c.name), c.recipe) << c.name;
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
  EXPECT_GT(l[1], 0);  // never silent in one ear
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
  EXPECT_EQ(Peak(m), 0.0f);
}

TEST(Mixer, ManyLoudVoicesStayInRange) {
  Mixer m;
  for (uint32_t i = 1; i <= 40; ++i) m.Play(MakeVoice(i, "explosion"));
  EXPECT_LE(Peak(m, 4096), 1.0f);
}

#endif  // HELIOPS_HAS_DESKTOP
