/*
 * Turns the panel's buttons into calls on the advertising singleton: four of them ask for a fixed
 * placement number, two show and hide the banner, and next and back ask for a placement and then
 * change scene.
 */
#include "ads/test.hpp"

#include "ads/adsfather.hpp"
#include "progress/scene_catalogue.hpp"

namespace heliops {

namespace {
// With no singleton the advertising call is dropped and the action goes on.
void Placement(int n) {
  if (adsfather* a = adsfather::Instance()) a->ShowSequence(n);
}
}  // namespace

void TEST::showadmob() { Placement(0); }
void TEST::showafb() { Placement(1); }
void TEST::showvidora() { Placement(2); }
void TEST::showgen() { Placement(3); }

void TEST::showadmobbaner() {
  if (adsfather* a = adsfather::Instance()) a->ShowADMOBBanner();
}

void TEST::hindebanneradmob() {
  if (adsfather* a = adsfather::Instance()) a->HideADMOBBanner();
}

// ShowSequence is called before the load is requested, so the placement is asked for from this
// scene; with no singleton only the load happens.
void TEST::next() {
  Placement(4);
  hx::SceneManager::LoadScene(scenes::kBattleIndex);
}

void TEST::back() {
  Placement(5);
  hx::SceneManager::LoadScene(scenes::kCommandoMenuIndex);
}

void TEST::Operations(hx::Ops& ops) {
  ops.Add("showadmob", &TEST::showadmob);
  ops.Add("showafb", &TEST::showafb);
  ops.Add("showvidora", &TEST::showvidora);
  ops.Add("showgen", &TEST::showgen);
  ops.Add("showadmobbaner", &TEST::showadmobbaner);
  ops.Add("hindebanneradmob", &TEST::hindebanneradmob);
  ops.Add("next", &TEST::next);
  ops.Add("back", &TEST::back);
}

}  // namespace heliops
