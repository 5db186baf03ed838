/*
 * Raises the alpha of a full-screen image over game time and runs a hook at full cover. StartFade
 * arms it, Update advances elapsed_ and Alpha, and Paint copies colour and alpha to the Image.
 */
#include "platform/kits/shooter/fade.hpp"

namespace hx::kits {

void DeathFade::Awake() {
  GameObject& o = gameObject();
  if (!o.GetComponent<RectTransform>()) {
    auto* r = o.AddComponent<RectTransform>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
  }
  if (!o.GetComponent<Image>()) o.AddComponent<Image>();
  Paint();
}

void DeathFade::StartFade() {
  if (Fading || Finished) return;
  Fading = true;
  elapsed_ = 0;
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  Paint();
}

void DeathFade::Update() {
  if (!Fading) return;
  elapsed_ += Time::deltaTime();
  // With Duration 2, 0.5 seconds elapsed give 0.25; a Duration of 0 or less finishes on the first
  // Update.
  Alpha = Duration > 0 ? Clamp01(elapsed_ / Duration) : 1.0f;
  Paint();
  if (Alpha >= 1) {
    // Both flags change before the hook, so a handler that calls StartFade starts nothing.
    Fading = false;
    Finished = true;
    onFaded(*this);
  }
}

void DeathFade::Paint() {
  if (auto* img = gameObject().GetComponent<Image>()) {
    img->color = FadeColor;
    img->color.a = Alpha;
    // A transparent image still counts as a surface for taps; it is off until it shows.
    if (img->enabled() != (Alpha > 0 || Fading)) img->setEnabled(Alpha > 0 || Fading);
  }
}

void DeathFade::Operations(Ops& ops) { ops.Add("StartFade", &DeathFade::StartFade); }

void DeathFade::Describe(Fields& f) {
  f.Field("Duration", Duration);
  f.Field("Alpha", Alpha);
  f.Field("Fading", Fading);
  f.Field("Finished", Finished);
}

}  // namespace hx::kits
