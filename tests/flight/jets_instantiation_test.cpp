/*
 * Checks that a component sends a fixed number of jets on a timetable, and none when it has no
 * carrier. The registered prefab carries a probe that writes the engine time into a shared list as
 * each copy wakes, so the tests read launch times from that list. The list is static and outlives
 * a test, hence it is emptied in SetUp.
 */
#include "flight/jets_instantiation.hpp"

#include <vector>

#include "fly_fixture.hpp"

using namespace fly_test;

namespace {

struct Arrival : hx::Component {
  HX_COMPONENT(Arrival)
 public:
  static std::vector<double>& Times() {
    static std::vector<double> t;
    return t;
  }
  void Awake() override { Times().push_back(hx::Time::time()); }
};

class Jets : public FlyScene {
 protected:
  void SetUp() override {
    FlyScene::SetUp();
    Arrival::Times().clear();
    e.RegisterPrefab("FighterAI", [](hx::Engine& en) {
      hx::GameObject* o = en.CreateObject("FighterAI");
      o->AddComponent<Arrival>();
      return o;
    });
  }
};

TEST_F(Jets, ThreeJetsAtTwoFortyTwoAndEightyTwoSecondsAndNeverAFourth) {
  hx::GameObject* carrier = e.CreateObject("carrier");
  carrier->transform().SetPosition({100, 10, -50});
  auto* j = e.CreateObject("jetsInstantiation")->AddComponent<heliops::jetsInstantiation>();
  j->F16 = "FighterAI";
  j->carrier = carrier;
  j->Quantity = 3;
  Frames(1);
  const double start = hx::Time::time();
  // A fourth launch at the same 40 s spacing would fall at 122 s, well inside this wait.
  Seconds(200);
  const auto& t = Arrival::Times();
  ASSERT_EQ(t.size(), 3u);
  const double want[] = {2, 42, 82};
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(t[static_cast<std::size_t>(k)] - start, want[k], 2 * kDt) << k;
  EXPECT_EQ(j->i, 3);
  e.ForEachObject([&](hx::GameObject& o) {
    if (o.name != "FighterAI(Clone)") return;
    const hx::Vec3 d = o.transform().position() - carrier->transform().position();
    // The carrier is at height 10, so the jets are at 410 up to just under 610.
    EXPECT_GE(d.y, 400);
    EXPECT_LT(d.y, 600);
    EXPECT_LT(std::abs(d.x), 2000.5f);
    EXPECT_LT(std::abs(d.z), 2000.5f);
  });
}

TEST_F(Jets, WithoutACarrierNothingIsSentAndNothingBreaks) {
  auto* j = e.CreateObject("jetsInstantiation")->AddComponent<heliops::jetsInstantiation>();
  j->F16 = "FighterAI";
  Seconds(3);
  EXPECT_TRUE(Arrival::Times().empty());
  EXPECT_EQ(j->i, 0);
}

}  // namespace
