/*
 * Polls the saved level flags every frame and hides the matching lock covers; nothing here puts a
 * cover back.
 */
#include "commando/levelselection.hpp"

#include <array>

#include "platform/engine/prefs.hpp"
#include "progress/keys.hpp"

namespace heliops {

void levelselection::Update() {
  const std::array<hx::Ref<hx::GameObject>*, 7> covers = {&Level2, &Level3, &Level4, &Level5,
                                                          &Level6, &Level7, &Level8};
  for (std::size_t k = 0; k < covers.size(); ++k) {
    // Key k belongs to the cover of level k + 2: kLevelKeys[0] equal to 1 hides Level2. A missing
    // key reads as 0 and keeps its cover.
    if (hx::PlayerPrefs::GetInt(keys::kLevelKeys[k], 0) != 1) continue;
    if (hx::GameObject* cover = covers[k]->get())
      if (cover->activeSelf()) cover->SetActive(false);
  }
}

void levelselection::Describe(hx::Fields& f) {
  f.Field("Level2", Level2);
  f.Field("Level3", Level3);
  f.Field("Level4", Level4);
  f.Field("Level5", Level5);
  f.Field("Level6", Level6);
  f.Field("Level7", Level7);
  f.Field("Level8", Level8);
}

}  // namespace heliops
