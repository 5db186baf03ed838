/*
 * Turns a button press or the back key into a scene load. The level1 to level20 handlers differ
 * only in the number they hand to Open, which finds the scene in kLevels, raises the loading
 * notice where the entry asks for it, starts the spinner, plays the click and then loads. The
 * click gets an object of its own that outlives the load, because this component's scene is
 * replaced while the sound is still playing.
 */
#include "commando/leveklselection.hpp"

#include "commando/one_shot_expiry.hpp"
#include "platform/audio/audio.hpp"
#include "platform/input/input.hpp"
#include "platform/services/services.hpp"

namespace heliops {

void leveklselection::Start() {
  // The notice starts hidden, so it appears only once a level has been picked.
  if (hx::GameObject* l = loading.get()) l->SetActive(false);
}

void leveklselection::Update() {
  // Escape leaves silently, while gotomenu clicks first.
  if (hx::Input::GetKeyDown("Escape")) hx::SceneManager::LoadScene(kMenuIndex);
}

// number is 1-based and used unchecked as an index, so callers must stay within 1 to 20. Open(9)
// reads kLevels[8], the first sortie; Open(2) reads an entry whose showsLoading is false and
// leaves the notice hidden.
void leveklselection::Open(int number) {
  const Level& level = kLevels[static_cast<std::size_t>(number - 1)];
  if (level.showsLoading)
    if (hx::GameObject* l = loading.get()) l->SetActive(true);
  StartCoroutine(Load());
  ClickSurvivingLoads();
  // The load comes last, so the notice, spinner and click are requested before the scene changes.
  hx::SceneManager::LoadScene(level.buildIndex);
}

void leveklselection::ClickSurvivingLoads() {
  hx::Engine& e = hx::Engine::current();
  hx::GameObject* o = e.CreateObject("One shot audio");
  o->transform().SetPosition(transform().position());
  auto* source = o->AddComponent<hx::AudioSource>();
  source->clip = crash1;
  source->volume = kClickVolume;
  source->minDistance = 20;
  source->Play();
  e.Destroy(o, crash1.length);
  go = o->ref();
  e.DontDestroyOnLoad(o);
  // seconds must be set before the component's Start reads it; otherwise the countdown would use
  // the default of 1 whatever the clip's length.
  o->AddComponent<OneShotExpiry>()->seconds = crash1.length;
}

hx::Routine leveklselection::Load() {
  hx::Application::SetActivityIndicatorStyle(hx::ActivityIndicatorStyle::Large);
  hx::Application::StartActivityIndicator();
  co_await hx::WaitForSeconds(0);
}

void leveklselection::level1() { Open(1); }
void leveklselection::level2() { Open(2); }
void leveklselection::level3() { Open(3); }
void leveklselection::level4() { Open(4); }
void leveklselection::level5() { Open(5); }
void leveklselection::level6() { Open(6); }
void leveklselection::level7() { Open(7); }
void leveklselection::level8() { Open(8); }
void leveklselection::level9() { Open(9); }
void leveklselection::level10() { Open(10); }
void leveklselection::level11() { Open(11); }
void leveklselection::level12() { Open(12); }
void leveklselection::level13() { Open(13); }
void leveklselection::level14() { Open(14); }
void leveklselection::level15() { Open(15); }
void leveklselection::level16() { Open(16); }
void leveklselection::level17() { Open(17); }
void leveklselection::level18() { Open(18); }
void leveklselection::level19() { Open(19); }
void leveklselection::level20() { Open(20); }

void leveklselection::gotomenu() {
  ClickSurvivingLoads();
  hx::SceneManager::LoadScene(kMenuIndex);
}

void leveklselection::Operations(hx::Ops& ops) {
  ops.Add("level1", &leveklselection::level1);
  ops.Add("level2", &leveklselection::level2);
  ops.Add("level3", &leveklselection::level3);
  ops.Add("level4", &leveklselection::level4);
  ops.Add("level5", &leveklselection::level5);
  ops.Add("level6", &leveklselection::level6);
  ops.Add("level7", &leveklselection::level7);
  ops.Add("level8", &leveklselection::level8);
  ops.Add("level9", &leveklselection::level9);
  ops.Add("level10", &leveklselection::level10);
  ops.Add("level11", &leveklselection::level11);
  ops.Add("level12", &leveklselection::level12);
  ops.Add("level13", &leveklselection::level13);
  ops.Add("level14", &leveklselection::level14);
  ops.Add("level15", &leveklselection::level15);
  ops.Add("level16", &leveklselection::level16);
  ops.Add("level17", &leveklselection::level17);
  ops.Add("level18", &leveklselection::level18);
  ops.Add("level19", &leveklselection::level19);
  ops.Add("level20", &leveklselection::level20);
  ops.Add("gotomenu", &leveklselection::gotomenu);
}

void leveklselection::Describe(hx::Fields& f) {
  f.Field("loading", loading);
  f.Field("crash1", crash1);
  f.Field("go", go);
}

}  // namespace heliops
