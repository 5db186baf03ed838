// The audio layer as a backend hears it: music kept across loads, the pause track, sounds that
// follow their objects, and footsteps on the surface underfoot.
#include "platform/audio/audio.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/physics_bridge.hpp"

using namespace hx;

namespace {

// What a mixer would be told: the voices playing now, by id.
struct Heard : AudioBackend {
  // These point to the fixture's own records. The engine owns the backend, so the test reads what
  // was heard through the fixture.
  std::map<uint32_t, Voice>* playing;
  std::vector<Voice>* started;
  Heard(std::map<uint32_t, Voice>* p, std::vector<Voice>* s) : playing(p), started(s) {}
  void Play(const Voice& v) override {
    (*playing)[v.id] = v;
    // This list only grows until a test clears it, so a voice started twice by mistake is still
    // seen after one of them has stopped.
    started->push_back(v);
  }
  void Stop(uint32_t id) override { playing->erase(id); }
  void SetVoice(const Voice& v) override {
    // An update for a voice that has stopped is ignored. Storing it would bring the voice back
    // into the map as if it were playing.
    if (playing->count(v.id)) (*playing)[v.id] = v;
  }
  void SetListener(Vec3, float, bool) override {}
};

struct AudioFixture : ::testing::Test {
  Engine e;
  std::map<uint32_t, Voice> playing;
  std::vector<Voice> started;
  void Start(SceneBuilder build) {
    e.AddScene(0, "a", std::move(build));
    e.AddScene(1, "b", [](SceneBuild&) {});
    // The backend goes in before the first scene loads, so sounds started while the scene is being
    // built are recorded too.
    e.audio().backend = std::make_unique<Heard>(&playing, &started);
    e.LoadFirstScene(0);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Step(1.0 / 60);
  }
  // Names come out in order of voice id, since the map is sorted by it. Tests that expect two
  // names rely on the earlier voice having the lower id.
  std::vector<std::string> Playing() const {
    std::vector<std::string> names;
    for (const auto& [id, v] : playing) names.push_back(v.clip);
    return names;
  }
};

TEST_F(AudioFixture, MusicGoesOnAcrossLoadsUntilAnotherTrackOrNone) {
  Start([](SceneBuild&) { Music::Play(MakeClip("theme", 8)); });
  EXPECT_EQ(Playing(), std::vector<std::string>{"theme"});
  Music::Play(MakeClip("theme", 8));  // asked again: the same voice goes on
  // Scene b is empty and asks for no music, so a track still playing there was carried over and
  // not started afresh.
  SceneManager::LoadScene(1);
  Frames(2);
  // Two requests for the same clip and a scene load have led to a single start.
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].bus, Bus::Music);
  EXPECT_TRUE(started[0].loop);
  Music::Play(MakeClip("battle", 8));
  EXPECT_EQ(Playing(), std::vector<std::string>{"battle"});
  EXPECT_EQ(Music::current(), "battle");
  // An empty clip is the way to ask for silence: it stops the current track and starts nothing.
  Music::Play(AudioClip{});
  EXPECT_TRUE(Playing().empty());
}

TEST_F(AudioFixture, ThePauseTrackPlaysOnlyWhileTheListenerIsPaused) {
  Start([](SceneBuild&) {
    Music::Play(MakeClip("battle", 8));
    Music::SetPauseTrack(MakeClip("theme", 8));
  });
  for (int i = 0; i < 3; ++i) AudioListener::SetPause(true);  // set every frame by some menus
  // The mission's track stays in the list, as a paused voice is not a stopped one. Three calls in
  // a row have added just one pause track.
  EXPECT_EQ(Playing(), (std::vector<std::string>{"battle", "theme"}));
  // The pause track has to ignore the listener's pause, or it would be silent during the only time
  // it is meant to play.
  EXPECT_TRUE(started.back().ignorePause);
  EXPECT_EQ(started.size(), 2u);
  AudioListener::SetPause(false);
  EXPECT_EQ(Playing(), std::vector<std::string>{"battle"});
  Music::SetPauseTrack(AudioClip{});  // a scene without one
  AudioListener::SetPause(true);
  EXPECT_EQ(Playing(), std::vector<std::string>{"battle"});
  AudioListener::SetPause(false);
}

TEST(Audio, ThePlayersVolumesAreHeldToTheirRange) {
  Engine e;
  struct Case {
    // Too loud is cut from 2 to 1, and -1 is raised to 0. A value that is not a number becomes 1,
    // which a plain minimum and maximum would not promise.
    SoundVolumes in, out;
  } cases[] = {{{0.5f, 0, 1}, {0.5f, 0, 1}}, {{2, -1, std::nanf("")}, {1, 0, 1}}};
  for (const Case& c : cases) {
    AudioListener::SetVolumes(c.in);
    EXPECT_FLOAT_EQ(AudioListener::volumes().master, c.out.master);
    EXPECT_FLOAT_EQ(AudioListener::volumes().music, c.out.music);
    EXPECT_FLOAT_EQ(AudioListener::volumes().effects, c.out.effects);
  }
}

