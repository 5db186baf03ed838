// The arcade menu: the twelve sorties with the best score of each, the way to the level select
// and back to the commando menu (also the back key).
#pragma once
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

class ArcadeMenu : public hx::Component {
  HX_COMPONENT(ArcadeMenu)
 public:
  std::vector<hx::Ref<hx::Text>> BestScores;  // by sortie, from sortie 1
  hx::AudioClip click;

  // "Best N", or "No score yet" for a sortie never scored.
  static std::string BestText(int best);

  void Start() override;
  void Update() override;
  void PlaySortie(int sortie);
  void LevelSelect();
  void CommandoMenu();

  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

 private:
  void ClickSound();
};

}  // namespace heliops
