// The twenty-level selection screen's actions: each loads a level scene by build index behind
// the loading notice and the system spinner; `gotomenu` and the back key return to the commando menu.
#pragma once
#include <array>

#include "platform/engine/engine.hpp"
#include "progress/scene_catalogue.hpp"

namespace heliops {

class leveklselection : public hx::Component {
  HX_COMPONENT(leveklselection)
 public:
  hx::Ref<hx::GameObject> loading;
  hx::AudioClip crash1;
  hx::Ref<hx::GameObject> go;  // the last one-shot sound object

  struct Level {
    int buildIndex;
    bool showsLoading;
  };
  // By level number 1-20: helicopter missions 1-8, then arcade sorties 1-12 (build indices 14-21
  // and 24-27; 12, 13, 22 and 23 are not levels of this screen).
  static constexpr std::array<Level, 20> kLevels = {
      {{scenes::MissionBuildIndex(1), true}, {scenes::MissionBuildIndex(2), false},
       {scenes::MissionBuildIndex(3), true}, {scenes::MissionBuildIndex(4), true},
       {scenes::MissionBuildIndex(5), true}, {scenes::MissionBuildIndex(6), true},
       {scenes::MissionBuildIndex(7), true}, {scenes::MissionBuildIndex(8), true},
       {scenes::SortieBuildIndex(1), true},  {scenes::SortieBuildIndex(2), true},
       {scenes::SortieBuildIndex(3), true},  {scenes::SortieBuildIndex(4), true},
       {scenes::SortieBuildIndex(5), true},  {scenes::SortieBuildIndex(6), true},
       {scenes::SortieBuildIndex(7), true},  {scenes::SortieBuildIndex(8), true},
       {scenes::SortieBuildIndex(9), true},  {scenes::SortieBuildIndex(10), true},
       {scenes::SortieBuildIndex(11), true}, {scenes::SortieBuildIndex(12), true}}};
  static constexpr int kMenuIndex = scenes::kCommandoMenuIndex;
  static constexpr float kClickVolume = 2;

  void Start() override;
  void Update() override;

  void level1();
  void level2();
  void level3();
  void level4();
  void level5();
  void level6();
  void level7();
  void level8();
  void level9();
  void level10();
  void level11();
  void level12();
  void level13();
  void level14();
  void level15();
  void level16();
  void level17();
  void level18();
  void level19();
  void level20();
  void gotomenu();

  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

 private:
  void Open(int number);
  void ClickSurvivingLoads();
  hx::Routine Load();
};

}  // namespace heliops
