// Small helpers the hangar screens share: the click, texts and images behind handles,
// the app-store links, and finding a loaded object by name whether it is active or not.
#pragma once
#include <string>
#include <string_view>

#include "platform/audio/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"
#include "progress/keys.hpp"

namespace heliops::hangar {

// The menu click: played once at the world origin, and only while "sound" reads 1.
void Click(const hx::AudioClip& click);

// Ownership is read from the store each time; the Apache is always owned.
bool Owned(const keys::HeliModel& m);

// "cash" (default 0) as decimal text.
std::string CashText();

// Each does nothing when the handle reads as none.
void SetActive(const hx::Ref<hx::GameObject>& o, bool on);
bool IsActive(const hx::Ref<hx::GameObject>& o);  // active in the hierarchy
void SetText(const hx::Ref<hx::Text>& t, std::string text);
void SetSprite(const hx::Ref<hx::Image>& im, const hx::Sprite& s);
// The image on a button's object (the toggles and the store's main button show their state there).
void SetSprite(const hx::Ref<hx::Button>& b, const hx::Sprite& s);
hx::Sprite SpriteOf(const hx::Ref<hx::Button>& b);  // empty when there is no button or image
// The object a button sits on, as a handle (none when the button is missing).
hx::Ref<hx::GameObject> ObjectOf(const hx::Ref<hx::Button>& b);

// The loaded object of the current scene with that name, active or not; the first in scene order.
hx::GameObject* FindLoaded(std::string_view name);

// Of five per-model values in model-number order (Apache ... Mi-17), the one of model number
// n (1-5); a default value for any other number.
template <class T>
T ByModelNumber(int n, const T& apache, const T& tiger, const T& cobra, const T& havoc, const T& mi17) {
  switch (n) {
    case 1:
      return apache;
    case 2:
      return tiger;
    case 3:
      return cobra;
    case 4:
      return havoc;
    case 5:
      return mi17;
    default:
      return T{};
  }
}

// The audio source on the object, or none (also for no object).
hx::AudioSource* SourceOn(hx::GameObject* o);

}  // namespace heliops::hangar
