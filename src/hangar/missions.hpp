// Mission select: ten helicopter missions behind lock marks; an open one loads
// asynchronously while its progress is drawn as a percentage and a growing bar.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

class Missions : public hx::Component {
  HX_COMPONENT(Missions)
 public:
  std::vector<hx::Ref<hx::GameObject>> locks;  // element i covers mission i + 2
  hx::Ref<hx::Text> Loadingtext;
  hx::Ref<hx::Image> LoadingBar;
  hx::AudioClip click;
  bool check = false;  // a mission button was handled: later presses are ignored

  void Start() override;
  void Update() override;
  void OnGUI() override;

  void LoadLevel(const std::string& name);  // "level1" ... "level10"
  void back();

  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

 private:
  std::shared_ptr<hx::AsyncLoad> asyncvar;
};

}  // namespace heliops
