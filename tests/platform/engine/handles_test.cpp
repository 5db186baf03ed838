// Handles and class-wide state across engines: tests, replays and the bot make several engines in
// one process, one after the other, and each counts its slots and generations from the start.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/engine.hpp"

using hx::Engine;
using hx::GameObject;

namespace {
constexpr double kDt = 1.0 / 60.0;

struct Foo : hx::Component {
  HX_COMPONENT(Foo)
};
struct Bar : hx::Component {
  HX_COMPONENT(Bar)
};

// A class-wide handle and registry, as game classes and kits keep them.
struct Keeper : hx::Component {
  HX_COMPONENT(Keeper)
 public:
  static hx::EngineRef<Keeper> instance;
  static hx::PerEngine<std::vector<int>> seen;
  explicit Keeper(int i = 0) : id(i) {}
  int id;
  void Awake() override {
    instance = this;
    seen->push_back(id);
  }
};
hx::EngineRef<Keeper> Keeper::instance;
hx::PerEngine<std::vector<int>> Keeper::seen;

std::unique_ptr<Engine> Started() {
  auto e = std::make_unique<Engine>();
  e->AddScene(0, "a", [](hx::SceneBuild&) {});
  e->AddScene(1, "b", [](hx::SceneBuild&) {});
  e->LoadFirstScene(0);
  e->Step(kDt);
  return e;
}
}  // namespace

// The same slot and generation in the next engine hold another class: the old handle must not
// reach it (it would be a bad downcast).
TEST(Handles, AHandleFromAnotherEngineResolvesToNothing) {
  hx::Ref<Foo> foo;
  hx::Ref<GameObject> obj;
  hx::RefBase base;
  {
    auto a = Started();
    GameObject* o = a->CreateObject("Thing");
    foo = o->AddComponent<Foo>();
    obj = o;
    base = foo;
    ASSERT_TRUE(foo);
  }
  auto b = Started();
  GameObject* o = b->CreateObject("Thing");
  auto* bar = o->AddComponent<Bar>();
  hx::Ref<Bar> fresh = bar;
  ASSERT_EQ(fresh.index, foo.index);  // the probe: same slot, same generation
  ASSERT_EQ(fresh.generation, foo.generation);
  ASSERT_EQ(hx::Ref<GameObject>(o).index, obj.index);
  EXPECT_EQ(foo.get(), nullptr);
  EXPECT_FALSE(foo);
  EXPECT_EQ(obj.get(), nullptr);
  EXPECT_TRUE(base.isNone());
  EXPECT_EQ(base.object(), nullptr);
  EXPECT_EQ(fresh.get(), bar);
  EXPECT_FALSE(hx::Ref<Bar>() == fresh);
}

TEST(Handles, ClassWideStateBelongsToOneEngineAndSurvivesItsLoads) {
  {
    auto a = Started();
    GameObject* o = a->CreateObject("Keeper");
    a->DontDestroyOnLoad(o);
    o->AddComponent<Keeper>(1);
    ASSERT_TRUE(Keeper::instance);
    a->LoadScene("b");
    a->Step(kDt);
    EXPECT_EQ(Keeper::instance.get(), o->GetComponent<Keeper>());
    EXPECT_EQ(*Keeper::seen, std::vector<int>{1});
  }
  auto b = Started();
  EXPECT_FALSE(Keeper::instance);  // not the first engine's
  EXPECT_TRUE(Keeper::seen->empty());
  b->CreateObject("Keeper")->AddComponent<Keeper>(2);
  EXPECT_EQ(*Keeper::seen, std::vector<int>{2});
}
