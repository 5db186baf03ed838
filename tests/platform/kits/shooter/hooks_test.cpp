#include "platform/kits/hooks.hpp"

#include <gtest/gtest.h>

#include <vector>

TEST(Hook, RunsHandlersInOrderAndOnesAddedWhileRunningFromTheNextRun) {
  hx::kits::Hook<int> hook;
  std::vector<int> seen;
  hook.Add([&](int v) { seen.push_back(v); });
  hook.Add({});  // an empty handler is not kept
  hook.Add([&](int v) {
    seen.push_back(v * 10);
    // Adding from inside grows the list under the run: it must neither crash nor run now.
    for (int i = 0; i < 40; ++i) hook.Add([&](int) { seen.push_back(-1); });
  });
  hook(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 10}));
  EXPECT_EQ(hook.size(), 42u);
  seen.clear();
  hook.Clear();
  hook(2);
  EXPECT_TRUE(seen.empty());
}
