/*
 * Exercises the object model on a running engine: lookup by name, tag and class, copying,
 * transform hierarchies, inspection and empty references. The fixture loads an empty scene and
 * steps once, so each test builds its own objects in a live scene, where components wake as they
 * are added. Expected results are mostly the very pointers returned at creation, which shows that
 * the right object was found and not merely an equal one.
 */
#include <gtest/gtest.h>

#include "common/recorder.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/inspector.hpp"

using namespace testing_support;
using hx::Engine;
using hx::GameObject;
using hx::Vec3;

namespace {
constexpr double kDt = 1.0 / 60.0;

struct Marker : hx::Component {
  HX_COMPONENT(Marker)
 public:
  // Tells the test which object's component a lookup has returned.
  int id = 0;
};

class Objects : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    e.AddScene(0, "s", [](hx::SceneBuild&) {});
    e.LoadFirstScene(0);
    e.Step(kDt);
  }
  Engine e;
};

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

TEST_F(Objects, LookupByNameAndTagSeesActiveObjectsInSceneOrder) {
  GameObject* a = e.CreateObject("Thing");
  GameObject* b = e.CreateObject("Thing");
  GameObject* c = e.CreateObject("Other");
  GameObject* cc = e.CreateObject("Deep", c);
  for (GameObject* o : {a, b, cc}) o->tag = "cub";
  // The first object with this name and tag is now hidden, so both lookups have to pass over it
  // and reach b.
  a->SetActive(false);
  EXPECT_EQ(e.Find("Thing"), b);
  EXPECT_EQ(e.Find("Other/Deep"), cc);
  EXPECT_EQ(e.Find("Nope/Deep"), nullptr);
  EXPECT_EQ(e.FindWithTag("cub"), b);
  EXPECT_EQ(e.FindGameObjectsWithTag("cub"), (std::vector<GameObject*>{b, cc}));
  c->SetActive(false);  // hides its child too
  EXPECT_EQ(e.FindGameObjectsWithTag("cub"), (std::vector<GameObject*>{b}));
  EXPECT_EQ(e.Find("Deep"), nullptr);
}

TEST_F(Objects, ComponentLookupSearchesSelfThenDepthFirstInChildOrder) {
  GameObject* root = e.CreateObject("Root");
  GameObject* c1 = e.CreateObject("C1", root);
  GameObject* c1a = e.CreateObject("C1a", c1);
  GameObject* c2 = e.CreateObject("C2", root);
  c2->AddComponent<Marker>()->id = 2;
  c1a->AddComponent<Marker>()->id = 11;
  EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 11);  // depth first: C1's subtree before C2
  // Hides C1a as well, so marker 11 drops out and C2's is next. Passing true to the lookup brings
  // hidden objects back in.
  c1->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 2);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true)->id, 11);
  root->AddComponent<Marker>()->id = 1;
  EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 1);  // the object itself first
  // The upward search also begins with the object itself, and finds components here although C1
  // and C1a are hidden: C1a has its own marker, while C1 has none and gets the root's.
  EXPECT_EQ(c1a->GetComponentInParent<Marker>()->id, 11);
  EXPECT_EQ(c1->GetComponentInParent<Marker>()->id, 1);
}

TEST_F(Objects, CopiesAreNamedCloneAndPointAtTheirOwnParts) {
  GameObject* tpl = e.CreateObject("Missile");
  GameObject* part = e.CreateObject("Warhead", tpl);
  auto* r = tpl->AddComponent<Recorder>();
  r->label = "m";
  // Points inside the tree about to be copied. The copy has to refer to its own Warhead; keeping
  // the old reference would tie it to the original missile's part.
  r->other = part->ref();
  GameObject* copy = e.Instantiate(tpl, {1, 2, 3}, hx::Quat::identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Missile(Clone)");
  ExpectNear(copy->transform().position(), {1, 2, 3});
  auto* cr = copy->GetComponent<Recorder>();
  ASSERT_NE(cr, nullptr);
  EXPECT_EQ(cr->label, "m");
  ASSERT_NE(cr->other.get(), nullptr);
  EXPECT_NE(cr->other.get(), part);
  EXPECT_EQ(cr->other->parent(), copy);
  EXPECT_EQ(Journal().back(), "m.OnEnable");  // the copy's creation step ran at once

  // The label is set after AddComponent, yet the last entry reads "b.OnEnable" and not
  // "r.OnEnable": the object handed out wakes only after the builder has filled it in.
  e.RegisterPrefab("bullet", [](Engine& en) {
    GameObject* b = en.CreateObject("bullet");
    b->AddComponent<Recorder>()->label = "b";
    return b;
  });
  GameObject* b = e.Instantiate("bullet", {0, 0, 5}, hx::Quat::identity());
  EXPECT_EQ(b->name, "bullet(Clone)");
  EXPECT_EQ(Journal().back(), "b.OnEnable");
  hx::LogCapture cap;
  EXPECT_EQ(e.Instantiate("nothing"), nullptr);
  EXPECT_TRUE(cap.contains("No template named 'nothing' to copy."));
}

TEST_F(Objects, TransformsComposeThroughTheHierarchy) {
  GameObject* p = e.CreateObject("P");
  GameObject* c = e.CreateObject("C", p);
  p->transform().SetPosition({10, 0, 0});
  p->transform().SetEulerAngles({0, 90, 0});   // heading 90: facing +x
  c->transform().SetLocalPosition({0, 0, 2});  // two ahead of the parent
  // At heading 90 the parent's forward is +x, so two units ahead of (10, 0, 0) is (12, 0, 0).
  ExpectNear(c->transform().position(), {12, 0, 0});
  ExpectNear(p->transform().forward(), {1, 0, 0});
  c->transform().SetParent(nullptr);  // keeps its world pose
  ExpectNear(c->transform().position(), {12, 0, 0});
  // With false the local numbers are kept and the world pose changes. Without a parent the local
  // position equalled the world one, (12, 0, 0), and that now counts from P.
  c->transform().SetParent(&p->transform(), false);
  ExpectNear(c->transform().localPosition(), {12, 0, 0});
  p->transform().Translate({0, 0, 1});  // along its own forward
  ExpectNear(p->transform().position(), {11, 0, 0});
  p->transform().LookAt(Vec3{11, 0, -5});
  ExpectNear(p->transform().forward(), {0, 0, -1});
}

TEST_F(Objects, InspectorReadsDescribedFields) {
  GameObject* o = e.CreateObject("Insp");
  GameObject* t = e.CreateObject("Target");
  auto* r = o->AddComponent<Recorder>();
  r->label = "x";
  r->other = t->ref();
  auto fields = hx::InspectObject(*o);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].name, "Recorder.label");
  EXPECT_EQ(hx::FieldText(fields[0]), "x");
  EXPECT_EQ(hx::FieldText(fields[1]), "Target");
  // The step is needed because destruction waits for the end of the frame; only then does the
  // field read as null.
  e.Destroy(t);
  e.Step(kDt);
  EXPECT_EQ(hx::FieldText(hx::InspectObject(*o)[1]), "null");
}