TEST_F(AudioFixture, AnEmittersLoopFollowsItsObjectAndItsSpeed) {
  Start([](SceneBuild& b) {
    GameObject* o = b.engine.CreateObject("Jet");
    auto* s = o->AddComponent<SoundEmitter>();
    s->loop = MakeClip("jet", 2);
    s->space.doppler = 1;
    s->speedSilent = 10;
    s->speedFull = 50;
  });
  ASSERT_EQ(playing.size(), 1u);
  GameObject* jet = e.Find("Jet");
  for (int i = 0; i < 3; ++i) {  // 30 m/s along x
    // Half a metre in a sixtieth of a second is 30 metres a second, and three such frames end at
    // 1.5.
    jet->transform().SetPosition(jet->transform().position() + Vec3{0.5f, 0, 0});
    Frames(1);
  }
  // This is a copy, so its id can still be compared after voices have come and gone in the map.
  const Voice v = playing.begin()->second;
  EXPECT_NEAR(v.position.x, 1.5f, 1e-4f);
  EXPECT_NEAR(v.velocity.x, 30, 1e-2f);
  // The volume rises in a straight line between the two speeds: (30 - 10) / (50 - 10) = 0.5.
  EXPECT_NEAR(v.volume, 0.5f, 1e-3f);  // halfway from 10 to 50 m/s
  EXPECT_TRUE(v.spatial && v.loop);
  EXPECT_EQ(v.doppler, 1);
  // A copy of the playing jet has a loop of its own, and stopping one leaves the other.
  GameObject* wingman = e.Instantiate(jet, {0, 0, 50}, {});
  ASSERT_EQ(playing.size(), 2u);
  wingman->SetActive(false);
  ASSERT_EQ(playing.size(), 1u);
  // The id left over is the first jet's, so switching the copy off stopped the copy's own loop.
  EXPECT_EQ(playing.begin()->first, v.id);
  jet->SetActive(false);
  EXPECT_TRUE(playing.empty());
}

TEST_F(AudioFixture, AnEmitterSoundsWhenShownAndOnItsFirstTouchOnly) {
  Start([](SceneBuild& b) {
    GameObject* ground = b.engine.CreateObject("Ground");
    ground->AddComponent<Collider>()->shapes = {Collider::Box({50, 1, 50}, {0, -0.5f, 0})};
    GameObject* o = b.engine.CreateObject("Jumper");
    o->transform().SetPosition({0, 3, 0});
    o->AddComponent<Collider>()->shapes = {Collider::Box({1, 1, 1})};
    o->AddComponent<Rigidbody>();
    auto* s = o->AddComponent<SoundEmitter>();
    s->onEnable = MakeClip("canopy");
    s->onImpact = MakeClip("landing");
  });
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].clip, "canopy");
  // The 120 frames are two seconds, long enough to go on resting after the fall. That lasting
  // contact must not play the landing again, so the count stays at two.
  Frames(120);  // falls, lands, rests on the ground
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[1].clip, "landing");
}

TEST_F(AudioFixture, FootstepsSoundTheFloorUnderfootAndNothingInTheAir) {
  Start([](SceneBuild& b) {
    GameObject* ground = b.engine.CreateObject("Ground");
    ground->AddComponent<Collider>()->shapes = {Collider::Box({40, 1, 40}, {0, -0.5f, 0})};
    GameObject* deck = b.engine.CreateObject("Deck");
    deck->transform().SetPosition({0, 0, 20});
    deck->AddComponent<Collider>()->shapes = {Collider::Box({4, 1, 4}, {0, -0.4f, 0})};
    deck->AddComponent<FootstepSurface>()->step = MakeClip("metal");
    auto* f = b.engine.CreateObject("Walker")->AddComponent<Footsteps>();
    f->ground = MakeClip("dirt");
    // A stride of 1 asks for a step about each metre walked, which sets the count expected below.
    f->stride = 1;
    f->footHeight = 0.3f;
  });
  GameObject* w = e.Find("Walker");
  // The legs cross plain ground, then the deck that has a surface of its own, then empty air five
  // metres up, where no floor is near enough to sound.
  struct Leg {
    Vec3 from, to;
    const char* heard;  // the clip of the steps, or none
  } legs[] = {{{0, 0, 0}, {0, 0, 3}, "dirt"}, {{0, 0.2f, 19}, {0, 0.2f, 21.5f}, "metal"}, {{0, 5, 0}, {0, 5, 3}, ""}};
  for (const Leg& leg : legs) {
    SCOPED_TRACE(leg.heard);
    w->transform().SetPosition(leg.from);
    Frames(1);
    // Moving to the start of a leg is itself a jump of many metres. Clearing after that frame
    // keeps any step it caused out of the count.
    started.clear();
    for (int i = 1; i <= 10; ++i) {
      // The leg is walked in ten equal moves, 0.3 metres a frame for the first one, so the
      // distance builds up as in real walking and not in one leap.
      w->transform().SetPosition(leg.from + (leg.to - leg.from) * (static_cast<float>(i) / 10));
      Frames(1);
    }
    if (*leg.heard == 0) {
      EXPECT_TRUE(started.empty());
      continue;
    }
    ASSERT_EQ(started.size(), 2u);  // one a metre
    for (const Voice& v : started) {
      EXPECT_EQ(v.clip, leg.heard);
      EXPECT_EQ(v.priority, kPriorityOwn);
    }
  }
}

}  // namespace
