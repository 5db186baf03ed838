// The ad test panel: buttons that exercise the advertising singleton by hand. No state.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class TEST : public hx::Component {
  HX_COMPONENT(TEST)
 public:
  void showadmob();
  void showafb();
  void showvidora();
  void showgen();
  void showadmobbaner();
  void hindebanneradmob();
  void next();
  void back();

  void Operations(hx::Ops& ops) override;
};

}  // namespace heliops
