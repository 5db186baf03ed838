/*
 * Wraps stored preferences, UI handles and object lookup for the hangar screens. The handle
 * helpers resolve their handle on each call and test the result, so callers can pass unset ones
 * without checking first.
 */
#include "hangar/hangar_util.hpp"

#include "platform/engine/prefs.hpp"
#include "progress/keys.hpp"

namespace heliops::hangar {

void Click(const hx::AudioClip& click) {
  // A missing key counts as on; any stored value but 1 is silent.
  if (hx::PlayerPrefs::GetInt(keys::kSound, 1) == 1) hx::PlayClipAtPoint(click, hx::Vec3{0, 0, 0});
}

bool Owned(const keys::HeliModel& m) {
  if (m.ownershipKey.empty()) return true;
  return hx::PlayerPrefs::GetInt(m.ownershipKey, 0) == 1;
}

std::string CashText() { return std::to_string(hx::PlayerPrefs::GetInt(keys::kCash, 0)); }

void SetActive(const hx::Ref<hx::GameObject>& o, bool on) {
  if (auto* g = o.get()) g->SetActive(on);
}

bool IsActive(const hx::Ref<hx::GameObject>& o) {
  auto* g = o.get();
  // A handle that reads as none counts as inactive, which lets the main menu's Escape chain move
  // on to the next panel.
  return g && g->activeInHierarchy();
}

void SetText(const hx::Ref<hx::Text>& t, std::string text) {
  if (auto* x = t.get()) x->text = std::move(text);
}

void SetSprite(const hx::Ref<hx::Image>& im, const hx::Sprite& s) {
  if (auto* i = im.get()) i->sprite = s;
}

void SetSprite(const hx::Ref<hx::Button>& b, const hx::Sprite& s) {
  if (auto* btn = b.get())
    if (auto* im = btn->gameObject().GetComponent<hx::Image>()) im->sprite = s;
}

hx::Sprite SpriteOf(const hx::Ref<hx::Button>& b) {
  if (auto* btn = b.get())
    if (auto* im = btn->gameObject().GetComponent<hx::Image>()) return im->sprite;
  return {};
}

hx::Ref<hx::GameObject> ObjectOf(const hx::Ref<hx::Button>& b) {
  if (auto* btn = b.get()) return btn->gameObject().ref();
  return {};
}

hx::GameObject* FindLoaded(std::string_view name) {
  hx::GameObject* found = nullptr;
  // Showcase objects wait inactive, where hx::Find does not look.
  hx::Engine::current().ForEachObject([&](hx::GameObject& g) {
    // The walk is not stopped at a match, so the test on found is what keeps the first object
    // rather than the last.
    if (!found && g.name == name) found = &g;
  });
  return found;
}

hx::AudioSource* SourceOn(hx::GameObject* o) { return o ? o->GetComponent<hx::AudioSource>() : nullptr; }

}  // namespace heliops::hangar
