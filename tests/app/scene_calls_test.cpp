// Every action a button of the game's scenes is bound to is an operation its target registers,
// so a tap does something and a script's `call` reaches it.
#include <gtest/gtest.h>

#include <sstream>

#include "app/session.hpp"
#include "common/headless_session.hpp"
#include "platform/ui/ui.hpp"

using namespace heliops;

TEST(SceneCalls, EveryButtonActionIsARegisteredOperation) {
  std::vector<int> indices;
  testing_support::ScratchDir dir("calls");
  const Options base = testing_support::HeadlessOptions(dir.path);  // one progress for every scene
  {
    Session s(base);
    std::ostringstream err;
    ASSERT_EQ(s.Start(err), -1) << err.str();
    indices = s.engine().SceneIndices();
  }
  ASSERT_FALSE(indices.empty());
  int actions = 0;
  for (int index : indices) {
    Options o = base;
    o.scene = std::to_string(index);
    Session s(o);
    std::ostringstream err;
    ASSERT_EQ(s.Start(err), -1) << err.str();
    for (int i = 0; i < 3; ++i) s.Frame();
    hx::Engine& e = s.engine();
    for (hx::GameObject* obj : e.AllObjects()) {
      auto* b = obj->GetComponent<hx::Button>();
      if (!b) continue;
      for (const auto& action : b->onClick) {
        hx::Component* target = action.target.get();
        if (!target) continue;  // a button whose target went with its object does nothing, as it should
        ++actions;
        EXPECT_NE(e.OpsOf(*target).Find(action.op), nullptr)
            << e.activeSceneName() << ": " << obj->path() << " is bound to " << target->TypeName() << "." << action.op
            << ", which it does not register";
      }
    }
  }
  EXPECT_GT(actions, 0);
}