TEST_F(Objects, MissingReferencesReadAsNoneWithoutCrashing) {
  hx::Ref<GameObject> none;
  EXPECT_FALSE(none);
  EXPECT_EQ(none.get(), nullptr);
  // Destroying null is accepted. The step at the end gives queued destructions their turn, so a
  // null left in the queue would show up there.
  e.Destroy(static_cast<GameObject*>(nullptr));
  hx::Ref<Recorder> rc;
  EXPECT_EQ(rc.get(), nullptr);
  e.Step(kDt);
}

namespace {
// A class tree as the kits have it: a base class, one derived from it, an interface held beside
// the component base (so the cast moves the pointer), and a subclass with no copy of its own.
struct Shape : hx::Component {
  HX_COMPONENT(Shape)
 public:
  int sides = 0;
};
struct Square : Shape {
  HX_COMPONENT(Square)
};
struct Hurtable {
  virtual ~Hurtable() = default;
  // A value to read through the cast pointer: with a wrong offset into Crate it would hardly come
  // out as 7.
  int hp = 7;
};
struct Crate : hx::Component, Hurtable {
  HX_COMPONENT(Crate)
};
struct Plain : Shape {};  // copies as a Shape: no HX_COMPONENT of its own
}  // namespace

// Lookups by class give what dynamic_cast gives, asked again and again, on copies too.
TEST_F(Objects, ComponentLookupsByClassMatchTheClassTree) {
  GameObject* o = e.CreateObject("Thing");
  o->AddComponent<Marker>();
  auto* sq = o->AddComponent<Square>();
  auto* crate = o->AddComponent<Crate>();
  GameObject* p = e.CreateObject("Other");
  auto* plain = p->AddComponent<Plain>();
  for (int round = 0; round < 3; ++round) {  // the first answer is learnt, the later ones remembered
    EXPECT_EQ(o->GetComponent<Square>(), sq);
    EXPECT_EQ(o->GetComponent<Shape>(), sq);
    EXPECT_EQ(o->GetComponent<Crate>(), crate);
    EXPECT_EQ(hx::ComponentCast<Hurtable>(crate), static_cast<Hurtable*>(crate));
    EXPECT_EQ(hx::ComponentCast<Hurtable>(crate)->hp, 7);
    // A failed cast is remembered too, and has to stay a failure in every round.
    EXPECT_EQ(hx::ComponentCast<Hurtable>(sq), nullptr);
    // Plain and Square share the base Shape, but neither may be found as the other.
    EXPECT_EQ(p->GetComponent<Square>(), nullptr);
    EXPECT_EQ(p->GetComponent<Shape>(), plain);
    EXPECT_EQ(p->GetComponent<Plain>(), plain);
  }
  GameObject* oc = e.Instantiate(o, {}, hx::Quat::identity());
  EXPECT_NE(oc->GetComponent<Square>(), nullptr);
  // Square has a copy of its own, so it is still a Square after copying and is found under both
  // classes.
  EXPECT_EQ(oc->GetComponent<Shape>(), oc->GetComponent<Square>());
  ASSERT_NE(hx::ComponentCast<Hurtable>(oc->GetComponent<Crate>()), nullptr);
  EXPECT_EQ(hx::ComponentCast<Hurtable>(oc->GetComponent<Crate>())->hp, 7);
  // The copy of a class without its own copy is the base class, and is looked up as one.
  GameObject* pc = e.Instantiate(p, {}, hx::Quat::identity());
  EXPECT_NE(pc->GetComponent<Shape>(), nullptr);
  EXPECT_EQ(pc->GetComponent<Plain>(), nullptr);
}
