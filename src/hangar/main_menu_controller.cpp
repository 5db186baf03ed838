/*
 * Runs the hangar's main screen through operations registered by name, which switch panels, turn
 * the carousel or load another scene. The shared state is currentheli: Start takes it from the
 * object tagged "Player", Turn moves it between owned models, and the exits to play, store and
 * upgrades write its model number to the preferences before they load. The sound and calibration
 * settings live in the preferences too; Awake paints their buttons from there and the toggles keep
 * both in step.
 */
#include "hangar/main_menu_controller.hpp"

#include "hangar/hangar_util.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/engine/render.hpp"
#include "platform/input/input.hpp"
#include "platform/services/services.hpp"
#include "progress/keys.hpp"
#include "progress/links.hpp"
#include "progress/scene_catalogue.hpp"

namespace heliops {

std::string MainMenuController::PreviousScene;

namespace {
constexpr std::string_view kFighter = "FighterAI";
constexpr std::string_view kMi24 = "Mi24";

}  // namespace

void MainMenuController::Awake() {
  // The stored flag is inverted on the button: 1 shows S_off, and 0, the default, shows S_on.
  hangar::SetSprite(calliberationButton, hx::PlayerPrefs::GetInt(keys::kManualCalib, 0) != 0 ? S_off : S_on);
  const int s = hx::PlayerPrefs::GetInt(keys::kSound, 1);
  if (s == 1) {
    hangar::SetSprite(soundButton, S_on);
  } else if (s == 0) {
    hangar::SetSprite(soundButton, S_off);
    // Only these two sources are stopped here; the sound toggle also covers the player's and the
    // main camera's.
    if (auto* fighter = hangar::SourceOn(hx::Find(kFighter)))
      fighter->Stop();
    else
      hx::Debug("MainMenuController: no 'FighterAI' audio source to silence.");
    if (auto* mi24 = hangar::SourceOn(hx::Find(kMi24))) mi24->Stop();
  }
}

void MainMenuController::Start() {
  hangar::SetActive(title, true);
  // When nothing is found, Turn does nothing and the exits leave the stored model number alone.
  currentheli = hx::FindWithTag("Player");
  hangar::SetText(dollars, hangar::CashText());
}

void MainMenuController::Update() {
  hangar::SetText(dollars, hangar::CashText());
  if (!hx::Input::GetKeyDown("Escape")) return;
  // One press must act on one panel, hence the else chain: with separate tests, share would open
  // the quit dialog and the next test would close it again at once.
  if (hangar::IsActive(Menu))
    share();
  else if (hangar::IsActive(quitdialog))
    Dissmissquit();
  else if (hangar::IsActive(SettingDialauge))
    back();
  else if (hangar::IsActive(Videodialog))
    CloseVideoDialog();
}

hx::Ref<hx::GameObject> MainMenuController::ShowcaseOf(int modelNumber) const {
  return hangar::ByModelNumber(modelNumber, Appache, Tiger, Cobra, Havoc, Mi17);
}

// Swaps the displayed helicopter for the nearest owned one in the given direction, wrapping at the
// ends. The model is recognised by the object's name, so a showcase object must keep the name its
// model is listed under.
void MainMenuController::Turn(int step) {
  hx::GameObject* shown = currentheli.get();
  if (!shown) return;
  auto current = keys::ModelByShowcaseName(shown->name);
  if (!current) return;
  const int count = static_cast<int>(keys::kModels.size());
  // k stops short of count, so the current model is never its own candidate; when no other model
  // is owned, the display stays as it is.
  for (int k = 1; k < count; ++k) {
    // % keeps the sign of its left side, so count is added and the remainder taken again. With
    // five models, one step back from number 1 gives -1, then 4, the last index.
    const int i = ((current->number - 1 + step * k) % count + count) % count;
    const keys::HeliModel& candidate = keys::kModels[static_cast<std::size_t>(i)];
    if (!hangar::Owned(candidate)) continue;
    hx::Ref<hx::GameObject> next = ShowcaseOf(candidate.number);
    // Checked before the swap, so that a missing object leaves the current helicopter on show.
    if (!next) {
      hx::Debug("MainMenuController: no showcase object for " + std::string(candidate.name) + ".");
      return;
    }
    shown->SetActive(false);
    next->SetActive(true);
    currentheli = next;
    return;
  }
}

void MainMenuController::Next() {
  hangar::Click(click);
  Turn(+1);
}

void MainMenuController::Previous() {
  hangar::Click(click);
  Turn(-1);
}

// Leaves the stored number unchanged when nothing is shown or the object's name matches no model.
void MainMenuController::WriteHeliNum() const {
  if (auto* shown = currentheli.get())
    if (auto m = keys::ModelByShowcaseName(shown->name)) hx::PlayerPrefs::SetInt(keys::kHeliNum, m->number);
}

void MainMenuController::play() {
  hangar::Click(click);
  // The choice reaches other scenes through the preferences, where StoreController2::Start for one
  // reads it, so it is written before the load.
  WriteHeliNum();
  hx::SceneManager::LoadSceneAsync(scenes::kLoadingScene);
}

void MainMenuController::Store() {
  hangar::Click(click);
  WriteHeliNum();
  hx::SceneManager::LoadSceneAsync(scenes::kStoreScene);
}

void MainMenuController::Upgrade() {
  hangar::Click(click);
  WriteHeliNum();
  // A static, so the value outlives this menu when the upgrade scene replaces it.
  PreviousScene = "MainMenu";
  hx::SceneManager::LoadSceneAsync(scenes::kUpgradeScene);
}

void MainMenuController::settings() {
  hangar::Click(click);
  hangar::SetActive(Menu, false);
  hangar::SetActive(title, false);
  hangar::SetActive(SettingDialauge, true);
}

void MainMenuController::back() {
  hangar::Click(click);
  hangar::SetActive(SettingDialauge, false);
  hangar::SetActive(Menu, true);
  hangar::SetActive(title, true);
}

// Opens the quit dialog, which QuitApp or Dissmissquit then answers. Escape on the open menu comes
// here too.
void MainMenuController::share() {
  hangar::Click(click);
  hangar::SetActive(quitdialog, true);
  hangar::SetActive(title, false);
  hangar::SetActive(Menu, false);
}

void MainMenuController::OpenCommando() {
  hangar::Click(click);
  hx::SceneManager::LoadScene(scenes::kCommandoMenu);
}

void MainMenuController::Dissmissquit() {
  hangar::Click(click);
  hangar::SetActive(quitdialog, false);
  hangar::SetActive(title, true);
  hangar::SetActive(Menu, true);
}

void MainMenuController::QuitApp() {
  hangar::Click(click);
  hx::Application::Quit();
}

void MainMenuController::more() {
  hangar::Click(click);
  hx::Application::OpenURL(links::DeveloperPage());
}

void MainMenuController::Rate() { hx::Application::OpenURL(links::DetailsPage()); }

void MainMenuController::facebook() {}

void MainMenuController::SetAmbientSources(bool on) {
  // Looked up afresh on each call; a missing object, source or camera gives a null entry, which
  // the loop skips.
  hx::AudioSource* sources[] = {
      hangar::SourceOn(hx::Find(kFighter)),
      hangar::SourceOn(hx::Find(kMi24)),
      hangar::SourceOn(hx::FindWithTag("Player")),
      hx::Camera::main() ? hangar::SourceOn(&hx::Camera::main()->gameObject()) : nullptr,
  };
  for (hx::AudioSource* s : sources) {
    if (!s) continue;
    if (on)
      s->Play();
    else
      s->Stop();
  }
}

void MainMenuController::sound() {
  const int s = hx::PlayerPrefs::GetInt(keys::kSound, 1);
  if (s == 1) {
    // Stored before the closing Click, which reads this preference to decide whether to play.
    hx::PlayerPrefs::SetInt(keys::kSound, 0);
    hangar::SetSprite(soundButton, S_off);
    SetAmbientSources(false);
  } else if (s == 0) {
    // A mission started with sound off left the listener at volume 0.
    hx::AudioListener::SetVolume(1);
    hx::PlayerPrefs::SetInt(keys::kSound, 1);
    hangar::SetSprite(soundButton, S_on);
    SetAmbientSources(true);
  }
  hangar::Click(click);  // heard only when sound has just come on
}

void MainMenuController::Calliberation() {
  hangar::Click(click);
  const int c = hx::PlayerPrefs::GetInt(keys::kManualCalib, 0);
  // Flag and sprite change together, in the same inverted sense as in Awake; a stored value other
  // than 0 or 1 changes neither.
  if (c == 0) {
    hangar::SetSprite(calliberationButton, S_off);
    hx::PlayerPrefs::SetInt(keys::kManualCalib, 1);
  } else if (c == 1) {
    hangar::SetSprite(calliberationButton, S_on);
    hx::PlayerPrefs::SetInt(keys::kManualCalib, 0);
  }
}

// Unlike the settings and quit dialogs, this one leaves the title alone, so CloseVideoDialog has
// no title to bring back.
void MainMenuController::ShowVideoDialog() {
  hangar::SetActive(Videodialog, true);
  hangar::SetActive(Menu, false);
}

void MainMenuController::CloseVideoDialog() {
  hangar::SetActive(Videodialog, false);
  hangar::SetActive(Menu, true);
}

void MainMenuController::Operations(hx::Ops& ops) {
  ops.Add("Next", &MainMenuController::Next);
  ops.Add("Previous", &MainMenuController::Previous);
  ops.Add("play", &MainMenuController::play);
  ops.Add("Store", &MainMenuController::Store);
  ops.Add("Upgrade", &MainMenuController::Upgrade);
  ops.Add("settings", &MainMenuController::settings);
  ops.Add("back", &MainMenuController::back);
  ops.Add("share", &MainMenuController::share);
  ops.Add("OpenCommando", &MainMenuController::OpenCommando);
  ops.Add("Dissmissquit", &MainMenuController::Dissmissquit);
  ops.Add("QuitApp", &MainMenuController::QuitApp);
  ops.Add("more", &MainMenuController::more);
  ops.Add("Rate", &MainMenuController::Rate);
  ops.Add("facebook", &MainMenuController::facebook);
  ops.Add("sound", &MainMenuController::sound);
  ops.Add("Calliberation", &MainMenuController::Calliberation);
  ops.Add("ShowVideoDialog", &MainMenuController::ShowVideoDialog);
  ops.Add("CloseVideoDialog", &MainMenuController::CloseVideoDialog);
}

void MainMenuController::Describe(hx::Fields& f) {
  f.Field("currentheli", currentheli);
  f.Field("Appache", Appache);
  f.Field("Tiger", Tiger);
  f.Field("Cobra", Cobra);
  f.Field("Havoc", Havoc);
  f.Field("Mi17", Mi17);
  f.Field("dollars", dollars);
  f.Field("Menu", Menu);
  f.Field("title", title);
  f.Field("SettingDialauge", SettingDialauge);
  f.Field("quitdialog", quitdialog);
  f.Field("Videodialog", Videodialog);
  f.Field("soundButton", soundButton);
  f.Field("calliberationButton", calliberationButton);
  f.Field("S_on", S_on);
  f.Field("S_off", S_off);
  f.Field("click", click);
  f.Field("PreviousScene", PreviousScene);
}

}  // namespace heliops
