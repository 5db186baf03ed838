/*
 * Checks that the engine's tag lookups agree with a full walk of the scene while objects are
 * created, moved, re-tagged, switched on and off, loaded and destroyed. A table of changes drives
 * the main test: each entry starts from the same tree, alters it, and the lookups are compared
 * with the walk straight afterwards and again a frame later. World carries object pointers from
 * the scene builder to the change, so a change can run only once the first scene has loaded. A
 * smaller test covers how a tag converts, compares and joins as text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

using hx::Engine;
using hx::GameObject;

namespace {
constexpr double kDt = 1.0 / 60.0;

// Runs a hook from inside the frame, where a lookup may follow a change mid-walk.
struct Hook : hx::Component {
  HX_COMPONENT(Hook)
 public:
  std::function<void()> onUpdate, onDestroy;
  void Update() override {
    // The function is moved out before the call, so it runs in one frame only; the tests step
    // again afterwards, and a second run would repeat its changes.
    if (auto f = std::exchange(onUpdate, nullptr)) f();
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy();
  }
};

const char* const kTags[] = {"Enemy", "Player", "Untagged", "Boss"};

// The lookups' meaning spelled out: every active object reached depth-first from the roots.
std::vector<GameObject*> WalkForTag(Engine& e, std::string_view tag) {
  std::vector<GameObject*> out;
  // The last argument, false, leaves inactive objects out of the walk, as the lookups must do too.
  e.ForEachObject(
      [&](GameObject& g) {
        if (g.tag == tag) out.push_back(&g);
      },
      false);
  return out;
}

// The vectors are compared element by element, so order counts as well as content. "Boss" is on no
// object in the starting tree, which covers the empty result and the null from the single lookup.
void ExpectIndexMatchesWalk(Engine& e, const std::string& when) {
  for (const char* tag : kTags) {
    auto walk = WalkForTag(e, tag);
    EXPECT_EQ(e.FindGameObjectsWithTag(tag), walk) << when << ", tag " << tag;
    EXPECT_EQ(e.FindWithTag(tag), walk.empty() ? nullptr : walk.front()) << when << ", tag " << tag;
  }
}

// Gives paths rather than pointers, because the expected lists are written before the objects
// exist.
std::vector<std::string> EnemyPaths(Engine& e) {
  std::vector<std::string> out;
  for (GameObject* o : e.FindGameObjectsWithTag("Enemy")) out.push_back(o->path());
  return out;
}

// The tag is set after creation, so each object made here also goes through a change from the
// default "Untagged".
GameObject* Make(Engine& e, const char* name, const char* tag, GameObject* parent = nullptr) {
  GameObject* o = e.CreateObject(name, parent);
  o->tag = tag;
  return o;
}

// R1 (Enemy) { A (Enemy), B (Player) { C (Enemy) } }, R2 { D (Enemy), E (Enemy, inactive) }, R3 (Enemy)
struct World {
  GameObject *R1, *A, *B, *C, *R2, *D, *E, *R3;
};

struct Change {
  const char* name;
  std::function<void(Engine&, World&)> run;
  std::vector<std::string> enemies;  // the active objects tagged "Enemy" afterwards, in scene order
};

}  // namespace

TEST(TagIndex, EveryChangeIsSeenByTheNextLookupInSceneOrder) {
  // Declared ahead of the table because entries that advance frames themselves capture it by
  // reference.
  auto step = [](Engine& e, const char* when) {
    e.Step(kDt);
    ExpectIndexMatchesWalk(e, when);
  };
  const std::vector<Change> changes = {
      {"create",
       [](Engine& e, World& w) {
         // N1 becomes the last root and N2 the last child of B, so N2 must be listed first
         // although it is created second.
         Make(e, "N1", "Enemy");
         Make(e, "N2", "Enemy", w.B);
       },
       {"R1", "R1/A", "R1/B/C", "R1/B/N2", "R2/D", "R3", "N1"}},
      {"destroy at the end of the frame",
       [&](Engine& e, World& w) {
         e.Destroy(w.A);
         ExpectIndexMatchesWalk(e, "marked, still there");
         // R1, A, C, D and R3: a destroyed object can still be found until the frame ends.
         EXPECT_EQ(e.FindGameObjectsWithTag("Enemy").size(), 5u);
         step(e, "destroyed");
       },
       {"R1", "R1/B/C", "R2/D", "R3"}},
      {"deactivate a parent, then activate under an inactive one",
       [](Engine& e, World& w) {
         // B is a "Player", but switching it off must also take its child C out of the "Enemy"
         // results.
         w.B->SetActive(false);
         ExpectIndexMatchesWalk(e, "B off");
         w.R2->SetActive(false);
         // E's own flag is now on while its parent is off, so E must stay unlisted until R2 is on
         // again.
         w.E->SetActive(true);
         ExpectIndexMatchesWalk(e, "E on under R2 off");
         w.R2->SetActive(true);
       },
       {"R1", "R1/A", "R2/D", "R2/E", "R3"}},
      {"re-parent",
       [](Engine& e, World& w) {
         w.R3->transform().SetParent(&w.A->transform());
         ExpectIndexMatchesWalk(e, "R3 under A");
         w.D->transform().SetParent(nullptr);
       },
       {"R1", "R1/A", "R1/A/R3", "R1/B/C", "D"}},
      {"sibling re-order",
       [](Engine& e, World& w) {
         // The round trips leave tags and parents as they were, so sibling order is all that
         // differs at the end.
         w.A->transform().SetParent(nullptr);
         w.A->transform().SetParent(&w.R1->transform());  // now after B
         ExpectIndexMatchesWalk(e, "A last child");
         w.R1->transform().SetParent(&w.R2->transform());
         w.R1->transform().SetParent(nullptr);  // now the last root
       },
       {"R2/D", "R3", "R1", "R1/B/C", "R1/A"}},
      {"re-tag",
       [](Engine& e, World& w) {
         w.B->tag = "Enemy";
         ExpectIndexMatchesWalk(e, "B Enemy");
         w.C->tag = "Untagged";
         // E is inactive, so with B re-tagged no active object is left under "Player".
         w.E->tag = std::string("Player");
         w.R3->tag = w.R1->tag;  // the same text: no change
         w.D->tag = "Boss";
         ExpectIndexMatchesWalk(e, "D Boss");
         // After a lookup that saw it as "Boss", D must return to its place before R3, not to the
         // end of the list.
         w.D->tag = "Enemy";
       },
       {"R1", "R1/A", "R1/B", "R2/D", "R3"}},
      {"copy of a template and of an object",
       [](Engine& e, World& w) {
         e.Instantiate("Squad");
         ExpectIndexMatchesWalk(e, "template copied");
         GameObject* copy = e.Instantiate(w.R1, {}, {});
         // Only the copied root is re-tagged: it drops out of the "Enemy" list while the A and C
         // copied beneath it stay in.
         copy->tag = "Player";
       },
       {"R1", "R1/A", "R1/B/C", "R2/D", "R3", "S(Clone)", "S(Clone)/S1", "R1(Clone)/A", "R1(Clone)/B/C"}},
      {"scene load",
       [&](Engine& e, World&) {
         e.LoadScene("b");
         step(e, "load requested");
         step(e, "load completed");
       },
       {"X", "Y/Z"}},
      {"staged objects of an asynchronous load",
       [&](Engine& e, World&) {
         auto op = e.LoadSceneAsync("big");
         // The limit makes a load that never finishes fail the isDone check below instead of
         // looping for ever.
         for (int i = 0; i < 20 && !op->isDone; ++i) {
           step(e, "staged");
           if (!op->isDone) {
             // Objects already built for the coming scene must not be found yet; the five are the
             // active enemies of scene "a".
             EXPECT_EQ(e.FindGameObjectsWithTag("Enemy").size(), 5u);
           }
         }
         EXPECT_TRUE(op->isDone);
       },
       {"G0", "G1", "G2", "G3", "G4", "G5", "G6", "G7"}},
      {"kept alive across a load",
       [&](Engine& e, World& w) {
         e.DontDestroyOnLoad(w.D);  // keeps R2 and its tree
         e.LoadScene("b");
         step(e, "load requested");
         step(e, "load completed");
       },
       {"R2/D", "X", "Y/Z"}},
      {"mid-frame, from a component",
       [&](Engine& e, World& w) {
         w.R3->AddComponent<Hook>()->onUpdate = [&e, &w] {
           w.B->tag = "Enemy";
           ExpectIndexMatchesWalk(e, "re-tagged mid-frame");
           // Takes R1, A, B and C out together, even though B was made an "Enemy" just before.
           w.R1->SetActive(false);
           ExpectIndexMatchesWalk(e, "deactivated mid-frame");
           Make(e, "N", "Enemy", w.R2);
           w.D->transform().SetParent(&w.R3->transform());
           ExpectIndexMatchesWalk(e, "created and moved mid-frame");
         };
         step(e, "after the frame");
       },
       {"R2/N", "R3", "R3/D"}},
      {"during destruction callbacks",
       [&](Engine& e, World& w) {
         int calls = 0;
         w.C->AddComponent<Hook>()->onDestroy = [&e, &calls] {
           ++calls;
           ExpectIndexMatchesWalk(e, "while its tree is destroyed");
         };
         e.Destroy(w.R1);
         step(e, "destroyed");
         // Without this count the test would pass even if the callback, and the comparison inside
         // it, never ran.
         EXPECT_EQ(calls, 1);
       },
       {"R2/D", "R3"}},
  };

  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    Engine e;
    World w{};
    e.AddScene(0, "a", [&w](hx::SceneBuild& b) {
      Engine& en = b.engine;
      w.R1 = Make(en, "R1", "Enemy");
      w.A = Make(en, "A", "Enemy", w.R1);
      w.B = Make(en, "B", "Player", w.R1);
      w.C = Make(en, "C", "Enemy", w.B);
      w.R2 = en.CreateObject("R2");
      w.D = Make(en, "D", "Enemy", w.R2);
      w.E = Make(en, "E", "Enemy", w.R2);
      w.E->SetActive(false);
      w.R3 = Make(en, "R3", "Enemy");
    });
    e.AddScene(1, "b", [](hx::SceneBuild& b) {
      Make(b.engine, "X", "Enemy");
      Make(b.engine, "Z", "Enemy", Make(b.engine, "Y", "Player"));
    });
    e.AddScene(2, "big", [](hx::SceneBuild& b) {
      // Each object gets a build step of its own, which gives the asynchronous load stages to stop
      // between. The index is copied so that a step keeps its own number whenever it runs.
      for (int i = 0; i < 8; ++i) b.Step([&b, i] { Make(b.engine, ("G" + std::to_string(i)).c_str(), "Enemy"); });
    });
    e.RegisterPrefab("Squad", [](Engine& en) {
      GameObject* s = Make(en, "S", "Enemy");
      Make(en, "S1", "Enemy", s);
      Make(en, "S2", "Enemy", s)->SetActive(false);
      return s;
    });
    e.LoadFirstScene(0);
    step(e, "loaded");
    // B is a "Player" and E is inactive, so neither is listed. A wrong starting tree ends the test
    // here, since the expected lists below build on it.
    ASSERT_EQ(EnemyPaths(e), (std::vector<std::string>{"R1", "R1/A", "R1/B/C", "R2/D", "R3"}));

    c.run(e, w);
    ExpectIndexMatchesWalk(e, "after the change");
    step(e, "a frame later");
    EXPECT_EQ(EnemyPaths(e), c.enemies);
  }
}

TEST(TagIndex, TagReadsAndWritesLikeAString) {
  Engine e;
  GameObject* o = e.CreateObject("o");
  EXPECT_TRUE(o->tag == "Untagged");
  EXPECT_TRUE(o->CompareTag("Untagged"));
  const char* none = nullptr;
  o->tag = none;  // a missing text reads as empty, not a crash
  EXPECT_TRUE(o->tag.empty());
  o->tag = std::string_view("Player");
  std::string copy = o->tag;
  EXPECT_EQ(copy, "Player");
  EXPECT_EQ("is " + o->tag, "is Player");
  // By now o is tagged "Player", so no object made here has an empty tag to match.
  EXPECT_EQ(e.FindWithTag(""), nullptr);
}
