// The hangar main menu: the showcase carousel of owned helicopters, the cash, the play /
// store / upgrade exits, the settings, quit and video dialogs, and the two toggles.
#pragma once
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

class MainMenuController : public hx::Component {
  HX_COMPONENT(MainMenuController)
 public:
  hx::Ref<hx::GameObject> currentheli;
  hx::Ref<hx::GameObject> Appache, Tiger, Cobra, Havoc, Mi17;
  hx::Ref<hx::Text> dollars;
  hx::Ref<hx::GameObject> Menu, title, SettingDialauge, quitdialog, Videodialog;
  hx::Ref<hx::Button> soundButton, calliberationButton;
  hx::Sprite S_on, S_off;
  hx::AudioClip click;
  // Where the upgrade shop returns to: "MainMenu" or "store2"; empty until one of them opens it.
  static std::string PreviousScene;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Next();
  void Previous();
  void play();
  void Store();
  void Upgrade();
  void settings();
  void back();
  void share();
  // Back to the commando side, as its menu has a way into the hangar.
  void OpenCommando();
  void Dissmissquit();
  void QuitApp();
  void more();
  void Rate();
  void facebook();
  void sound();
  void Calliberation();
  void ShowVideoDialog();
  void CloseVideoDialog();

  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

 private:
  hx::Ref<hx::GameObject> ShowcaseOf(int modelNumber) const;
  // Steps the carousel by +1 (next) or -1 (previous) to the next owned model.
  void Turn(int step);
  void WriteHeliNum() const;
  void SetAmbientSources(bool on);
};

}  // namespace heliops
