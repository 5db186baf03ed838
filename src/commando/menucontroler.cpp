/*
 * Runs the commando menu as a set of panels that button operations show and hide, with scene loads
 * as the way out. Start opens the panel the last level asked for through IsNextBtnClicked and
 * enables the mission buttons reached so far. Choosing a mission stores its index and types its
 * briefing, and SkipButton then loads the scene. Muting is a static flag applied every frame, and
 * clicks play on temporary objects, some of which outlive the scene.
 */
#include "commando/menucontroler.hpp"

#include "ads/ad_settings.hpp"
#include "ads/adsfather.hpp"
#include "commando/one_shot_expiry.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/input/input.hpp"
#include "platform/services/services.hpp"
#include "progress/keys.hpp"
#include "progress/links.hpp"
#include "progress/scene_catalogue.hpp"

namespace heliops {

// True means muted: Update hands it straight to the audio pause. As a static it keeps the choice
// across scene loads.
bool menucontroler::isaudio = false;
std::string menucontroler::IsNextBtnClicked;

namespace {

void Show(const hx::Ref<hx::GameObject>& o, bool on) {
  if (hx::GameObject* g = o.get()) g->SetActive(on);
}

bool Shown(const hx::Ref<hx::GameObject>& o) {
  hx::GameObject* g = o.get();
  return g && g->activeSelf();
}

void HideBanner() {
  if (adsfather* a = adsfather::Instance()) a->HideADMOBBanner();
}

}  // namespace

void menucontroler::Awake() {
  if (adsfather* a = adsfather::Instance()) a->ShowADMOBBanner();
}

void menucontroler::Start() {
  if (!hx::PlayerPrefs::HasKey(keys::kUnlockedLevels)) hx::PlayerPrefs::SetInt(keys::kUnlockedLevels, 0);
  const int unlocked = hx::PlayerPrefs::GetInt(keys::kUnlockedLevels, 0);
  for (std::size_t i = 0; i < LevelsButtons.size(); ++i) {
    // Button i opens once unlocked is at least i, so unlocked = 2 enables buttons 0, 1 and 2. The
    // rest are left as the scene set them.
    if (unlocked < static_cast<int>(i)) continue;
    if (hx::GameObject* b = LevelsButtons[i].get())
      if (auto* button = b->GetComponent<hx::Button>()) button->interactable = true;
  }

  hx::Time::SetTimeScale(1);
  Show(exitbox, false);
  Show(menubox, true);
  Show(ModeSelection, false);
  Show(LoadingPanel, false);
  Show(DescriptionPanel, false);

  // gamecontroler::gotnext leaves this string before loading the menu. It is cleared once used, so
  // a later visit opens on the main menu.
  if (IsNextBtnClicked == "MissionsMode") {
    Show(LevelSelection, true);
    IsNextBtnClicked.clear();
  } else if (IsNextBtnClicked == "DeathMatch") {
    Show(ModeSelection, true);
    IsNextBtnClicked.clear();
  } else {
    Show(LevelSelection, false);
    Show(ModeSelection, false);
  }
  issetting = false;
  ismenu = true;
}

void menucontroler::Update() {
  if (hx::Input::GetKeyDown("Escape")) {
    // From the settings Escape steps back to the menu; otherwise it offers the exit box rather
    // than quitting.
    if (issetting) {
      ismenu = true;
      Show(menubox, true);
      Click(false);
    } else {
      Show(exitbox, true);
      Show(menubox, false);
      Click(true);
    }
    if (ismenu) issetting = false;
  }
  // Applied every frame, which is why audioon and audioff need only change the flag.
  hx::AudioListener::SetPause(isaudio);
}

void menucontroler::OnDestroy() {
  // The audio pause is engine-wide, so a muted menu lifts it on the way out; otherwise the next
  // scene could start silent.
  if (isaudio) hx::AudioListener::SetPause(false);
}

// The button passes its name, and a name not listed here does nothing.
void menucontroler::ButtonClicks(const std::string& BtnName) {
  if (BtnName == "Start") {
    Show(ModeSelection, true);
    Click(true);
    if (adsfather* a = adsfather::Instance()) a->ShowSequence(0);
  } else if (BtnName == "Battle") {
    Show(LoadingPanel, true);
    Show(ModeSelection, false);
    // Relative to the menu: from build index 0 this loads 1, the battle. Reordering the build list
    // breaks it.
    hx::SceneManager::LoadScene(hx::SceneManager::activeSceneIndex() + 1);
    HideBanner();
    Click(true);
  } else if (BtnName == "Isolated") {
    Show(LevelSelection, true);
    Show(ModeSelection, false);
  } else if (BtnName == "Back") {
    // Tested from the innermost panel outwards, so one press goes back one step: briefing, mission
    // list, mode choice, main menu.
    if (Shown(DescriptionPanel)) {
      Show(DescriptionPanel, false);
      Show(LevelSelection, true);
    } else if (Shown(LevelSelection)) {
      Show(LevelSelection, false);
      Show(ModeSelection, true);
    } else if (Shown(ModeSelection)) {
      Show(ModeSelection, false);
      Show(menubox, true);
    }
    Click(true);
  }
}

void menucontroler::LevelNumber(int level) {
  // Must be stored before MissionsText, which reads it back to pick the briefing;
  // gamecontroler::Start reads it again in the level.
  hx::PlayerPrefs::SetInt(keys::kCurrentLevels, level);
  Show(LevelSelection, false);
  MissionsText();
  Click(true);
}

void menucontroler::SkipButton() {
  Show(DescriptionPanel, false);
  Show(LoadingPanel, true);
  // Two places after the menu in the build order, so index 2 when the menu is at 0.
  hx::SceneManager::LoadScene(hx::SceneManager::activeSceneIndex() + 2);
  HideBanner();
  hx::Time::SetTimeScale(1);
  Click(true);
}

void menucontroler::settings() {
  issetting = true;
  Show(menubox, false);
  Click(false);
}

void menucontroler::back() {
  Click(true);
  issetting = false;
  Show(menubox, true);
}

void menucontroler::audioon() {
  Click(false);
  isaudio = false;
}

void menucontroler::audioff() {
  isaudio = true;
  Click(false);
}

void menucontroler::adson() {
  Click(false);
  adsettings::SetEnabled(true);
  if (adsfather* a = adsfather::Instance()) a->ShowADMOBBanner();
}

void menucontroler::adsoff() {
  Click(false);
  adsettings::SetEnabled(false);
}

// Only opens the question; yes does the quitting.
void menucontroler::exit() {
  issetting = false;
  Show(exitbox, true);
  Show(menubox, false);
  Click(true);
  if (adsfather* a = adsfather::Instance()) a->ShowSequence(3);
}

void menucontroler::yes() {
  Click(true);
  hx::Application::Quit();
}

void menucontroler::no() {
  Click(true);
  Show(exitbox, false);
  Show(menubox, true);
}

void menucontroler::rate() {
  Click(true);
  hx::Application::OpenURL(links::DetailsPage());
}

void menucontroler::Privacybtn() { hx::Application::OpenURL(links::PrivacyPage()); }

void menucontroler::play() {}

void menucontroler::OpenHangar() {
  Click(true);
  Show(ModeSelection, false);
  Show(LoadingPanel, true);
  // The hangar shows no advertisements.
  HideBanner();
  hx::Time::SetTimeScale(1);
  hx::SceneManager::LoadScene("mainmenu");
}

void menucontroler::OpenArcade() {
  Click(true);
  Show(ModeSelection, false);
  Show(LoadingPanel, true);
  HideBanner();
  hx::Time::SetTimeScale(1);
  hx::SceneManager::LoadScene(scenes::kArcadeMenu);
}

void menucontroler::OpenLevelSelect() {
  Click(true);
  Show(ModeSelection, false);
  Show(LoadingPanel, true);
  HideBanner();
  hx::Time::SetTimeScale(1);
  hx::SceneManager::LoadScene(scenes::kLevelSelectIndex);
}

void menucontroler::MissionsText() {
  hx::Time::SetTimeScale(1);
  Show(DescriptionPanel, true);
  const int current = hx::PlayerPrefs::GetInt(keys::kCurrentLevels, 0);
  // An index outside the briefings keeps whatever LevelDescription held; the check also guards the
  // array access.
  if (current >= 0 && current < static_cast<int>(kBriefings.size()))
    LevelDescription = std::string(kBriefings[static_cast<std::size_t>(current)]);
  if (hx::Text* t = Missions.get()) t->text = LevelDescription;
  // One briefing types at a time: a briefing still typing would mix its letters into this one.
  StopAllCoroutines();
  StartCoroutine(Typing());
}

hx::Routine menucontroler::Typing() {
  // A private copy, so a change to LevelDescription during the waits cannot disturb the loop.
  const std::string text = LevelDescription;
  if (hx::Text* t = Missions.get()) {
    // Typing starts from one space and appends, so "Go" passes through " G" to " Go".
    t->text = " ";
    // A typing run that was stopped early never reached its Stop below, so the sound may still be
    // playing; it is then left running.
    if (auto* sound = t->gameObject().GetComponent<hx::AudioSource>())
      if (!sound->isPlaying()) sound->Play();
  }
  for (char ch : text) {
    // The reference is resolved again for each letter, since the text may have gone during the
    // wait.
    if (hx::Text* t = Missions.get()) t->text += ch;
    co_await hx::WaitForSeconds(kTypingStep);
  }
  if (hx::Text* t = Missions.get())
    if (auto* sound = t->gameObject().GetComponent<hx::AudioSource>()) sound->Stop();
}

// Pass true where a scene load may follow the click, so that the sound is not cut off with the
// scene.
void menucontroler::Click(bool surviveLoads) {
  PlayAudioClip(crash1, transform().position(), kClickVolume, surviveLoads);
}

void menucontroler::PlayAudioClip(const hx::AudioClip& clip, hx::Vec3 position, float volume, bool surviveLoads) {
  hx::Engine& e = hx::Engine::current();
  hx::GameObject* o = e.CreateObject("One shot audio");
  o->transform().SetPosition(position);
  auto* source = o->AddComponent<hx::AudioSource>();
  source->clip = clip;
  source->volume = volume;
  source->minDistance = 20;
  source->Play();
  // The object is removed after the clip's length, so callers have nothing to clean up; go just
  // remembers the latest one.
  e.Destroy(o, clip.length);
  go = o->ref();
  if (surviveLoads) {
    e.DontDestroyOnLoad(o);
    o->AddComponent<OneShotExpiry>()->seconds = clip.length;
  }
}

void menucontroler::Operations(hx::Ops& ops) {
  ops.Add("ButtonClicks", &menucontroler::ButtonClicks);
  ops.Add("LevelNumber", &menucontroler::LevelNumber);
  ops.Add("SkipButton", &menucontroler::SkipButton);
  ops.Add("settings", &menucontroler::settings);
  ops.Add("back", &menucontroler::back);
  ops.Add("audioon", &menucontroler::audioon);
  ops.Add("audioff", &menucontroler::audioff);
  ops.Add("adson", &menucontroler::adson);
  ops.Add("adsoff", &menucontroler::adsoff);
  ops.Add("exit", &menucontroler::exit);
  ops.Add("yes", &menucontroler::yes);
  ops.Add("no", &menucontroler::no);
  ops.Add("rate", &menucontroler::rate);
  ops.Add("Privacybtn", &menucontroler::Privacybtn);
  ops.Add("play", &menucontroler::play);
  ops.Add("OpenHangar", &menucontroler::OpenHangar);
  ops.Add("OpenArcade", &menucontroler::OpenArcade);
  ops.Add("OpenLevelSelect", &menucontroler::OpenLevelSelect);
  ops.Add("MissionsText", &menucontroler::MissionsText);
}

void menucontroler::Describe(hx::Fields& f) {
  f.Field("isaudio", isaudio);
  f.Field("IsNextBtnClicked", IsNextBtnClicked);
  f.Field("menubox", menubox);
  f.Field("exitbox", exitbox);
  f.Field("ModeSelection", ModeSelection);
  f.Field("LevelSelection", LevelSelection);
  f.Field("DescriptionPanel", DescriptionPanel);
  f.Field("LoadingPanel", LoadingPanel);
  f.Field("Missions", Missions);
  f.List("LevelsButtons", LevelsButtons);
  f.Field("crash1", crash1);
  f.Field("issetting", issetting);
  f.Field("ismenu", ismenu);
  f.Field("go", go);
  f.Field("LevelDescription", LevelDescription);
}

}  // namespace heliops
