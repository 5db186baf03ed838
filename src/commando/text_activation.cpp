/*
 * Passes this component's enable and disable on to the description object; an unset reference
 * makes both do nothing.
 */
#include "commando/text_activation.hpp"

namespace heliops {

void TextActivation::OnEnable() {
  if (hx::GameObject* d = Description.get()) d->SetActive(true);
}

void TextActivation::OnDisable() {
  if (hx::GameObject* d = Description.get()) d->SetActive(false);
}

void TextActivation::Describe(hx::Fields& f) { f.Field("Description", Description); }

}  // namespace heliops
