// Shooter kit: the fade-out when the player dies.
#pragma once
#include "platform/engine/engine.hpp"
#include "platform/kits/hooks.hpp"
#include "platform/ui/ui.hpp"

namespace hx::kits {

// A full-screen image whose alpha rises from 0 to 1 over Duration seconds of game time once started;
// then onFaded runs, once. Its object gets a stretched RectTransform and an Image when it has none;
// the image is fully transparent (and switched off) until the fade starts. Once faded it stays black and
// takes taps like any image, so whatever must show over it afterwards (a fail panel) comes after it in
// scene order.
class DeathFade : public Component {
  HX_COMPONENT(DeathFade)
 public:
  float Duration = 2;
  Color FadeColor{0, 0, 0, 1};  // the alpha is the fade's
  float Alpha = 0;
  bool Fading = false;
  bool Finished = false;

  Hook<DeathFade&> onFaded;

  // Starts the fade; a fade already running or finished is left alone.
  void StartFade();

  void Awake() override;
  void Update() override;
  void Operations(Ops& ops) override;
  void Describe(Fields& f) override;

 private:
  void Paint();
  float elapsed_ = 0;
};

}  // namespace hx::kits
